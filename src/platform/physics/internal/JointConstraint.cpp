/*
 * Turns a joint into solver rows, planned afresh for each step. getInfo1 reads the poses, fills
 * the row list and the world anchors, and reports the row count; getInfo2 then writes those same
 * rows, in the same order, into Bullet's arrays. It must therefore follow a getInfo1 of the same
 * step. Errors are signed distances or angles still to go for the own body relative to the other,
 * and the Jacobians and velocities keep that sign.
 */
#include "platform/physics/internal/JointConstraint.h"

#include <cmath>

#include "platform/physics/internal/State.h"

namespace rf::physics {
namespace {

// Bullet's mark for an unbounded impulse, which is a large finite float and not an IEEE infinity.
constexpr float rowInfinity = SIMD_INFINITY;

/// The turn as axis × angle, the short way round.
glm::dvec3 RotationVector(glm::dquat q) {
    // q and -q are the same rotation, and w >= 0 picks the one of at most 180 degrees. A turn of
    // 270 degrees about z has w = -0.71 and comes out as 90 degrees about -z.
    if (q.w < 0.0) q = -q;
    const glm::dvec3 v(q.x, q.y, q.z);
    const double s = glm::length(v);
    // For tiny turns sin(angle / 2) is angle / 2, so 2v is the answer and the division by a
    // near-zero length is avoided.
    if (s < 1e-9) return 2.0 * v;
    return v / s * (2.0 * std::atan2(s, q.w));
}

// A zero or non-finite quaternion becomes the identity, so callers can conjugate the result as its
// inverse.
glm::dquat Unit(const Quat& q) {
    const glm::dquat wide(q);
    const double length = glm::length(wide);
    return std::isfinite(length) && length > 1e-12 ? wide / length : glm::dquat(1.0, 0.0, 0.0, 0.0);
}

/// Drive values that cannot be used become none, so that nothing spreads NaN.
JointDrive Usable(const JointDrive& drive) {
    const auto usable = [](float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; };
    // Unlike spring and damper, an infinite maxForce is kept: it means no cap.
    return {usable(drive.spring), usable(drive.damper),
            std::isnan(drive.maxForce) ? 0.0f : std::max(0.0f, drive.maxForce)};
}

Pose ObjectPose(const BodyState* body) {
    return body ? body->ObjectPose() : Pose{};
}

}  // namespace

// A joint without another body is tied to Bullet's shared fixed body. The joint and both body
// states are held by reference or pointer, so they must outlive the constraint.
JointConstraint::JointConstraint(Joint& joint, BodyState& own, BodyState* other)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, own.rigid, other ? other->rigid : getFixedBody()),
      _joint(joint),
      _own(own),
      _other(other) {
    // Stiff drives along a chain of bodies converge only with more passes than loose contacts need (see Solver).
    setOverrideNumSolverIterations(50);
}

void JointConstraint::AddDrive(const btVector3& axis, bool angular, float error, float targetVelocity,
                               const JointDrive& raw) {
    const JointDrive drive = Usable(raw);
    // Leaving out drives with neither part also guarantees that hk + c is above zero where
    // getInfo2 divides by it.
    if (drive.spring <= 0.0f && drive.damper <= 0.0f) return;
    _rows.push_back({axis, angular, Kind::Drive, error, targetVelocity, drive});
}

/// Both stops of a limited axis, always: one not reached yet lets the body come exactly up to it in the step, so
/// that it neither passes the limit nor bounces back off it.
void JointConstraint::AddLimits(const btVector3& axis, bool angular, float value, float low, float high) {
    // An infinite or NaN stop gets no row. At value 0.3 between -0.5 and 0.5 the errors are -0.8
    // and 0.2.
    if (std::isfinite(low)) _rows.push_back({axis, angular, Kind::Lower, low - value});
    if (std::isfinite(high)) _rows.push_back({axis, angular, Kind::Upper, high - value});
}

void JointConstraint::PlanLinear(const Pose& a, const Pose& b) {
    // A frame configured in world space stays fixed there; otherwise it turns with the own body.
    const glm::dquat frame =
        _joint.configuredInWorldSpace ? Unit(_joint._jointFrame) : a.rotation * Unit(_joint._jointFrame);
    const glm::dvec3 anchorA = a.Apply(glm::dvec3(_joint.anchor));
    // Without another body the connected anchor is already a world point.
    const glm::dvec3 anchorB =
        _other ? b.Apply(glm::dvec3(_joint.connectedAnchor)) : glm::dvec3(_joint.connectedAnchor);
    _anchorA = ToBullet(anchorA);
    _anchorB = ToBullet(anchorB);
    const glm::dvec3 offset = anchorB + frame * glm::dvec3(_joint.targetPosition) - anchorA;
    const JointMotion motions[3] = {_joint.xMotion, _joint.yMotion, _joint.zMotion};
    const JointDrive* drives[3] = {&_joint.xDrive, &_joint.yDrive, &_joint.zDrive};
    // An unusable limit turns into infinity, for which AddLimits makes no rows.
    const float limit = std::isfinite(_joint.linearLimit.limit) ? std::abs(_joint.linearLimit.limit) : infinity;
    for (int i = 0; i < 3; ++i) {
        glm::dvec3 direction(0.0);
        direction[i] = 1.0;
        const btVector3 axis = ToBullet(frame * direction);
        const float error = float(glm::dot(offset, frame * direction));
        if (motions[i] == JointMotion::Locked) {
            _rows.push_back({axis, false, Kind::Hard, error});
            continue;
        }
        // -error is where the own anchor stands relative to its goal. A limited axis can hold
        // three rows: two stops and a drive.
        if (motions[i] == JointMotion::Limited) AddLimits(axis, false, -error, -limit, limit);
        const float velocity = _joint.targetVelocity[i];
        AddDrive(axis, false, error, std::isfinite(velocity) ? velocity : 0.0f, *drives[i]);
    }
}

