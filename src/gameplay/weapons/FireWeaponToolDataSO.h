#pragma once

#include <array>
#include <string>
#include <vector>

#include "destruction/VoxelMaterialType.h"
#include "platform/scene/Template.h"

namespace rf {

class JsonObject;
class Random;

/// How the trigger produces shots.
enum class EFireMode : int32_t { Single = 0, Burst = 1, Automatic = 2 };
constexpr auto EnumNames(EFireMode) {
    return std::array{"Single", "Burst", "Automatic"};
}

/// Pellets cast as rays, or one physical projectile per shot.
enum class EFireWeaponType : int32_t { Projectile = 0, Raycast = 1 };
constexpr auto EnumNames(EFireWeaponType) {
    return std::array{"Projectile", "Raycast"};
}

/// One kind of firearm. Read from "weapons/<name>.json"; what a file leaves out keeps the defaults of a new asset.
class FireWeaponToolDataSO {
public:
    std::string assetName;  ///< The file's stem.

    EFireWeaponType WeaponType = EFireWeaponType::Projectile;
    EFireMode FireMode = EFireMode::Single;
    int BurstCount = 3;           ///< Below 1 counts as 1.
    float BurstDelay = 0.1f;      ///< Seconds between the shots of one burst.
    float FireRate = 0.5f;        ///< Least seconds between shots, or between burst starts.
    float MaxRange = 500.0f;      ///< Aim ray, second muzzle probe, and each pellet's range budget.
    int BulletCount = 1;          ///< Pellets per raycast shot; below 1 counts as 1.
    float Spread = 0.0f;          ///< Degrees about each of two world axes.
    bool ShootFromCamera = true;  ///< Pellets leave the camera along its forward axis.
    float DestructionRadius = 10.0f;
    float Damage = 10.0f;
    float DamageVariance = 0.0f;
    TemplatePtr ProjectilePrefab;  ///< What projectile mode launches; a QProjectileEntity on a rigid body.
    float ProjectileSpeed = 50.0f;
    float ProjectileLifetime = 5.0f;
    float ImpulseForce = 0.0f;  ///< Along the pellet, to each struck body.
    float PenetrationPower = 0.0f;
    std::vector<VoxelMaterialType> PenetrableMaterials;
    std::vector<std::string> ShootSfxKeys;

    /// Damage × (1 + r), r uniform in ±DamageVariance; plain Damage without variance.
    float GetRandomizedDamage(Random& random) const;
    bool IsPenetrable(VoxelMaterialType type) const;

    void Read(JsonObject& json);
};

}  // namespace rf
