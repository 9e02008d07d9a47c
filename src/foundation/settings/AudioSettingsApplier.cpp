#include "foundation/settings/AudioSettingsApplier.h"

#include <cmath>

#include "foundation/settings/SettingsData.h"

namespace rf {

float AudioSettingsApplier::ToDecibels(float linear) {
    return linear > 0.0001f ? 20.0f * std::log10(linear) : -80.0f;
}

void AudioSettingsApplier::OnSettingsApplied(const SettingsData& settings) {
    // The mixer's parameters, or else the listener's volume, are set here once the sound layer offers them.
    const auto raise = [](Static<Event<float>>& event, float volume) {
        if (event->HasSubscribers()) event->Raise(volume);
    };
    raise(OnMusicVolumeChanged, settings.musicVolume);
    raise(OnSfxVolumeChanged, settings.sfxVolume);
    raise(OnAmbientVolumeChanged, settings.ambientVolume);
    raise(OnUiVolumeChanged, settings.uiVolume);
}

}  // namespace rf
