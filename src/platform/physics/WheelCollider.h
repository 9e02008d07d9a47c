#pragma once

#include <optional>

#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"
#include "platform/scene/Component.h"

namespace rf {

class Collider;
class Rigidbody;

namespace physics {
class World;
}

/// Grip against slip: rises to the extremum, then falls to the asymptote. Below the extremum's slip a tyre holds
/// with the extremum's grip, so that braked wheels stand on a slope.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    /// The most grip, per newton of load, at this slip (m/s).
    float Grip(float slip) const;
};

/// The suspension: spring in N/m, damper in N·s/m, and the rest point, 0 fully out to 1 fully in.
struct SuspensionSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

struct WheelHit {
    Vec3 point;
    Vec3 normal;
    Vec3 forwardDir;
    Vec3 sidewaysDir;
    float force = 0.0f;         ///< The suspension's push, in newtons.
    float forwardSlip = 0.0f;   ///< Rim speed less ground speed along the wheel, m/s.
    float sidewaysSlip = 0.0f;  ///< Ground speed across the wheel, m/s.
    Ref<Collider> collider;
};

/// A ray wheel of the nearest body above it, sub-stepped within each physics step, with spin, a suspension and
/// tyre friction. It looks down the object's -y from `center`. The torques and the steering angle persist.
class WheelCollider final : public Component {
public:
    Vec3 center;
    float radius = 0.5f;
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0.0f;  ///< Below the wheel's centre, where the forces act.
    SuspensionSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    float motorTorque = 0.0f;  ///< N·m, positive drives forward.
    float brakeTorque = 0.0f;  ///< N·m, at least 0.
    float steerAngle = 0.0f;   ///< Degrees about the object's y; positive steers right.

    bool IsGrounded() const { return _hit.has_value(); }
    const std::optional<WheelHit>& GroundHit() const { return _hit; }
    float Rpm() const;
    Rigidbody* AttachedBody() const;

    /// The wheel's centre and turn (steering and spin), as a model would show it.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    /// Sub-steps per physics step below and above a speed in m/s.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics::World;

    void Simulate(float seconds);
    void Roll(Rigidbody& body, const WheelHit& hit, float load, float seconds);

    std::optional<WheelHit> _hit;
    float _extension = 0.0f;
    float _spin = 0.0f;   ///< rad/s
    float _angle = 0.0f;  ///< Radians turned so far.
    float _speedThreshold = 5.0f;
    int _stepsBelow = 5;
    int _stepsAbove = 5;
};

}  // namespace rf
