/*
 * Loads a bomb's tuning from JSON and answers two questions from it: whether a voxel material
 * counts as penetrable, by a bit mask cached from the material list, and how much damage one
 * shrapnel hit does.
 */
#include "destruction/BombDataSO.h"

#include "foundation/interaction/IDamageable.h"
#include "platform/core/Json.h"

namespace rf {

bool BombDataSO::IsPenetrable(VoxelMaterialType type) {
    if (!_maskBuilt) RebuildPenetrableMask();
    const auto bit = static_cast<unsigned>(type);
    // The bound is tested before the shift, since shifting a 32-bit value by 32 or more is
    // undefined; a type beyond it is never penetrable.
    return bit < 32 && (_penetrableMask & (1u << bit)) != 0;
}

void BombDataSO::RebuildPenetrableMask() {
    // Starts from zero so that a material taken off the list loses its bit. Types 1 and 3 give 2 |
    // 8 = 10.
    _penetrableMask = 0;
    for (const VoxelMaterialType type : PenetrableMaterials) {
        if (const auto bit = static_cast<unsigned>(type); bit < 32) _penetrableMask |= 1u << bit;
    }
    // Set for an empty list too, whose mask of 0 is a full answer.
    _maskBuilt = true;
}

float BombDataSO::GetRandomizedShrapnelDamage(Random& random) const {
    return RandomizedDamage(ShrapnelDamage, ShrapnelDamageVariance, random);
}

// The keys are the file format: after a rename here, existing files would leave that member at its
// default.
void BombDataSO::Read(JsonObject& json) {
    json.Field("ExplodeOnStart", ExplodeOnStart);
    json.Field("FuseTime", FuseTime);
    json.Field("CraterRadius", CraterRadius);
    json.Field("BlastRadius", BlastRadius);
    json.Field("BlastForce", BlastForce);
    json.Field("UpwardsModifier", UpwardsModifier);
    json.Field("ShrapnelRadius", ShrapnelRadius);
    json.Field("ShrapnelDamage", ShrapnelDamage);
    json.Field("ShrapnelDamageVariance", ShrapnelDamageVariance);
    json.Field("MaxHoleRadius", MaxHoleRadius);
    json.Field("MinHoleRadius", MinHoleRadius);
    json.Field("SurfaceOffset", SurfaceOffset);
    json.Field("ShrapnelAimSpread", ShrapnelAimSpread);
    json.Field("HoleRadiusJitter", HoleRadiusJitter);
    json.Field("MaxCarvesPerExplosion", MaxCarvesPerExplosion);
    json.Field("CarveMergeDistance", CarveMergeDistance);
    json.Field("PenetrationPower", PenetrationPower);
    json.Field("PenetrableMaterials", PenetrableMaterials);
    json.Field("explosionSfxKey", explosionSfxKey);
    json.Field("HitMask", HitMask);
    json.Field("DrawDebug", DrawDebug);
    json.Field("DebugDrawTime", DebugDrawTime);
}

}  // namespace rf
