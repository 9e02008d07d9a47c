#pragma once

#include <memory>

#include "platform/math/Rotation.h"
#include "platform/scene/Component.h"

namespace rf {

namespace physics {
struct BodyState;
class World;
}  // namespace physics

/// How AddForce and its kin read their vector.
enum class ForceMode : uint8_t {
    Force,          ///< Newtons, over the next step.
    Acceleration,   ///< m/s², over the next step, whatever the mass.
    Impulse,        ///< N·s, at once.
    VelocityChange  ///< m/s, at once, whatever the mass.
};

/// World axes that the body may not move or turn along; bit flags.
enum class Freeze : uint8_t {
    None = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 4,
    RotationX = 8,
    RotationY = 16,
    RotationZ = 32,
    Position = 7,
    Rotation = 56,
    All = 63,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(Freeze set, Freeze flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

enum class Interpolation : uint8_t { None, Interpolate };

/// Continuous modes sweep fast bodies, so that they do not pass through thin walls.
enum class CollisionDetection : uint8_t { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Moves its object, and the colliders on it and below it that no nearer body claims, by the simulation.
/// The centre of mass and inertia follow the colliders unless they are set. Values that are not finite are refused
/// with a logged error.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);

    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool UsesGravity() const { return _gravity; }
    void SetUseGravity(bool gravity);
    float LinearDamping() const { return _linearDamping; }
    float AngularDamping() const { return _angularDamping; }
    void SetLinearDamping(float damping);
    void SetAngularDamping(float damping);
    Freeze Constraints() const { return _freeze; }
    void SetConstraints(Freeze freeze);
    CollisionDetection Detection() const { return _detection; }
    void SetDetection(CollisionDetection detection);
    float MaxDepenetrationVelocity() const { return _maxDepenetration; }
    void SetMaxDepenetrationVelocity(float speed);
    Interpolation interpolation = Interpolation::None;

    // Motion

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// In radians per second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 PointVelocity(const Vec3& worldPoint) const;

    /// The simulated pose, which may run ahead of an interpolated transform.
    Vec3 Position() const;
    Quat Rotation() const;

    /// A kinematic body gets there in the next step, with the velocity that takes; any other is placed at once.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

    /// Pushes away from `position`, falling off linearly to nothing at `radius` (none at 0), from an origin lowered
    /// by `upwardsModifier`.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Mass distribution, in the object's space

    Vec3 CenterOfMass() const;
    Vec3 WorldCenterOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    /// Principal moments, about the body's principal axes.
    Vec3 InertiaTensor() const;
    void SetInertiaTensor(const Vec3& moments);
    void ResetInertiaTensor();

    // Sleep

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged(const TransformChange& change) override;
    /// The world's writes of this body's own pose are its own; only a kinematic body carried by one above it hears.
    static constexpr SimulatedPoses hearsSimulatedPoses = SimulatedPoses::OfAncestors;

private:
    friend class physics::World;
    friend class Joint;
    friend class WheelCollider;

    std::unique_ptr<physics::BodyState> _state;
    float _mass = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    float _maxDepenetration = 1e32f;
    Freeze _freeze = Freeze::None;
    CollisionDetection _detection = CollisionDetection::Discrete;
    bool _kinematic = false;
    bool _gravity = true;
};

}  // namespace rf
