#pragma once

#include <cstdint>

#include "platform/math/Random.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace rf {

enum class DamageType : uint8_t { Generic = 0, Bullet = 1, Melee = 2, Explosion = 3 };

/// One hit.
struct DamageInfo {
    float damage = 0.0f;
    Vec3 hitPoint;
    Vec3 hitNormal;
    Ref<SceneObject> instigator;  ///< Passed through untouched; may be empty.
    DamageType type = DamageType::Generic;
};

/// What takes damage. Callers search from the struck collider's object up through its parents and use the first found.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void OnDamaged(const DamageInfo& info) = 0;
};

/// A weapon's damage for one hit: `base` × (1 + r), r uniform in ±`variance`; `base` itself without variance.
inline float RandomizedDamage(float base, float variance, Random& random) {
    return variance > 0.0f ? base * (1.0f + random.Range(-variance, variance)) : base;
}

}  // namespace rf
