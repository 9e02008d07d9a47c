#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace rf {

class Collider;
class Rigidbody;
class SceneObject;

/// Where a ray or a sphere cast met a surface. Its handles read as null once their targets are gone.
struct RaycastHit {
    Vec3 point;
    Vec3 normal = axis::up;  ///< Of the surface, facing the caster.
    float distance = 0.0f;   ///< Along the ray, from its origin.
    Ref<Collider> collider;
    Ref<Rigidbody> body;     ///< The body that the collider belongs to; null for a static collider.
    int triangleIndex = -1;  ///< The triangle of the original mesh, for mesh and terrain colliders.

    /// The collider's object. Null when the collider is gone.
    SceneObject* Transform() const;
};

}  // namespace rf
