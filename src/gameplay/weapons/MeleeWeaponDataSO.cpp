/*
 * Loads a melee weapon's tuning values from JSON and draws the damage of each hit. Read maps keys
 * to members one for one and checks no ranges, so the code that uses a value has to cope with zero
 * or negative numbers.
 */
#include "gameplay/weapons/MeleeWeaponDataSO.h"

#include "foundation/interaction/IDamageable.h"
#include "platform/core/Json.h"
#include "platform/scene/SceneObject.h"

namespace rf {

float MeleeWeaponDataSO::GetRandomizedDamage(Random& random) const {
    // Damage 30 with a variance of 0.1 gives 27 to 33; the variance is a fraction, not points.
    return RandomizedDamage(Damage, DamageVariance, random);
}

void MeleeWeaponDataSO::Read(JsonObject& json) {
    // The key strings must match those in the weapon files, so renaming a member must not change
    // its key.
    json.Field("DamageMode", DamageMode);
    json.Field("Damage", Damage);
    json.Field("DamageVariance", DamageVariance);
    json.Field("SliceOffset", SliceOffset);
    json.Field("SliceAngle", SliceAngle);
    json.Field("SliceAngleVariance", SliceAngleVariance);
    json.Field("MaxReach", MaxReach);
    json.Field("AttackRange", AttackRange);
    json.Field("HitMask", HitMask);
    json.Field("WindupTime", WindupTime);
    json.Field("ActiveTime", ActiveTime);
    json.Field("RecoveryTime", RecoveryTime);
    json.Field("Knockback", Knockback);
    json.Field("ImpulseForce", ImpulseForce);
    json.Field("DestructionRadius", DestructionRadius);
    json.Field("DamagableMaterials", DamagableMaterials);
    json.Field("SwingSfxKeys", SwingSfxKeys);
    json.Field("HitSfxKeys", HitSfxKeys);
}

}  // namespace rf
