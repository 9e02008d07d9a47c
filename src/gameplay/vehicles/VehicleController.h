#pragma once

#include <optional>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace rf {

class EventBus;
class GameState;
class IInteractionControl;
class InputPlayer;
class InputService;
class Rigidbody;
class SceneReferences;
class VehicleAudio;
class WheelCollider;

/// A rigid body on wheel colliders that the player drives: smoothed steering, throttle and brake become motor and
/// brake torques every physics step, with a speed fall-off, reverse, engine braking, speed-dependent steering,
/// downforce and anti-roll bars. Entering and leaving swap the player for the vehicle's camera. Drives only while
/// enabled.
class VehicleController : public Component {
public:
    /// One wheel; entries 0 and 1 are the first axle, 2 and 3 the second, each left then right.
    struct Wheel {
        Ref<WheelCollider> collider;
        Ref<SceneObject> visual;  ///< The wheel's model, posed after the collider.
        bool steer = false;
        bool drive = false;
    };

    /// What the drive gives every wheel in one step.
    struct Torques {
        float motor = 0.0f;  ///< Per driven wheel; negative reverses.
        float brake = 0.0f;
    };

    static constexpr float KmhPerMetrePerSecond = 3.6f;

    std::vector<Wheel> wheels = std::vector<Wheel>(4);
    float motorTorque = 1400.0f;
    float brakeTorque = 2600.0f;
    float maxSpeedKmh = 90.0f;         ///< No motor torque at or above this speed.
    float reverseMaxSpeedKmh = 25.0f;  ///< No reverse torque at or above this backward speed.
    float reverseTorqueMultiplier = 0.55f;
    float engineBrakeTorque = 250.0f;  ///< While coasting.
    float engineBrakeMinSpeedKmh = 0.8f;
    float motorFalloffPower = 0.6f;
    float maxSteerAngle = 32.0f;    ///< Degrees, at full input and standstill.
    float steerAtMaxSpeed = 0.35f;  ///< The share of the steering angle left at maxSpeedKmh.
    float steerResponse = 8.0f;     ///< Per second.
    float downforce = 30.0f;        ///< Newtons per m/s of speed.
    float antiRoll = 6000.0f;
    float sidewaysFrictionGrip = 1.25f;
    float forwardFrictionGrip = 1.1f;
    Vec3 centerOfMassOffset{0.0f, -0.35f, 0.0f};
    /// Kept low: the anti-roll bars and the raised inertia give the stability.
    float angularDamping = 0.05f;
    /// On the inertia computed about the shifted centre: x pitch, y yaw, z roll. A thin box underestimates roll most.
    Vec3 inertiaTensorScale{1.8f, 2.2f, 4.2f};
    /// About 65% of critical damping for a 35000 N/m spring carrying 200 kg.
    float suspensionDamper = 3400.0f;
    float forceAppPointDistance = 0.1f;     ///< Below the wheel centre.
    float throttleResponse = 10.0f;         ///< Per second, while the throttle rises.
    float throttleReleaseResponse = 24.0f;  ///< Per second, while it falls.
    float brakeResponse = 14.0f;
    float exitAutoBrakeSpeedKmh = 8.0f;    ///< Left slower than this, the vehicle sets its brakes.
    float exitAutoBrakeMultiplier = 0.5f;  ///< The share of brakeTorque that holds it then.

    float ThrottleNormalized() const { return _throttleSmoothed; }
    /// The speed as a share of maxSpeedKmh, in [0, 1]; 0 without a body.
    float SpeedNormalized() const;
    /// Null without an input service.
    InputPlayer* PlayerInput() const;
    Rigidbody* Body() const { return _rb; }

    /// Starts driving: hides the player object and shows the vehicle camera (each when given).
    void Enter(SceneObject* interactor, SceneObject* player, SceneObject* vehicleCamera);

    /// Stops driving, keeping the body's motion, and puts the player at `exitPosition`.
    void Exit(SceneObject* interactor, SceneObject* player, SceneObject* vehicleCamera, const Vec3& exitPosition);

    /// Disabling releases the controls as leaving does; enabling resets them.
    void SetDriveEnabled(bool value);

    /// The torques for smoothed throttle and brake in [0, 1], the speed and the forward speed (negative backwards).
    Torques DriveTorques(float throttle, float brake, float speedKmh, float forwardSpeedKmh) const;

    /// Degrees, for a smoothed steering input in [-1, 1] at this speed.
    float SteerAngle(float steer, float speedKmh) const;

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnPhysicsStep() override;

private:
    void ConfigureBody();
    void ConfigureWheels();
    Task<> ConfigureBodyOnceRunning();

    void SmoothInput(const Vec2& input);
    void ApplyTorques(float speedKmh);
    void ApplyDownforce();
    void ApplyAntiRoll();
    void PoseWheelModels();
    /// How far the wheel hangs out, 0 compressed to 1 in the air; empty in the air.
    static std::optional<float> Travel(const WheelCollider& wheel);
    void ReleaseControls();
    void ResetSmoothing();
    float SpeedKmh() const;

    Ref<Rigidbody> _rb;
    Ref<VehicleAudio> _audio;
    float _steerSmoothed = 0.0f;
    float _throttleSmoothed = 0.0f;
    float _brakeSmoothed = 0.0f;
    Ref<IInteractionControl> _interactionManager;
    Ref<InputService> _inputService;
    Ref<EventBus> _eventBus;
    Ref<SceneReferences> _sceneReferences;
    Ref<GameState> _gameState;
};

}  // namespace rf
