/*
 * Runs the engine's sound from two child sources. OnCreated builds them, the start and stop calls
 * flip _engineOn and play the one-shots, and OnUpdate steers the loop by that flag: towards a
 * load-based pitch and volume while on, down to silence and a stop when off. The loop's changing
 * pitch and volume leave the one-shots alone, as those have their own source.
 */
#include "gameplay/vehicles/VehicleAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void VehicleAudio::OnCreated() {
    _vehicle = Owner().Get<VehicleController>();
    _engineSource = MakeSource("Engine_Loop", true);
    _oneShotSource = MakeSource("Engine_OneShot", false);
}

AudioSource& VehicleAudio::MakeSource(const char* name, bool loop) {
    return Owner().AddChild(name).AddWith<AudioSource>([&](AudioSource& source) {
        source.loop = loop;
        source.spatial = true;
        if (_mixerGroup) source.output = *_mixerGroup;
    });
}

void VehicleAudio::OnEngineStart() {
    _engineOn = true;
    AudioSource* const oneShot = _oneShotSource;
    if (_startClip && oneShot) oneShot->PlayOneShot(_startClip);
    float delay = _loopStartDelay;
    // With the default of -1 and a start clip of 1.2 s the loop waits 1.2 s; without a start clip
    // it begins at once.
    if (delay < 0.0f) {
        if (!_startClip) return StartLoop();
        delay = _startClip->Length();
    }
    if (delay <= 0.0f) return StartLoop();
    CallAfter(delay, [this] {
        // The engine may have been stopped during the wait; unchecked, the loop would start with
        // the engine off.
        if (_engineOn) StartLoop();
    });
}

void VehicleAudio::StartLoop() {
    AudioSource* const source = _engineSource;
    // A restart during the fade-out finds the loop still playing and leaves it, so OnUpdate raises
    // the volume from where it is instead of dropping it to 0 first.
    if (!_engineClip || !source || source->IsPlaying()) return;
    source->clip = _engineClip;
    source->volume = 0.0f;
    source->pitch = _idlePitch;
    source->Play();
}

void VehicleAudio::OnEngineStop() {
    _engineOn = false;
    AudioSource* const oneShot = _oneShotSource;
    if (_stopClip && oneShot) oneShot->PlayOneShot(_stopClip);
}

void VehicleAudio::OnUpdate() {
    AudioSource* const source = _engineSource;
    if (!source) return;
    const float dt = Time::Delta();
    if (_engineOn) {
        const VehicleController* const vehicle = _vehicle;
        // Throttle 0.2 at speed share 0.8 gives a load of 0.4, and with the defaults a target
        // pitch of 1.12 and volume of 0.64.
        const float load =
            vehicle ? Clamp01(std::max(vehicle->ThrottleNormalized(), 0.5f * vehicle->SpeedNormalized())) : 0.0f;
        const float pitch = _idlePitch + load * (_maxPitch - _idlePitch);
        source->pitch = Lerp(source->pitch, pitch, std::min(dt * _pitchSmooth, 1.0f));
        const float volume = _idleVolume + load * (_maxVolume - _idleVolume);
        source->volume = MoveTowards(source->volume, volume, dt / std::max(_fadeInTime, 1e-4f));
        return;
    }
    source->volume = MoveTowards(source->volume, 0.0f, dt / std::max(_fadeOutTime, 1e-4f));
    if (source->volume <= 0.0f && source->IsPlaying()) source->Stop();
}

}  // namespace rf
