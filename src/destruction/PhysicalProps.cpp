/*
 * Drives a prop's Rigidbody from component callbacks: creation looks the body up and keeps the
 * reference, and each physics step reads its velocity to pick a collision mode or a braking
 * torque. Without a body the steps do nothing. Damage reports are handed to subscribers as a copy.
 */
#include "destruction/PhysicalProps.h"

#include "platform/scene/SceneObject.h"

namespace rf {

void PhysicalBehaviour::OnCreated() {
    rigidbody = Owner().Get<Rigidbody>();
    Rigidbody* const body = rigidbody.Get();
    if (!body) return;
    body->interpolation = Interpolation::Interpolate;
    body->SetDetection(defaultCollisionMode);
    if (maxDepenetrationVelocity > 0) body->SetMaxDepenetrationVelocity(maxDepenetrationVelocity);
}

void PhysicalBehaviour::OnPhysicsStep() {
    Rigidbody* const body = rigidbody.Get();
    if (!body || body->IsKinematic()) return;
    const float speed = Length(body->Velocity());
    // With the defaults, a body that reaches 10 m/s is swept, stays swept at 8 and goes back at 6.
    if (_ccdActive && speed <= ccdDisableSpeed) {
        body->SetDetection(defaultCollisionMode);
        _ccdActive = false;
    } else if (!_ccdActive && speed >= ccdEnableSpeed) {
        body->SetDetection(CollisionDetection::ContinuousDynamic);
        _ccdActive = true;
    }
}

Vec3 AngularDamper::BrakingTorque(const Vec3& w) const {
    if (Length(w) < deadZone) return Vec3(0.0f);
    Vec3 torque = -angularDamping * w;
    // This adds to the general brake: by default, 1 rad/s about the vertical meets 5 + 15 = 20.
    if (yawDamping > 0) torque -= yawDamping * Dot(w, axis::up) * axis::up;
    const float length = Length(torque);
    // Scaling the whole vector caps its length and keeps its direction.
    if (length > maxTorque) torque *= maxTorque / length;
    return torque;
}

void AngularDamper::OnCreated() {
    _rb = Owner().Get<Rigidbody>();
}

void AngularDamper::OnPhysicsStep() {
    Rigidbody* const body = _rb.Get();
    if (!body) return;
    const Vec3 torque = BrakingTorque(body->AngularVelocity());
    if (torque != Vec3(0.0f)) body->AddTorque(torque, ForceMode::Force);
}

void DamageReactor::OnDamaged(const DamageInfo& info) {
    // Each handler reads a record of its own, whatever becomes of the caller's while they run.
    onDamaged.Raise(DamageInfo{info});
}

}  // namespace rf
