/*
 * Turns forces, torques and explosions into motion, and keeps the overrides for centre of mass and
 * inertia. AddExplosionForce ends in AddForce, which ends in AddForceAtPosition, where the
 * kinematic exit and the handling of modes sit; AddTorque does the same for turning. Force and
 * Acceleration go to Bullet's accumulators, while Impulse and VelocityChange gather in the state's
 * pending velocities.
 */
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

// Forces, impulses and the mass distribution of a body.
namespace rf {

using physics::FromBullet;
using physics::ToBullet;
using physics::World;

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // Pushing at the centre of mass makes the lever zero, so the force adds no spin.
    AddForceAtPosition(force, WorldCenterOfMass(), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!physics::Accepts(IsFinite(torque), "force", Owner()) || _kinematic) return;
    // Brings the inertia up to date before it is read below.
    World::Get().Sync();
    btRigidBody& rigid = _state->rigid;
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force: rigid.applyTorque(value); break;
        // Bullet will multiply the torque by the inverse inertia, so multiplying by the inertia
        // here cancels it: with a moment of 4, an acceleration of 3 becomes a torque of 12 and
        // comes out as 3.
        case ForceMode::Acceleration: rigid.applyTorque(rigid.getInvInertiaTensorWorld().inverse() * value); break;
        case ForceMode::Impulse: _state->pendingAngular += rigid.getInvInertiaTensorWorld() * value; break;
        case ForceMode::VelocityChange: _state->pendingAngular += value; break;
    }
    rigid.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (!physics::Accepts(IsFinite(force) && IsFinite(position), "force", Owner()) || _kinematic) return;
    World::Get().Sync();
    btRigidBody& rigid = _state->rigid;
    const btVector3 lever = ToBullet(position - WorldCenterOfMass());
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Scaling by the mass lets all modes share the code below. A VelocityChange of 3 on 10 kg
    // becomes 30, and the division by mass makes it 3 again; an Impulse of 30 ends the same.
    const btVector3 value = ToBullet(massless ? force * _mass : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        // Bullet wants the point relative to the centre of mass, not in world space.
        rigid.applyForce(value, lever);
    } else {
        // Kept until the step, so that a body made in the same call, before its mass is known, gets it too.
        _state->pendingVelocity += value / _mass;
        _state->pendingAngular += rigid.getInvInertiaTensorWorld() * lever.cross(value);
    }
    rigid.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const bool finite =
        std::isfinite(force) && IsFinite(position) && std::isfinite(radius) && std::isfinite(upwardsModifier);
    if (!physics::Accepts(finite, "force", Owner())) return;
    const Vec3 center = WorldCenterOfMass();
    const float distance = Distance(center, position);
    if (radius > 0.0f && distance > radius) return;
    // With radius 10 and distance 4, 0.6 of the force is left. A radius of 0 or less means full
    // force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered origin; the falloff keeps the true distance. A blast 2 m
    // to the side with a modifier of 2 pushes up at 45°.
    const Vec3 origin = position - axis::up * upwardsModifier;
    AddForce(Normalized(center - origin) * (force * falloff), mode);
}

Vec3 Rigidbody::CenterOfMass() const {
    World::Get().Sync();
    return Vec3(_state->centerOfMass);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    World::Get().Sync();
    // Outside the world the Bullet body has no current pose, so the transform places the local
    // centre.
    if (!_state->inWorld) return Owner().TransformPoint(Vec3(_state->centerOfMass));
    return FromBullet(_state->rigid.getCenterOfMassPosition());
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    if (!physics::Accepts(IsFinite(local), "force", Owner())) return;
    _state->customCenter = glm::dvec3(local);
    if (_state->registered) World::Get().MarkDirty(*_state, physics::massDirty);
}

void Rigidbody::ResetCenterOfMass() {
    // With the override empty, the centre follows the colliders again once the mass is worked out
    // anew.
    _state->customCenter.reset();
    if (_state->registered) World::Get().MarkDirty(*_state, physics::massDirty);
}

Vec3 Rigidbody::InertiaTensor() const {
    World::Get().Sync();
    return Vec3(_state->inertia);
}

void Rigidbody::SetInertiaTensor(const Vec3& moments) {
    if (!physics::Accepts(IsFinite(moments), "force", Owner())) return;
    _state->customInertia = glm::dvec3(moments);
    if (_state->registered) World::Get().MarkDirty(*_state, physics::massDirty);
}

void Rigidbody::ResetInertiaTensor() {
    _state->customInertia.reset();
    if (_state->registered) World::Get().MarkDirty(*_state, physics::massDirty);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet merely wants to deactivate still counts as awake.
    return _state->rigid.getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (!_kinematic) _state->rigid.activate(true);
}

}  // namespace rf
