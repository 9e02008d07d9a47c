#pragma once

#include <optional>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundPlayback.h"
#include "platform/scene/Component.h"

namespace rf {

/// Plays clips, either flat or from its object's place in the world. Set the fields, then Play. Disabling the
/// component or its object stops it. When more sounds play than the device has voices, the quietest go unheard
/// (their time runs on) until they are loud enough again.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;  ///< Linear, 0 or more.
    float pitch = 1.0f;   ///< Speed and pitch together, in [0, 10].
    bool loop = false;
    bool spatial = false;        ///< Positional, heard from its place and fading with distance; else flat.
    float minDistance = 1.0f;    ///< Full volume up to here, then it falls off as minDistance / distance...
    float maxDistance = 500.0f;  ///< ...until here, and no further.
    MixerGroup output = MixerGroup::Master;

    /// Starts `clip` from its beginning, replacing what it played; one-shots go on. Nothing without a clip, and a
    /// warning while the source is not active and enabled.
    void Play();

    /// Lays a clip over whatever plays, once, scaled by `volumeScale`. The source's own clip is unchanged.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    /// Stops the clip and every one-shot.
    void Stop();

    bool IsPlaying() const { return _main.has_value() || !_oneShots.empty(); }

    /// Seconds into the source's own clip; 0 when it is not playing.
    float Time() const { return _main ? static_cast<float>(_main->time) : 0.0f; }

    /// True while a device voice renders any of its sounds.
    bool IsHeard() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AudioVoices;

    bool CanPlay(const char* what) const;

    std::optional<SoundPlayback> _main;
    std::vector<SoundPlayback> _oneShots;
};

}  // namespace rf