void JointConstraint::PlanAngular(const Pose& a, const Pose& b) {
    const glm::dquat startRelative = Unit(_joint._startRelative), startWorld = Unit(_joint._startWorld);
    // The joint's frame in the own object's space, as it was when captured.
    const glm::dquat frame = _joint.configuredInWorldSpace ? glm::conjugate(startWorld) * Unit(_joint._jointFrame)
                                                           : Unit(_joint._jointFrame);
    const glm::dquat relative = glm::conjugate(b.rotation) * a.rotation;
    // The turn since the start pose relative to the other body, expressed in the joint's axes. It
    // is zero while the bodies keep their starting relation, and its components are what locks and
    // limits measure.
    const glm::dvec3 deviation =
        RotationVector(glm::conjugate(frame) * glm::conjugate(startRelative) * relative * frame);
    const glm::dquat axes = b.rotation * startRelative * frame;  // the joint's axes in the world, riding on the other
    // Conjugated, so that on reaching the goal the deviation above is the inverse of
    // targetRotation, in both branches below.
    const glm::dquat turn = glm::conjugate(Unit(_joint.targetRotation));
    glm::dquat goal;
    if (_joint.configuredInWorldSpace) {
        const glm::dquat world = Unit(_joint._jointFrame);
        // startWorld * conjugate(startRelative) is the other body's rotation at the start, so this
        // is its turn since then. With no target turn both branches reduce to b.rotation *
        // startRelative.
        const glm::dquat otherSince = b.rotation * glm::conjugate(startWorld * glm::conjugate(startRelative));
        goal = otherSince * world * turn * glm::conjugate(world) * startWorld;
    } else {
        goal = b.rotation * startRelative * frame * turn * glm::conjugate(frame);
    }
    const glm::dvec3 error = RotationVector(goal * glm::conjugate(a.rotation));
    const JointMotion motions[3] = {_joint.angularXMotion, _joint.angularYMotion, _joint.angularZMotion};
    const glm::dvec3 spin = axes * glm::dvec3(_joint.targetAngularVelocity);
    for (int i = 0; i < 3; ++i) {
        glm::dvec3 direction(0.0);
        direction[i] = 1.0;
        const glm::dvec3 world = axes * direction;
        const btVector3 axis = ToBullet(world);
        const float angle = float(deviation[i]);
        if (motions[i] == JointMotion::Locked) {
            _rows.push_back({axis, true, Kind::Hard, -angle});
            continue;
        }
        if (motions[i] == JointMotion::Limited) {
            // Only x has separate low and high limits; y and z are symmetric, so 30 means -30 to
            // 30 degrees, or about ±0.524 radians.
            const float low = i == 0 ? _joint.lowAngularXLimit.limit
                                     : -std::abs(i == 1 ? _joint.angularYLimit.limit : _joint.angularZLimit.limit);
            const float high = i == 0 ? _joint.highAngularXLimit.limit : -low;
            AddLimits(axis, true, angle, low * degToRad, high * degToRad);
        }
        // In Slerp mode one drive serves all three axes; otherwise y and z share theirs.
        const JointDrive& drive = _joint.rotationDriveMode == RotationDriveMode::Slerp
                                      ? _joint.slerpDrive
                                      : (i == 0 ? _joint.angularXDrive : _joint.angularYZDrive);
        const float velocity = float(glm::dot(spin, world));
        AddDrive(axis, true, float(glm::dot(error, world)), std::isfinite(velocity) ? velocity : 0.0f, drive);
    }
}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
    _rows.clear();
    // The bodies' poses, worked out once for both halves of the plan.
    const Pose a = ObjectPose(&_own), b = ObjectPose(_other);
    PlanLinear(a, b);
    PlanAngular(a, b);
    // Bullet sizes the arrays by this count, so getInfo2 must write exactly these rows.
    info->m_numConstraintRows = static_cast<int>(_rows.size());
    info->nub = 0;
}

