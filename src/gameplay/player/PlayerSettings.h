#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace rf {

enum class EMovementMode : uint8_t { DefaultMode = 0, FlyMode = 1 };

/// The player's tuning values for movement, camera, view motion and grab. Speeds in m/s, angles in degrees.
class PlayerSettings : public Component {
public:
    EMovementMode DefaultMovementMode = EMovementMode::DefaultMode;
    float WalkSpeed = 5.0f;
    float SprintSpeed = 8.0f;
    float FlySpeed = 16.0f;
    float FlySprintSpeed = 40.0f;
    float SmoothTime = 0.1f;  ///< Of the horizontal velocity, in seconds.
    float JumpForce = 5.0f;   ///< The upward velocity that a jump sets.
    float GroundCheckDistance = 0.2f;
    float RotationYClamp = 80.0f;
    float RollAngle = 2.0f;
    float RollSmoothSpeed = 15.0f;
    float BreathAmount = 0.005f;  ///< Metres.
    float BreathSpeed = 1.5f;     ///< Radians per second.
    float BreathLerpSpeed = 8.0f;
    float WalkStepInterval = 0.5f;
    float SprintStepInterval = 0.3f;
    float VelocityThreshold = 0.1f;
    float RotationAmount = 2.0f;  ///< Sway per unit of look.
    float RotationSmooth = 6.0f;
    float MoveAmount = 0.02f;  ///< Sway offset per unit of movement input, in metres.
    float MoveSmooth = 8.0f;
    float SwayResetSpeed = 5.0f;
    float GrabMaxDistance = 5.0f;
    float GrabMinDistance = 1.0f;
    float GrabSpringForce = 250.0f;
    float GrabDamping = 10.0f;
    float MaxGrabSpeed = 15.0f;
    float SpeedLimitDamping = 0.8f;
    float GrabDragValue = 3.0f;
    float GrabAngularDragValue = 5.0f;
    float GrabTransitionSpeed = 8.0f;
    float GrabPositionSmoothing = 12.0f;
    float MouseSensitivity = 2.0f;  ///< Scales the look; the settings applier copies the user's choice here.
};

}  // namespace rf
