#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/Joint.h"
#include "platform/physics/internal/BulletMath.h"

namespace rf::physics {

struct BodyState;

/// All of a joint in one constraint of our own: hard rows for locked axes and reached limits, soft rows for drives.
/// Bullet's own springs do not serve: a driven chain of five links fell with their stiffness clamp and went NaN
/// without it. A drive row is the implicit spring-damper: with step h, spring k, damper c and the row's inverse
/// mass K, the target velocity is k·error/(hk + c) and the mixing g/K with g = 1/(h(hk + c)). Where g > K/2 the
/// solver's iteration on that row diverges (limp drives), so such a row gets its impulse, (target − velocity)/(K + g),
/// fixed through its limits.
class JointConstraint final : public btTypedConstraint {
public:
    JointConstraint(Joint& joint, BodyState& own, BodyState* other);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }

    BodyState& Own() const { return _own; }
    BodyState* Other() const { return _other; }

private:
    enum class Kind : uint8_t { Hard, Lower, Upper, Drive };
    struct Row {
        btVector3 axis;
        bool angular = false;
        Kind kind = Kind::Hard;
        float error = 0.0f;   ///< Metres or radians to go.
        float target = 0.0f;  ///< Target relative velocity, for drives.
        JointDrive drive;
    };

    /// The rows, from the own body's object pose `a` and the other's `b` (the world's origin without one).
    void PlanLinear(const Pose& a, const Pose& b);
    void PlanAngular(const Pose& a, const Pose& b);
    void AddLimits(const btVector3& axis, bool angular, float value, float low, float high);
    void AddDrive(const btVector3& axis, bool angular, float error, float targetVelocity, const JointDrive& drive);
    float InverseMass(const Row& row) const;
    float RelativeVelocity(const Row& row) const;

    Joint& _joint;
    BodyState& _own;
    BodyState* _other;
    std::vector<Row> _rows;
    btVector3 _anchorA, _anchorB;  ///< World points, this step.
    float _step = 0.02f;
};

}  // namespace rf::physics