// The velocity change along the row per unit impulse. A body of 2 kg held at its centre of mass
// against the fixed body gives 0.5; an anchor off the centre adds the lever's share.
float JointConstraint::InverseMass(const Row& row) const {
    const btRigidBody& a = getRigidBodyA();
    const btRigidBody& b = getRigidBodyB();
    if (row.angular) {
        return row.axis.dot(a.getInvInertiaTensorWorld() * row.axis) +
               row.axis.dot(b.getInvInertiaTensorWorld() * row.axis);
    }
    const btVector3 leverA = (_anchorA - a.getCenterOfMassPosition()).cross(row.axis);
    const btVector3 leverB = (_anchorB - b.getCenterOfMassPosition()).cross(row.axis);
    return a.getInvMass() + leverA.dot(a.getInvInertiaTensorWorld() * leverA) + b.getInvMass() +
           leverB.dot(b.getInvInertiaTensorWorld() * leverB);
}

/// Along the row, with what gravity and the forces will add over the step, as the solver sees it.
float JointConstraint::RelativeVelocity(const Row& row) const {
    const auto velocity = [&](const btRigidBody& body, const btVector3& point) {
        const btVector3 linear = body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * _step;
        const btVector3 angular =
            body.getAngularVelocity() + body.getInvInertiaTensorWorld() * body.getTotalTorque() * _step;
        return row.angular ? row.axis.dot(angular)
                           : row.axis.dot(linear + angular.cross(point - body.getCenterOfMassPosition()));
    };
    return velocity(getRigidBodyA(), _anchorA) - velocity(getRigidBodyB(), _anchorB);
}

void JointConstraint::getInfo2(btConstraintInfo2* info) {
    // Set before any row is written, since RelativeVelocity uses it too.
    _step = info->fps > 0.0f ? 1.0f / info->fps : 0.02f;
    const float h = _step;
    for (size_t j = 0; j < _rows.size(); ++j) {
        const Row& row = _rows[j];
        const int at = static_cast<int>(j) * info->rowskip;
        btVector3 angularA = row.axis, angularB = -row.axis;
        if (!row.angular) {
            // An anchor's speed along the axis due to spin is dot(spin, lever × axis), hence the
            // cross products.
            angularA = (_anchorA - getRigidBodyA().getCenterOfMassPosition()).cross(row.axis);
            angularB = -(_anchorB - getRigidBodyB().getCenterOfMassPosition()).cross(row.axis);
            for (int k = 0; k < 3; ++k) {
                info->m_J1linearAxis[at + k] = row.axis[k];
                if (info->m_J2linearAxis) info->m_J2linearAxis[at + k] = -row.axis[k];
            }
        }
        for (int k = 0; k < 3; ++k) {
            info->m_J1angularAxis[at + k] = angularA[k];
            if (info->m_J2angularAxis) info->m_J2angularAxis[at + k] = angularB[k];
        }
        float& rhs = info->m_constraintError[at];
        float& cfm = info->cfm[at];
        float& lower = info->m_lowerLimit[at];
        float& upper = info->m_upperLimit[at];
        if (row.kind != Kind::Drive) {
            // A stop still ahead is a gap that may be closed; a passed one, or a lock, is an error to work off.
            const bool ahead =
                (row.kind == Kind::Lower && row.error < 0.0f) || (row.kind == Kind::Upper && row.error > 0.0f);
            // At 50 steps a second a stop 0.1 m ahead allows 5 m/s, which closes the gap in one
            // step. One passed by 0.1 m is worked off at 1 m/s with an erp of 0.2.
            rhs = info->fps * (ahead ? 1.0f : info->erp) * row.error;
            cfm = 0.0f;
            // A lower stop can only push up the axis and an upper one only down it, while a lock
            // does both.
            lower = row.kind == Kind::Lower ? 0.0f : -rowInfinity;
            upper = row.kind == Kind::Upper ? 0.0f : rowInfinity;
            continue;
        }
        const float k = row.drive.spring, c = row.drive.damper;
        // The floor keeps the divisions by K finite when neither body can move.
        const float K = std::max(InverseMass(row), 1e-12f);
        const float g = 1.0f / (h * (h * k + c));
        const float target = (k * row.error + c * row.target) / (h * k + c);
        // Row limits are impulses, so a force is multiplied by the step: 100 N over 0.02 s is 2
        // N·s.
        const float cap = std::isinf(row.drive.maxForce) ? rowInfinity : row.drive.maxForce * h;
        // With k = 100, c = 10, h = 0.02 and K = 0.5, g is 4.17, above 0.25, so the impulse is
        // fixed here. At error 0.1 and at rest the target is 0.83 and the impulse 0.83 / 4.67,
        // about 0.18. With k = 10000 and c = 100, g is 0.17 and the solver iterates on a soft row.
        if (g > K * 0.5f) {
            const float impulse = std::clamp((target - RelativeVelocity(row)) / (K + g), -cap, cap);
            rhs = 0.0f;
            cfm = 0.0f;
            // Equal limits leave the solver no choice of impulse, and a non-finite one is replaced
            // by zero so that it cannot spread to the bodies.
            lower = upper = std::isfinite(impulse) ? impulse : 0.0f;
        } else {
            rhs = target;
            cfm = g / K;
            lower = -cap;
            upper = cap;
        }
    }
}

}  // namespace rf::physics
