#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Static.h"
#include "platform/math/Rotation.h"
#include "world/VFXManager.h"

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

/// Where the effects go instead of the scene's effect pool, for a test that records them: place the effect of `key`
/// at the world pose and parent it to `limb`, keeping that pose.
using SpawnAttachedCall =
    std::function<void(std::string_view key, SceneObject& limb, const Vec3& position, const Quat& rotation)>;
inline Static<SpawnAttachedCall> pool;

/// Shows the effect through the scene's effect pool, attached to the limb; nothing without a pool.
inline void SpawnAttached(std::string_view key, SceneObject& limb, const Vec3& position, const Quat& rotation) {
    if (const SpawnAttachedCall& spawn = *pool) return spawn(key, limb, position, rotation);
    VFXManager::SpawnAttached(key, &limb, position, rotation);
}

}  // namespace BloodEffects
}  // namespace rf
