#pragma once

#include "foundation/interaction/IDamageable.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace rf {

/// Sets a prop's body up, and sweeps it for collisions only while it moves fast. It needs a body and a collider; the
/// collider is declared and not made, since a prop's colliders may sit below its object (a voxel prop's come from
/// its voxel object's start-up).
class PhysicalBehaviour : public Component {
public:
    using Requires = RequiredComponents<Rigidbody, Collider>;

    bool disallowMergeWeld = false;  ///< The weld tool then joins the body with a joint instead of merging it.
    float ccdEnableSpeed = 10;       ///< m/s at or above which the body is swept.
    float ccdDisableSpeed = 6;       ///< m/s at or below which it is not; the gap keeps the mode from flickering.
    CollisionDetection defaultCollisionMode = CollisionDetection::Discrete;
    float maxDepenetrationVelocity = 3;  ///< 0 or less keeps the body's own.
    Ref<Rigidbody> rigidbody;

    bool DisallowMergeWeld() const { return disallowMergeWeld; }

    void OnCreated() override;
    void OnPhysicsStep() override;

private:
    bool _ccdActive = false;
};

/// Brakes a spinning body, and turning about the vertical harder still.
class AngularDamper : public Component {
public:
    using Requires = RequiredComponents<Rigidbody>;

    float angularDamping = 5;
    float yawDamping = 15;
    float deadZone = 0.05f;  ///< rad/s below which nothing is done.
    float maxTorque = 200;

    /// The torque that brakes an angular velocity of `w`.
    Vec3 BrakingTorque(const Vec3& w) const;

    void OnCreated() override;
    void OnPhysicsStep() override;

private:
    Ref<Rigidbody> _rb;
};

/// Makes any object damageable: each hit goes to the handlers configured on it.
class DamageReactor : public Component, public IDamageable {
public:
    Event<const DamageInfo&> onDamaged;

    void OnDamaged(const DamageInfo& info) override;
};

/// Tags an object with what it costs a piece of shrapnel to pass through it.
class ShrapnelMaterial : public Component {
public:
    float penetrationCost = 1;

    float PenetrationCost() const { return penetrationCost; }
};

}  // namespace rf
