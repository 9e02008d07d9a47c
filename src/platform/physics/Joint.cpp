/*
 * Keeps a Bullet constraint in line with a joint component's settings. Enabling only registers the
 * joint; PrepareStep does the work, dropping the constraint while a body is unavailable, taking
 * the frames once and building the constraint from the two bodies' current states. Disabling,
 * breaking, rebuilding and destruction all take it out of the Bullet world through Release.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/internal/JointConstraint.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using physics::Pose;
using physics::World;

namespace {

/// Enough for an upright driven chain to stand; contacts keep the world's own count.
constexpr int jointIterations = 50;

/// x along `axis`, y along `secondary` made square to it, z = x × y; stable choices for degenerate axes.
Quat Frame(Vec3 axis, Vec3 secondary) {
    axis = Normalized(axis);
    if (axis == Vec3(0.0f)) axis = axis::right;
    Vec3 z = Normalized(Cross(axis, secondary));
    // Parallel axes have a zero cross product, so any perpendicular serves. The default right and
    // up give z = (0, 0, 1) and y = (0, 1, 0), which is no turn.
    if (z == Vec3(0.0f)) z = Normalized(Cross(axis, Perpendicular(axis)));
    const Vec3 y = Cross(z, axis);
    return Normalized(glm::quat_cast(Mat3(axis, y, z)));
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (World::IfAlive()) Release();
}

bool Joint::Aim::operator==(const Aim& other) const {
    const auto same = [](const JointDrive& a, const JointDrive& b) {
        return a.spring == b.spring && a.damper == b.damper && a.maxForce == b.maxForce;
    };
    for (int i = 0; i < 6; ++i) {
        if (!same(drives[i], other.drives[i])) return false;
    }
    return position == other.position && velocity == other.velocity && angularVelocity == other.angularVelocity &&
           rotation == other.rotation;
}

Joint::Aim Joint::CurrentAim() const {
    // Filled by position, so the order must match Aim's members: swapping the two velocities would
    // still compile.
    return {targetPosition,
            targetVelocity,
            targetAngularVelocity,
            targetRotation,
            {xDrive, yDrive, zDrive, angularXDrive, angularYZDrive, slerpDrive}};
}

FixedJoint::FixedJoint() {
    xMotion = yMotion = zMotion = JointMotion::Locked;
    angularXMotion = angularYMotion = angularZMotion = JointMotion::Locked;
}

void Joint::OnEnable() {
    _captured = false;
    World::Get().AddJoint(*this);
}

void Joint::OnDisable() {
    if (World* world = World::IfAlive()) {
        world->RemoveJoint(*this);
        Release();
    }
}

void Joint::Release() {
    World* world = World::IfAlive();
    if (!_constraint || !world) return;
    // Bullet holds a bare pointer, so the constraint must leave its world before it is freed.
    world->Dynamics().removeConstraint(_constraint.get());
    _constraint.reset();
}

void Joint::Capture(Rigidbody& own, Rigidbody* other) {
    const Pose a = own._state->ObjectPose();
    const Pose b = other ? other->_state->ObjectPose() : Pose{};
    const Quat frame = Frame(axis, secondaryAxis);
    _jointFrame = frame;
    _startRelative = Quat(glm::conjugate(b.rotation) * a.rotation);
    _startWorld = Quat(a.rotation);
    // Both anchors then name one world point. With unturned bodies at (0, 2, 0) and (1, 0, 0) and
    // an anchor of (0, -1, 0), that point is (0, 1, 0) and connectedAnchor becomes (-1, 1, 0).
    if (autoConfigureConnectedAnchor) {
        const glm::dvec3 point = a.Apply(glm::dvec3(anchor));
        connectedAnchor = Vec3(other ? b.Unapply(point) : point);
    }
    _captured = true;
    _capturedWith = connectedBody.Id();
}

void Joint::PrepareStep(float seconds) {
    Rigidbody* own = Owner().Get<Rigidbody>();
    Rigidbody* other = connectedBody.Get();
    const bool ownReady = own && own->IsActiveAndEnabled() && own->_state->inWorld;
    // Id 0 means the world. An id whose body is gone is not ready, so the joint never falls back
    // to holding its body to the world.
    const bool otherReady = connectedBody.Id() == 0 || (other && other->IsActiveAndEnabled() && other->_state->inWorld);
    // The captured frames outlive this release, so a body that returns is held as before.
    if (!ownReady || !otherReady || other == own) return Release();
    // Bullet disables a constraint that exceeds its threshold. This is read before any rebuild
    // below, which would replace the disabled constraint with a fresh one.
    if (_broken || (_constraint && !_constraint->isEnabled())) {
        // Broken: as a player expects, the joint is gone, and holds nothing until it is.
        _broken = true;
        Release();
        Destroy();
        return;
    }
    if (!_captured || _capturedWith != connectedBody.Id()) {
        Release();
        Capture(*own, other);
    }
    physics::BodyState* const second = other ? other->_state.get() : nullptr;
    if (!_constraint || &_constraint->Own() != own->_state.get() || _constraint->Other() != second) {
        Release();
        _constraint = std::make_unique<physics::JointConstraint>(*this, *own->_state, second);
        _constraint->setOverrideNumSolverIterations(jointIterations);
        // Bullet's flag turns collision between the two bodies off, hence the negation.
        World::Get().Dynamics().addConstraint(_constraint.get(), !enableCollision);
    }
    if (const Aim aim = CurrentAim(); !(aim == _aim)) {
        _aim = aim;
        own->_state->rigid.activate(true);
        if (second) second->rigid.activate(true);
    }
    // Bullet compares an impulse, with one threshold per constraint, so the smaller limit rules: a
    // breakForce of 500 and a breakTorque of 300 over 0.02 s give 300 × 0.02 = 6.
    const float strongest = std::min(breakForce, breakTorque);
    _constraint->setBreakingImpulseThreshold(std::isfinite(strongest) ? std::max(0.0f, strongest) * seconds
                                                                      : SIMD_INFINITY);
}

}  // namespace rf
