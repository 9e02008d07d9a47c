#pragma once

#include <memory>

#include "platform/input/InputActionAsset.h"
#include "platform/math/Rotation.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/SceneObject.h"

namespace rf {

/// Moves a camera up and down and side to side as its walker steps, and rolls it with the step.
class CameraBob : public Component {
public:
    /// One set of bob motion.
    struct CamBobData {
        float speed = 0;     ///< Phase advance a frame, in radians.
        float bobX = 0;      ///< Side to side, in metres.
        float bobY = 0;      ///< Up and down, in metres.
        float rotation = 0;  ///< Roll, in degrees.
    };

    CamBobData bobData;       ///< What the walker asks for.
    CamBobData finalBobData;  ///< Eased towards it, and used.
    float timer = 0;
    float halfTimer = 0;
    Vec3 startLocalPos;

    void OnStart() override;
    void OnUpdate() override;
};

namespace Kerf {

/// The destruction samples' own first-person walker, with head bob, strafe lean and weapon sway. It reads the
/// devices through input actions of its own and knows nothing of the game's player.
class PlayerMovement : public Component {
public:
    using Requires = RequiredComponents<CharacterController>;

    float walkSpeed = 5;
    float sprintSpeed = 10;
    float mouseSensitivity = 2;
    float gravity = -9.81f;
    float jumpHeight = 1.5f;
    Ref<SceneObject> cameraTransform;
    Ref<SceneObject> camLeanObj;  ///< Rolls for the lean.
    float maxLeanAngle = 15;
    float leanSmoothTime = 0.2f;
    float currentLeanAngle = 0;
    float leanVelocity = 0;
    float swayIntensity = 0.02f;
    float maxSwayMagnitude = 0.05f;
    float inputSmoothTime = 0.05f;
    float swaySmoothTime = 0.1f;
    Ref<SceneObject> weapon;  ///< The held model; optional.
    Ref<CharacterController> controller;
    float verticalVelocity = 0;
    float xRotation = 0;  ///< Camera pitch, in degrees.
    Ref<CameraBob> camBob;
    CameraBob::CamBobData idleBobData{0.02f, 0.0f, 0.005f, 0.0f};
    CameraBob::CamBobData walkBobData{0.12f, 0.03f, 0.03f, 0.6f};
    CameraBob::CamBobData sprintBobData{0.2f, 0.05f, 0.05f, 1.0f};
    Vec3 weaponRestPos;
    Quat weaponRestRot;
    Vec2 currentSwayInput{0.0f};
    Vec2 swayInputVelocity{0.0f};
    Vec3 weaponPosVelocity{0.0f};
    InputAction* moveAction = nullptr;
    InputAction* lookAction = nullptr;
    InputAction* sprintAction = nullptr;
    InputAction* jumpAction = nullptr;

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnAfterUpdate() override;

private:
    void Look(const Vec2& look);
    void Move(const Vec2& move);
    void Lean(const Vec2& move);
    void WeaponSway(const Vec2& look);

    InputActionMap _actions{"KerfPlayer"};
    bool _jumpPerformed = false;
};

}  // namespace Kerf
}  // namespace rf
