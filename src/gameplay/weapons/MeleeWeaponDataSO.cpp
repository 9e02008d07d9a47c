#include "gameplay/weapons/MeleeWeaponDataSO.h"

#include "platform/core/Json.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace rf {

float MeleeWeaponDataSO::GetRandomizedDamage(Random& random) const {
    if (DamageVariance <= 0.0f) return Damage;
    return Damage * (1.0f + random.Range(-DamageVariance, DamageVariance));
}

void MeleeWeaponDataSO::Read(JsonObject& json) {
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
