/*
 * Draws a shot's damage, tells which voxel materials a pellet may pass, and fills the weapon's
 * settings from JSON.
 */
#include "gameplay/weapons/FireWeaponToolDataSO.h"

#include <algorithm>

#include "foundation/interaction/IDamageable.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "platform/core/Json.h"
#include "platform/scene/SceneObject.h"

namespace rf {

float FireWeaponToolDataSO::GetRandomizedDamage(Random& random) const {
    // With Damage 10 and DamageVariance 0.2 the result lies between 8 and 12.
    return RandomizedDamage(Damage, DamageVariance, random);
}

bool FireWeaponToolDataSO::IsPenetrable(VoxelMaterialType type) const {
    // An empty list lets nothing through, whatever PenetrationPower says.
    return std::ranges::find(PenetrableMaterials, type) != PenetrableMaterials.end();
}

void FireWeaponToolDataSO::Read(JsonObject& json) {
    json.Field("WeaponType", WeaponType);
    json.Field("FireMode", FireMode);
    json.Field("BurstCount", BurstCount);
    json.Field("BurstDelay", BurstDelay);
    json.Field("FireRate", FireRate);
    json.Field("MaxRange", MaxRange);
    json.Field("BulletCount", BulletCount);
    json.Field("Spread", Spread);
    json.Field("ShootFromCamera", ShootFromCamera);
    json.Field("DestructionRadius", DestructionRadius);
    json.Field("Damage", Damage);
    json.Field("DamageVariance", DamageVariance);
    // A template reference needs its own reader, so the raw value is taken out first. The asset's
    // name is passed along as the label of the reference, so assetName should be set before Read.
    // Without the key, ProjectilePrefab keeps its value.
    if (const auto value = json.Take("ProjectilePrefab"))
        ReadTemplateReference(*value, "FireWeaponToolDataSO '" + assetName + "'", ProjectilePrefab);
    json.Field("ProjectileSpeed", ProjectileSpeed);
    json.Field("ProjectileLifetime", ProjectileLifetime);
    json.Field("ImpulseForce", ImpulseForce);
    json.Field("PenetrationPower", PenetrationPower);
    json.Field("PenetrableMaterials", PenetrableMaterials);
    json.Field("ShootSfxKeys", ShootSfxKeys);
}

}  // namespace rf
