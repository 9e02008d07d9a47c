#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/math/Vector.h"
#include "world/sound/SFXLibrary.h"

namespace rf {

/// Plays the game's one-shot sounds by key, on a pool of reused sources. Each scene holds two: the world's, whose
/// sources are positional, and the global one for the interface, whose sources are flat.
class SFXManager : public Component {
public:
    /// The last created of each kind; null when there is none.
    static SFXManager* World();
    static SFXManager* Global();

    std::shared_ptr<SFXLibrary> _library;
    bool _isGlobal = false;  ///< Flat sources, registered as Global; else positional, as World.
    int _poolSize = 16;      ///< Sources made when the manager is created.
    std::optional<MixerGroup> _mixerGroup;

    /// Warns "[SFX] Key not found: " for a key that the library lacks, and plays nothing.
    void Play(std::string_view key, const Vec3& position, float volumeScale = 1.0f, float pitchScale = 1.0f);

    /// At the world origin: for the global manager, where the place does not matter.
    void Play(std::string_view key, float volumeScale = 1.0f, float pitchScale = 1.0f);

    /// One of the keys, drawn at random; nothing, and no warning, when there are none.
    void PlayRandom(std::span<const std::string> keys, const Vec3& position, float volumeScale = 1.0f,
                    float pitchScale = 1.0f);
    void PlayRandom(std::span<const std::string> keys, float volumeScale = 1.0f, float pitchScale = 1.0f);

    void Register(std::string key, AudioClipPtr clip, float volume = 1.0f);

    /// Idle sources, ready to play.
    size_t PoolCount() const { return _pool.size(); }

    void OnCreated() override;

private:
    AudioSource& CreateSource();
    AudioSource& TakeSource();
    Task<> ReturnWhenDone(Ref<AudioSource> source);

    std::deque<Ref<AudioSource>> _pool;
};

}  // namespace rf
