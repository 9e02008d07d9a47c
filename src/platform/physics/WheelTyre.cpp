#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/internal/State.h"
#include "platform/scene/SceneObject.h"

// The tyre, in sub-steps: grip along and across the wheel, limited to what stops the slip within a sub-step, so
// that slow wheels neither jitter nor creep; a braked wheel that can hold locks.
namespace rf {
namespace {

/// The mass that a push along `direction` at `point` meets, turning included, shared among the wheels.
float ShareAlong(const btRigidBody& rigid, const Vec3& point, const Vec3& direction, size_t wheels) {
    const btVector3 lever = physics::ToBullet(point) - rigid.getCenterOfMassPosition();
    const btVector3 turn = lever.cross(physics::ToBullet(direction));
    const float inverse = rigid.getInvMass() + turn.dot(rigid.getInvInertiaTensorWorld() * turn);
    return inverse > 0.0f ? 1.0f / (inverse * float(wheels)) : 0.0f;
}

}  // namespace

void WheelCollider::Roll(Rigidbody& body, const WheelHit& contact, float load, float seconds) {
    WheelHit hit = contact;
    const Vec3 normal = Normalized(hit.normal) == Vec3(0.0f) ? Owner().Up() : Normalized(hit.normal);
    const Vec3 heading = Owner().Rotation() * (Euler(0.0f, steerAngle, 0.0f) * axis::forward);
    hit.forwardDir = Normalized(ProjectOnPlane(heading, normal));
    hit.sidewaysDir = Cross(normal, hit.forwardDir);
    const size_t wheels = std::max<size_t>(1, body.Owner().GetAllInChildren<WheelCollider>().size());
    const btRigidBody& rigid = body._state->rigid;
    const float share = ShareAlong(rigid, hit.point, hit.forwardDir, wheels);
    const float sideShare = ShareAlong(rigid, hit.point, hit.sidewaysDir, wheels);
    if (share <= 0.0f || sideShare <= 0.0f) return;
    const float whole = body.Mass() / float(wheels);
    const float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
    Vec3 velocity = body.PointVelocity(hit.point);
    const int steps = Length(velocity) < _speedThreshold ? _stepsBelow : _stepsAbove;
    const float dt = seconds / float(steps);
    const Vec3 pull = ProjectOnPlane(Physics::Gravity(), normal);
    const float motor = std::isfinite(motorTorque) ? motorTorque : 0.0f;
    const float brake = std::isfinite(brakeTorque) ? std::max(0.0f, brakeTorque) : 0.0f;
    Vec3 total(0.0f);
    for (int step = 0; step < steps; ++step) {
        velocity += pull * dt;
        const float along = Dot(velocity, hit.forwardDir), across = Dot(velocity, hit.sidewaysDir);
        const float slip = _spin * radius - along;
        const float most = forwardFriction.Grip(slip) * load;
        // Locked: the brake holds the wheel still and the tyre stops the body's point, if both can.
        // The braked wheels all hold together, so each stops its share of the whole mass, not of its corner's.
        const float locking = Clamp(-along * whole / dt, -most, most);
        const bool holds =
            std::abs(_spin) * inertia <= brake * dt + 1e-6f && brake >= std::abs(locking * radius - motor);
        float force;
        if (holds) {
            force = locking;
            _spin = 0.0f;
        } else {
            force = Clamp(slip / (dt * (1.0f / share + radius * radius / inertia)), -most, most);
            _spin += (motor - force * radius - wheelDampingRate * _spin) * dt / inertia;
            const float braking = brake * dt / inertia;
            _spin = std::abs(_spin) <= braking ? 0.0f : _spin - std::copysign(braking, _spin);
        }
        const float side = -Clamp(across * sideShare / dt, -sidewaysFriction.Grip(across) * load,
                                  sidewaysFriction.Grip(across) * load);
        const Vec3 push = hit.forwardDir * force + hit.sidewaysDir * side;
        velocity += (hit.forwardDir * (force / (holds ? whole : share)) + hit.sidewaysDir * (side / sideShare)) * dt;
        total += push;
        hit.forwardSlip = slip;
        hit.sidewaysSlip = across;
    }
    body.AddForceAtPosition(total / float(steps), hit.point);
    _hit = hit;
}

}  // namespace rf
