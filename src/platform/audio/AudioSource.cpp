/*
 * Starts and ends playbacks on a source, without starting the device itself. Play and PlayOneShot
 * only record a playback; the next AudioVoices::Update finds it through the enlisted source and
 * may give it a voice. Ending one goes through Release, so that its voice falls silent.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioVoices.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    // The voice index lives in the playback, so it has to be given back before the playback is
    // overwritten.
    if (_main) AudioVoices::Release(*_main);
    _main = SoundPlayback{.clip = clip, .loop = loop};
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    _oneShots.push_back({.clip = std::move(oneShot), .volumeScale = volumeScale});
}

void AudioSource::Stop() {
    if (_main) AudioVoices::Release(*_main);
    for (SoundPlayback& oneShot : _oneShots) AudioVoices::Release(oneShot);
    _main.reset();
    _oneShots.clear();
}

bool AudioSource::IsHeard() const {
    const auto heard = [](const SoundPlayback& playback) { return playback.voice >= 0; };
    return (_main && heard(*_main)) || std::ranges::any_of(_oneShots, heard);
}

void AudioSource::OnEnable() {
    AudioVoices::Enlist(*this);
}

void AudioSource::OnDisable() {
    // Voices are given back while the playbacks still exist; once dismissed, the source is no
    // longer visited by Update.
    Stop();
    AudioVoices::Dismiss(*this);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("[AudioSource] {} on '{}', which is not active and enabled, plays nothing.", what, Owner().name);
    return false;
}

}  // namespace rf
