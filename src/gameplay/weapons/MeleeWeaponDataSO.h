#pragma once

#include <array>
#include <string>
#include <vector>

#include "destruction/VoxelMaterialType.h"
#include "platform/scene/Layers.h"

namespace rf {

class JsonObject;
class Random;

/// How a swing's active window finds what it strikes.
enum class EMeleeDamageMode : int32_t { Strike = 0, Slice = 1 };
constexpr auto EnumNames(EMeleeDamageMode) {
    return std::array{"Strike", "Slice"};
}

/// One kind of melee weapon. Read from "weapons/<name>.json"; what a file leaves out keeps the defaults of a new
/// asset, whose empty hit mask strikes nothing.
class MeleeWeaponDataSO {
public:
    std::string assetName;  ///< The file's stem.

    EMeleeDamageMode DamageMode = EMeleeDamageMode::Strike;
    float Damage = 30.0f;
    float DamageVariance = 0.0f;
    float SliceOffset = 0.3f;         ///< Metres from the centre ray to each outer one.
    float SliceAngle = 0.0f;          ///< Degrees about the view axis: 0 horizontal, 90 vertical.
    float SliceAngleVariance = 0.0f;  ///< Degrees, uniform in ± this.
    float MaxReach = 2.0f;            ///< Of every ray, from the camera.
    float AttackRange = 0.4f;         ///< Of the overlap sphere at the weapon's tip.
    LayerMask HitMask{0u};
    float WindupTime = 0.15f;
    float ActiveTime = 0.12f;
    float RecoveryTime = 0.35f;
    float Knockback = 8.0f;  ///< Kept with the asset; nothing reads it.
    float ImpulseForce = 0.0f;
    float DestructionRadius = 0.0f;  ///< 0 or less cuts nothing.
    /// When not empty, ray hits on voxel surfaces of other materials are ignored.
    std::vector<VoxelMaterialType> DamagableMaterials;
    std::vector<std::string> SwingSfxKeys;
    std::vector<std::string> HitSfxKeys;

    /// Damage × (1 + r), r uniform in ±DamageVariance; plain Damage without variance.
    float GetRandomizedDamage(Random& random) const;

    void Read(JsonObject& json);
};

}  // namespace rf
