#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Static.h"
#include "platform/math/Rotation.h"

namespace rf {

class SceneObject;

/// The blood effects that the characters ask the effect pool for, and the one call through which they ask.
namespace BloodEffects {

inline constexpr std::string_view sprayS = "blood_spray_directional_s";
inline constexpr std::string_view sprayM = "blood_spray_directional_m";
inline constexpr std::string_view sprayL = "blood_spray_directional_l";
inline constexpr std::string_view gushS = "blood_gush_splash_s";
inline constexpr std::string_view gushM = "blood_gush_splash_m";
inline constexpr std::string_view gushL = "blood_gush_splash_l";

/// What the effect pool installs: place the pooled effect of `key` at the world pose and parent it to `limb`,
/// keeping that pose.
using SpawnAttachedCall =
    std::function<void(std::string_view key, SceneObject& limb, const Vec3& position, const Quat& rotation)>;
inline Static<SpawnAttachedCall> pool;

/// Shows the effect through the pool; nothing while no pool is installed.
inline void SpawnAttached(std::string_view key, SceneObject& limb, const Vec3& position, const Quat& rotation) {
    if (const SpawnAttachedCall& spawn = *pool) spawn(key, limb, position, rotation);
}

}  // namespace BloodEffects
}  // namespace rf
