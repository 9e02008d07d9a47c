#pragma once

#include <string>

#include "foundation/settings/SettingsApplier.h"
#include "platform/core/Event.h"
#include "platform/core/Static.h"

namespace rf {

class AudioMixer;

/// The five volumes: into the mixer's exposed parameters in decibels, or the master volume into the listener.
class AudioSettingsApplier : public SettingsApplier {
public:
    Ref<AudioMixer> _mixer;  ///< Optional.
    std::string _masterParam = "MasterVolume";
    std::string _musicParam = "MusicVolume";
    std::string _sfxParam = "SFXVolume";
    std::string _ambientParam = "AmbientVolume";
    std::string _uiParam = "UIVolume";

    /// Each with a linear volume.
    static inline Static<Event<float>> OnMusicVolumeChanged;
    static inline Static<Event<float>> OnSfxVolumeChanged;
    static inline Static<Event<float>> OnAmbientVolumeChanged;
    static inline Static<Event<float>> OnUiVolumeChanged;

    /// 20·log10 of a linear volume above 0.0001, else -80.
    static float ToDecibels(float linear);

    void OnSettingsApplied(const SettingsData& settings) override;

private:
    /// One exposed parameter of the mixer, from a linear volume.
    void SetMixerVolume(const std::string& param, float linear);
};

}  // namespace rf
