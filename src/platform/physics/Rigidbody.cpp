/*
 * Ties a body's settings, velocity and pose to the Bullet body held in its BodyState. Enabling
 * enlists that state with the world; disabling or destruction dismisses it. Settings are checked,
 * stored in fields and marked dirty for the world when the state is registered, whereas velocities
 * go straight to the Bullet body. Pose reads sync the world first if registered, then prefer a
 * pending kinematic target, then the simulated pose, then the transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Log.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using physics::BodyState;
using physics::ToBullet;
using physics::World;

namespace {

// One shape shared by all new bodies until they get their own. Bullet keeps only a pointer to a
// shape, so this must not be a temporary.
btEmptyShape& EmptyShape() {
    static btEmptyShape empty;
    return empty;
}

}  // namespace

Rigidbody::Rigidbody() : _state(std::make_unique<BodyState>(*this, EmptyShape())) {}

Rigidbody::~Rigidbody() {
    // The world may be gone before the last body, hence IfAlive. It was handed a reference to the
    // state, so it must let go before `_state` is freed.
    if (World* world = World::IfAlive(); world && _state->registered) world->Dismiss(*_state);
}

void Rigidbody::OnEnable() {
    World::Get().Enlist(*_state);
}

void Rigidbody::OnDisable() {
    if (World* world = World::IfAlive()) world->Dismiss(*_state);
}

// While the world writes poses back, only a kinematic body whose change came from another object
// gets through: a kinematic child of a simulated parent is marked, a dynamic one is not.
void Rigidbody::OnTransformChanged(const TransformChange& change) {
    World* world = World::IfAlive();
    // The world's own writes are no teleports; but a kinematic body rides along with a body above it.
    if (!world || (world->IsWritingBack() && (&change.source == &Owner() || !_kinematic)) || !_state->registered) {
        return;
    }
    world->MarkDirty(*_state, change.scaled ? physics::poseDirty | physics::shapeDirty : physics::poseDirty);
}

// `check` is an expression over `value`, so the parameter must keep that name. It runs before the
// assignment, so a refused value leaves the old one in place.
#define RF_BODY_SETTING(Setter, Type, field, check, what)                                \
    void Rigidbody::Setter(Type value) {                                                 \
        if (!physics::Accepts(check, what, Owner())) return;                             \
        (field) = value;                                                                 \
        if (_state->registered) World::Get().MarkDirty(*_state, physics::settingsDirty); \
    }

RF_BODY_SETTING(SetKinematic, bool, _kinematic, true, "")
RF_BODY_SETTING(SetUseGravity, bool, _gravity, true, "")
RF_BODY_SETTING(SetLinearDamping, float, _linearDamping, std::isfinite(value), "damping")
RF_BODY_SETTING(SetAngularDamping, float, _angularDamping, std::isfinite(value), "damping")
RF_BODY_SETTING(SetConstraints, Freeze, _freeze, true, "")
RF_BODY_SETTING(SetDetection, CollisionDetection, _detection, true, "")
RF_BODY_SETTING(SetMaxDepenetrationVelocity, float, _maxDepenetration, !std::isnan(value), "speed")
#undef RF_BODY_SETTING

void Rigidbody::SetMass(float mass) {
    if (!physics::Accepts(std::isfinite(mass), "mass", Owner())) return;
    // Keeps the mass above zero, since AddForceAtPosition divides by it: 0 and -5 both become
    // 1e-7.
    _mass = std::max(mass, 1e-7f);
    if (_state->registered) World::Get().MarkDirty(*_state, physics::massDirty | physics::settingsDirty);
}

Vec3 Rigidbody::Velocity() const {
    return physics::FromBullet(_state->rigid.getLinearVelocity());
}
void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!physics::Accepts(IsFinite(velocity), "velocity", Owner())) return;
    _state->rigid.setLinearVelocity(ToBullet(velocity));
    // Bullet does not move a sleeping body, so without this the new velocity would lie idle.
    if (!_kinematic) _state->rigid.activate(true);
}
Vec3 Rigidbody::AngularVelocity() const {
    return physics::FromBullet(_state->rigid.getAngularVelocity());
}
void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (!physics::Accepts(IsFinite(velocity), "angular velocity", Owner())) return;
    _state->rigid.setAngularVelocity(ToBullet(velocity));
    if (!_kinematic) _state->rigid.activate(true);
}
Vec3 Rigidbody::PointVelocity(const Vec3& worldPoint) const {
    // Spin adds ω × r. At 2 rad/s about +y, a point 3 m along +x from the centre gains 6 m/s along
    // -z.
    return Velocity() + Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

Vec3 Rigidbody::Position() const {
    if (_state->registered) World::Get().Sync();
    // After MovePosition on a kinematic body, this reads back the target even though the step has
    // not run.
    if (_state->targetPosition) return Vec3(*_state->targetPosition);
    return _state->inWorld ? Vec3(_state->ObjectPose().position) : Owner().Position();
}
Quat Rigidbody::Rotation() const {
    if (_state->registered) World::Get().Sync();
    if (_state->targetRotation) return Quat(*_state->targetRotation);
    return _state->inWorld ? Quat(_state->ObjectPose().rotation) : Owner().Rotation();
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!physics::Accepts(IsFinite(position), "position", Owner())) return;
    World& world = World::Get();
    world.Sync();
    if (_kinematic && _state->inWorld) {
        _state->targetPosition = glm::dvec3(position);
        return;
    }
    // Any other body moves through its transform; OnTransformChanged is where such a move gets
    // marked for the world.
    Owner().SetPosition(position);
}

// Turns of a dynamic body go to the simulation at once and show at once; the simulated position stays, so an
// interpolated transform does not drag the body back.
void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!physics::Accepts(IsFinite(rotation), "rotation", Owner())) return;
    World& world = World::Get();
    world.Sync();
    const glm::dquat turn = glm::normalize(glm::dquat(rotation));
    if (_kinematic && _state->inWorld) {
        _state->targetRotation = turn;
        return;
    }
    if (!_state->inWorld) return Owner().SetRotation(rotation);
    const physics::Pose pose{_state->ObjectPose().position, turn};
    // Saved and put back around PlaceBody, so that a turn leaves the motion as it was.
    const btVector3 velocity = _state->rigid.getLinearVelocity(), spin = _state->rigid.getAngularVelocity();
    world.PlaceBody(*_state, pose);
    _state->rigid.setLinearVelocity(velocity);
    _state->rigid.setAngularVelocity(spin);
    world.ShowPose(*_state);
}

}  // namespace rf
