#pragma once

#include <array>
#include <cstdint>

namespace rf {

class JsonObject;

/// How a use kicks the viewmodel.
enum class ERecoilMode : int32_t {
    Impulse = 0,     ///< Each use adds a kick.
    Continuous = 1,  ///< Each use holds the kick at its cap.
};
constexpr auto EnumNames(ERecoilMode) {
    return std::array{"Impulse", "Continuous"};
}

/// The viewmodel's kick per use. Angles in degrees, distances in metres, rates per second.
struct ToolRecoilSettings {
    ERecoilMode RecoilMode = ERecoilMode::Impulse;
    float RecoilX = 0.5f;         ///< Half-range of the random sideways kick, before strength.
    float RecoilY = 1.0f;         ///< Upward kick, before strength.
    float RecoilStrength = 5.0f;  ///< Multiplies both kicks.
    float RecoilRecoverSpeed = 20.0f;
    float MaxRecoilX = 2.0f;  ///< Cap of one sideways kick; the Continuous mode's range.
    float MaxRecoilY = 2.0f;  ///< Cap of one upward kick; the Continuous mode's value.
    float KickbackAmount = 0.08f;
    float KickbackRecoverSpeed = 20.0f;
    float MaxKickback = 0.1f;  ///< Cap of the accumulated push; the Continuous mode's push.

    void Read(JsonObject& json);
};

}  // namespace rf
