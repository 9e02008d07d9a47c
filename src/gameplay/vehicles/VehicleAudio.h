#pragma once

#include <optional>

#include "gameplay/vehicles/VehicleController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace rf {

class AudioSource;

/// The engine: start and stop one-shots, and a loop whose pitch and volume follow the throttle and the speed.
class VehicleAudio : public Component {
public:
    using Requires = RequiredComponents<VehicleController>;

    std::optional<MixerGroup> _mixerGroup;  ///< Output of both sources; the master when empty.
    AudioClipPtr _engineClip;
    float _idlePitch = 0.8f;
    float _maxPitch = 1.6f;
    float _idleVolume = 0.4f;
    float _maxVolume = 1.0f;
    float _pitchSmooth = 4.0f;  ///< Per second.
    AudioClipPtr _startClip;
    AudioClipPtr _stopClip;
    float _loopStartDelay = -1.0f;  ///< Seconds; below 0, the start clip's length.
    float _fadeInTime = 0.5f;       ///< Seconds to move the volume by 1 while running.
    float _fadeOutTime = 1.0f;      ///< Seconds to fade from 1 to 0 after stopping.

    void OnEngineStart();
    void OnEngineStop();

    bool IsEngineOn() const { return _engineOn; }
    AudioSource* EngineSource() const { return _engineSource; }
    AudioSource* OneShotSource() const { return _oneShotSource; }

    void OnCreated() override;
    void OnUpdate() override;

private:
    AudioSource& MakeSource(const char* name, bool loop);
    void StartLoop();

    Ref<VehicleController> _vehicle;
    Ref<AudioSource> _engineSource;
    Ref<AudioSource> _oneShotSource;
    bool _engineOn = false;
};

}  // namespace rf
