/*
 * Sends the applied volumes to the audio output and then announces all but the master to
 * subscribers. With a mixer all five go to its parameters; without one only the master takes
 * effect here, and the others reach the game through the events alone.
 */
#include "foundation/settings/AudioSettingsApplier.h"

#include <cmath>

#include "foundation/settings/SettingsData.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"

namespace rf {

// 0.5 gives about -6 and 1 gives 0. The formula reaches -80 at 0.0001, so the floor joins it
// without a jump and keeps log10 away from zero.
float AudioSettingsApplier::ToDecibels(float linear) {
    return linear > 0.0001f ? 20.0f * std::log10(linear) : -80.0f;
}

void AudioSettingsApplier::SetMixerVolume(const std::string& param, float linear) {
    if (AudioMixer* const mixer = _mixer.Get()) mixer->SetFloat(param, ToDecibels(linear));
}

void AudioSettingsApplier::OnSettingsApplied(const SettingsData& settings) {
    if (_mixer) {
        SetMixerVolume(_masterParam, settings.masterVolume);
        SetMixerVolume(_musicParam, settings.musicVolume);
        SetMixerVolume(_sfxParam, settings.sfxVolume);
        SetMixerVolume(_ambientParam, settings.ambientVolume);
        SetMixerVolume(_uiParam, settings.uiVolume);
    } else {
        AudioListener::SetVolume(settings.masterVolume);
    }
    // The events carry the linear volume, not decibels, with or without a mixer.
    const auto raise = [](Static<Event<float>>& event, float volume) {
        if (event->HasSubscribers()) event->Raise(volume);
    };
    raise(OnMusicVolumeChanged, settings.musicVolume);
    raise(OnSfxVolumeChanged, settings.sfxVolume);
    raise(OnAmbientVolumeChanged, settings.ambientVolume);
    raise(OnUiVolumeChanged, settings.uiVolume);
}

}  // namespace rf
