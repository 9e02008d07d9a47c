#pragma once

#include <limits>
#include <memory>

#include "platform/math/Rotation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace rf {

namespace physics {
class JointConstraint;
class World;
}  // namespace physics

enum class JointMotion : uint8_t { Locked, Limited, Free };
enum class RotationDriveMode : uint8_t { XYAndZ, Slerp };

/// A spring towards the target: force = spring × error − damper × relative velocity, at most maxForce; per metre
/// or per radian.
struct JointDrive {
    float spring = 0.0f;
    float damper = 0.0f;
    float maxForce = std::numeric_limits<float>::max();
};

/// In metres for the linear axes, in degrees for the angular ones.
struct JointLimit {
    float limit = 0.0f;
};

/// Holds the body on its object to the connected body, or to the world without one. Its frames (anchors, axes and
/// the two bodies' turn) are taken in the first step after it is enabled, or after its connected body changes.
/// While either body is gone or inactive the joint does nothing.
class Joint : public Component {
public:
    using Requires = RequiredComponents<Rigidbody>;

    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor;           ///< In the object's space.
    Vec3 connectedAnchor;  ///< In the connected body's space, or the world's; set when it is configured automatically.
    bool autoConfigureConnectedAnchor = true;
    Vec3 axis = axis::right;
    Vec3 secondaryAxis = axis::up;
    bool enableCollision = false;
    /// The joint breaks, and is destroyed, when it needs more than these.
    float breakForce = infinity;
    float breakTorque = infinity;

    // What each of the six axes does, in the joint's frame: x along `axis`, y along `secondaryAxis`.
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    JointLimit linearLimit;
    JointLimit lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit;

    JointDrive xDrive, yDrive, zDrive;
    JointDrive angularXDrive, angularYZDrive, slerpDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    Vec3 targetPosition;  ///< Where the object's anchor is pulled, from the connected anchor along the joint's axes.
    Vec3 targetVelocity;
    /// In the joint's frame; the body is driven to the inverse of this turn from where it started. Kept as given,
    /// and normalised only when used.
    Quat targetRotation;
    Vec3 targetAngularVelocity;
    /// The axes are the world's, and so is the frame of the target rotation.
    bool configuredInWorldSpace = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics::World;
    friend class physics::JointConstraint;

    void PrepareStep(float seconds);
    void Capture(Rigidbody& own, Rigidbody* other);
    void Release();

    /// What the drives aim at, as last seen: a change wakes the bodies.
    struct Aim {
        Vec3 position, velocity, angularVelocity;
        Quat rotation;
        JointDrive drives[6];
        bool operator==(const Aim&) const;
    };
    Aim CurrentAim() const;

    std::unique_ptr<physics::JointConstraint> _constraint;
    Aim _aim;
    uint64_t _capturedWith = 0;  ///< Id of the connected body the frames were taken with; 0 for the world.
    bool _captured = false;
    bool _broken = false;
    // The frames, in the objects' spaces.
    Quat _jointFrame;     ///< Turns x, y, z to the joint's axes, in the own object's space (or the world's).
    Quat _startRelative;  ///< The connected body's turn to the own one, when captured.
    Quat _startWorld;     ///< The own object's world turn, when captured.
};

/// Every axis locked.
class FixedJoint final : public Joint {
public:
    FixedJoint();
};

/// Every axis chosen: the joint of ragdolls, grabs and drives.
class ConfigurableJoint final : public Joint {};

}  // namespace rf
