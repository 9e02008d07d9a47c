#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Object.h"

namespace rf {

/// Where a source's sound goes. Every group but Master feeds Master.
enum class MixerGroup : uint8_t { Master, Music, Sfx, Ambient, Ui };
constexpr auto EnumNames(MixerGroup) {
    return std::array{"Master", "Music", "SFX", "Ambient", "UI"};
}

/// The game's one mixer: a volume in decibels for each group, also reachable by its exposed parameter's name
/// ("MasterVolume", "MusicVolume", "SFXVolume", "AmbientVolume", "UIVolume"). Hold it by Ref: each run of the
/// engine has a fresh one. Main thread only.
class AudioMixer : public Object {
public:
    /// Volumes are kept in [silence, maxDecibels]; at `silence` or below a group is mute.
    static constexpr float silence = -80.0f;
    static constexpr float maxDecibels = 20.0f;

    static AudioMixer& Main();

    /// False, changing nothing, for an unknown parameter. A value that is not finite is refused with a logged error.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    void SetVolume(MixerGroup group, float decibels);
    float Volume(MixerGroup group) const { return _decibels[static_cast<size_t>(group)]; }

    /// The linear factor of the group, its path through Master included.
    float Gain(MixerGroup group) const;

    static std::string_view ParameterName(MixerGroup group);
    static float DecibelsToGain(float decibels);

private:
    std::array<float, 5> _decibels{};
};

}  // namespace rf
