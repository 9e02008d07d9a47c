/*
 * Holds a decibel level for each group and turns it into the linear factor that a voice is played
 * with. The access by parameter name resolves to a group and then shares the path of SetVolume and
 * Volume, so both ways obey the same limits.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Static.h"

namespace rf {
namespace {

// In the order of MixerGroup, since the index is cast to the group and back.
constexpr std::array<std::string_view, 5> parameterNames{"MasterVolume", "MusicVolume", "SFXVolume", "AmbientVolume",
                                                         "UIVolume"};

// Made on first use, since an Object cannot be made before the program starts.
Static<std::unique_ptr<AudioMixer>> mainMixer;

std::optional<MixerGroup> GroupOf(std::string_view parameter) {
    for (size_t i = 0; i < parameterNames.size(); ++i) {
        if (parameterNames[i] == parameter) return static_cast<MixerGroup>(i);
    }
    return std::nullopt;
}

}  // namespace

AudioMixer& AudioMixer::Main() {
    if (!*mainMixer) *mainMixer = std::make_unique<AudioMixer>();
    return **mainMixer;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const std::optional<MixerGroup> group = GroupOf(parameter);
    if (group) SetVolume(*group, decibels);
    // True for any known name, even when SetVolume refused the value.
    return group.has_value();
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const std::optional<MixerGroup> group = GroupOf(parameter);
    return group ? std::optional(Volume(*group)) : std::nullopt;
}

void AudioMixer::SetVolume(MixerGroup group, float decibels) {
    if (!std::isfinite(decibels)) {
        Log::Error("[AudioMixer] Refused a volume of {} dB for {}.", decibels, ParameterName(group));
        return;
    }
    _decibels[static_cast<size_t>(group)] = std::clamp(decibels, silence, maxDecibels);
}

float AudioMixer::Gain(MixerGroup group) const {
    const float own = DecibelsToGain(Volume(group));
    // Decibels add up, so factors multiply: Music and Master at -20 dB each give 0.1 * 0.1 = 0.01.
    // Master is not applied to itself.
    return group == MixerGroup::Master ? own : own * DecibelsToGain(Volume(MixerGroup::Master));
}

std::string_view AudioMixer::ParameterName(MixerGroup group) {
    return parameterNames[static_cast<size_t>(group)];
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Exactly 0 at the bottom, where the formula would leave 0.0001; Assign gives a voice only to
    // loudness above 0.
    return decibels <= silence ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace rf
