// The controller's physics step: input, torques, downforce, anti-roll bars and the wheel models.
#include "foundation/input/InputPlayer.h"
#include "foundation/state/GameState.h"
#include "gameplay/vehicles/VehicleController.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"

namespace rf {

// The throttle is looked at first, so reversing waits until the smoothed throttle has run down to
// 0.001. While one input fades and the other builds up, motor and brake torque can act together.
VehicleController::Torques VehicleController::DriveTorques(float throttle, float brake, float speedKmh,
                                                           float forwardSpeedKmh) const {
    Torques torques{0.0f, brake * brakeTorque};
    const float top = std::max(maxSpeedKmh, 0.01f);
    if (throttle > 0.001f) {
        if (speedKmh < maxSpeedKmh) {
            // At 45 of 90 km/h half is left; 0.5 to the power 0.6 is about 0.66, so full throttle
            // gives about 924 of 1400. A power below 1 keeps more torque at middle speeds than a
            // straight line would.
            const float left = 1.0f - std::min(speedKmh / top, 1.0f);
            torques.motor = throttle * motorTorque * std::pow(left, std::max(motorFalloffPower, 0.01f));
        }
    } else if (brake > 0.05f && forwardSpeedKmh < 2.0f) {
        // Holding back brakes while the vehicle rolls forward, and reverses once it has nearly stopped.
        torques.brake = 0.0f;
        if (std::abs(forwardSpeedKmh) < reverseMaxSpeedKmh) {
            // Full input with the defaults gives -(1 * 0.55 * 1400) = -770 on each driven wheel.
            torques.motor = -(brake * reverseTorqueMultiplier * motorTorque);
        }
    }
    // Applies only with both inputs nearly released, and replaces what little brake torque is
    // left. The absolute speed makes it work when rolling backwards too, and the minimum keeps it
    // off a vehicle at rest.
    if (brake < 0.02f && throttle < 0.02f && std::abs(forwardSpeedKmh) > engineBrakeMinSpeedKmh) {
        torques.brake = engineBrakeTorque;
    }
    return torques;
}

float VehicleController::SteerAngle(float steer, float speedKmh) const {
    const float share = Clamp01(speedKmh / std::max(maxSpeedKmh, 0.01f));
    // Full input at 45 of 90 km/h gives a factor of 1 - 0.65 * 0.5 = 0.675, so 21.6 degrees; from
    // 90 km/h up it stays at 11.2.
    return steer * maxSteerAngle * (1.0f + (steerAtMaxSpeed - 1.0f) * share);
}

void VehicleController::OnPhysicsStep() {
    InputPlayer* const input = PlayerInput();
    // Behind the pause window the driver's keys steer nothing, as the player on foot walks nowhere then.
    const GameState* const state = _gameState;
    const bool blocked = state && state->IsMovementBlocked();
    // Missing or blocked input counts as zero instead of ending the step, so the smoothed controls
    // run down and the vehicle coasts with its other forces intact. This comes first because the
    // steering and torques below read the smoothed values.
    SmoothInput(input && !blocked ? input->GetMovementInput() : Vec2(0.0f));
    const float speedKmh = SpeedKmh();
    const float angle = SteerAngle(_steerSmoothed, speedKmh);
    for (const Wheel& entry : wheels) {
        WheelCollider* const wheel = entry.collider;
        if (wheel && entry.steer) wheel->steerAngle = angle;
    }
    ApplyTorques(speedKmh);
    ApplyDownforce();
    ApplyAntiRoll();
    PoseWheelModels();
}

void VehicleController::SmoothInput(const Vec2& input) {
    const float x = Clamp(input.x, -1.0f, 1.0f), y = Clamp(input.y, -1.0f, 1.0f);
    const float throttle = std::max(y, 0.0f), brake = y < 0.0f ? -y : 0.0f;
    const float step = Time::Delta();
    _steerSmoothed = MoveTowards(_steerSmoothed, x, steerResponse * step);
    // With the defaults the throttle needs 0.1 s to reach full but only about 0.04 s to fall back
    // to zero.
    const float throttleRate = throttle >= _throttleSmoothed ? throttleResponse : throttleReleaseResponse;
    _throttleSmoothed = MoveTowards(_throttleSmoothed, throttle, throttleRate * step);
    _brakeSmoothed = MoveTowards(_brakeSmoothed, brake, brakeResponse * step);
}

void VehicleController::ApplyTorques(float speedKmh) {
    const Rigidbody* const body = _rb;
    // Signed along the vehicle's nose, unlike speedKmh: a pure sideways slide at 36 km/h is 0 here
    // and 36 there.
    const float forwardKmh =
        body ? Dot(body->Velocity(), body->Rotation() * axis::forward) * KmhPerMetrePerSecond : 0.0f;
    const Torques torques = DriveTorques(_throttleSmoothed, _brakeSmoothed, speedKmh, forwardKmh);
    for (const Wheel& entry : wheels) {
        WheelCollider* const wheel = entry.collider;
        if (!wheel) continue;
        wheel->brakeTorque = torques.brake;
        wheel->motorTorque = entry.drive ? torques.motor : 0.0f;
    }
}

void VehicleController::ApplyDownforce() {
    Rigidbody* const body = _rb;
    if (!body) return;
    // Pushes along the body's own down direction, so it presses the wheels onto a banked road as
    // well; 20 m/s gives 600 N by default.
    body->AddForce(-(body->Rotation() * axis::up) * (Length(body->Velocity()) * downforce));
}

std::optional<float> VehicleController::Travel(const WheelCollider& wheel) {
    const std::optional<WheelHit>& hit = wheel.GroundHit();
    if (!hit) return std::nullopt;
    const float height = wheel.Owner().InverseTransformPoint(hit->point).y;
    // A contact 0.45 below the wheel's origin, with radius 0.35 and suspension distance 0.2, gives
    // (0.45 - 0.35) / 0.2 = 0.5.
    return (-height - wheel.radius) / std::max(wheel.suspensionDistance, 1e-4f);
}

void VehicleController::ApplyAntiRoll() {
    Rigidbody* const body = _rb;
    if (!body || wheels.size() < 4) return;
    for (size_t axle = 0; axle < 4; axle += 2) {
        WheelCollider* const left = wheels[axle].collider;
        WheelCollider* const right = wheels[axle + 1].collider;
        if (!left || !right) continue;
        const std::optional<float> leftTravel = Travel(*left), rightTravel = Travel(*right);
        if (!leftTravel && !rightTravel) continue;
        // Travel of 0.8 on the left and 0.3 on the right gives 0.5 * 6000 = 3000: the left side is
        // pulled down and the right pushed up, against the roll. A wheel in the air counts as
        // fully extended but gets no force itself.
        const float force = (leftTravel.value_or(1.0f) - rightTravel.value_or(1.0f)) * antiRoll;
        if (leftTravel) body->AddForceAtPosition(-left->Owner().Up() * force, left->Owner().Position());
        if (rightTravel) body->AddForceAtPosition(right->Owner().Up() * force, right->Owner().Position());
    }
}

void VehicleController::PoseWheelModels() {
    for (const Wheel& entry : wheels) {
        const WheelCollider* const wheel = entry.collider;
        SceneObject* const visual = entry.visual;
        if (!wheel || !visual) continue;
        Vec3 position;
        Quat rotation;
        wheel->GetWorldPose(position, rotation);
        visual->SetPose(position, rotation);
    }
}

}  // namespace rf
