/*
 * A first-person walker with camera bob, lean and weapon sway. PlayerMovement reads its input
 * actions once a frame, turns, moves and leans, then sways the weapon in the later update. Its
 * Move picks one of three bob presets and hands it to CameraBob, which eases towards it and places
 * the camera itself. The walker stands still unless the time scale is exactly 1.
 */
#include "Kerf/samples/SampleWalker.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Scalar.h"

namespace rf {
namespace {

constexpr float lookScale = 0.06f;

void Approach(float& value, float target, float factor) {
    value = Lerp(value, target, factor);
}

}  // namespace

void CameraBob::OnStart() {
    // The bob is added to this rest position each frame, so offsets don't pile up.
    startLocalPos = Owner().LocalPosition();
}

void CameraBob::OnUpdate() {
    // The share of the gap closed this frame: 0.14 at 0.02 seconds. The clamp keeps a frame longer
    // than a seventh of a second from overshooting.
    const float factor = Clamp01(Time::Delta() * 7.0f);
    Approach(finalBobData.speed, bobData.speed, factor);
    Approach(finalBobData.bobX, bobData.bobX, factor);
    Approach(finalBobData.bobY, bobData.bobY, factor);
    Approach(finalBobData.rotation, bobData.rotation, factor);

    // Gathered only to tell walking from standing for the roll below; the bob's size comes from
    // bobData.
    Vec2 input(Input::Axis("Horizontal"), Input::Axis("Vertical"));
    const auto key = [](Key a, Key b) { return Input::KeyHeld(a) || Input::KeyHeld(b) ? 1.0f : 0.0f; };
    input.y += key(Key::W, Key::Up) - key(Key::S, Key::Down);
    input.x += key(Key::D, Key::Right) - key(Key::A, Key::Left);
    if (Input::PadConnected()) input += Vec2(Input::PadValue(PadAxis::LeftX), Input::PadValue(PadAxis::LeftY));

    // The phases before this frame's step place the camera.
    const SceneObject* const parent = Owner().Parent();
    const Vec3 rest = parent ? parent->TransformPoint(startLocalPos) : startLocalPos;
    Owner().SetPosition(
        rest + Vec3(std::sin(halfTimer / 2.0f) * finalBobData.bobX, std::sin(timer) * finalBobData.bobY, 0.0f));

    // Per frame, not per second: the sample's bob follows the frame rate.
    timer += finalBobData.speed;
    halfTimer += finalBobData.speed;
    if (timer > 2.0f * pi) timer -= 2.0f * pi;
    // Wraps at 4 pi, not 2 pi, because the sideways sine takes half of this phase; wrapping sooner
    // would make the camera jump. One sway to both sides thus spans two up-and-down bobs.
    if (halfTimer > 4.0f * pi) halfTimer -= 4.0f * pi;

    const Vec3 angles = EulerAngles(Owner().LocalRotation());
    // The squared limit of 0.01 is an input of 0.1. Below it the roll eases back to level, and
    // above it the roll swings with the step.
    if (LengthSquared(input) < 0.01f) {
        Owner().SetLocalRotation(Slerp(Owner().LocalRotation(), Euler(angles.x, angles.y, 0.0f), Time::Delta() * 7.0f));
    } else {
        Owner().SetLocalRotation(Euler(angles.x, angles.y, std::sin(timer) * finalBobData.rotation));
    }
}

namespace Kerf {

void PlayerMovement::OnCreated() {
    controller = Owner().Get<CharacterController>();
    Input::SetCursorCaptured(true);
    if (SceneObject* const held = weapon) {
        // The rest pose must be taken before the first sway, since WeaponSway builds each target
        // from it.
        weaponRestPos = held->LocalPosition();
        weaponRestRot = held->LocalRotation();
    }
    moveAction = &_actions.AddAction("Move", InputActionType::Value);
    moveAction->Bindings().push_back({.path = "<Gamepad>/leftStick"});
    moveAction->Bindings().push_back({.name = "Dpad",
                                      .up = "<Keyboard>/w",
                                      .down = "<Keyboard>/s",
                                      .left = "<Keyboard>/a",
                                      .right = "<Keyboard>/d"});
    lookAction = &_actions.AddAction("Look", InputActionType::Value);
    lookAction->Bindings().push_back({.path = "<Mouse>/delta"});
    lookAction->Bindings().push_back({.path = "<Gamepad>/rightStick"});
    sprintAction = &_actions.AddAction("Sprint", InputActionType::Value);
    sprintAction->Bindings().push_back({.path = "<Keyboard>/leftShift"});
    sprintAction->Bindings().push_back({.path = "<Gamepad>/leftStickPress"});
    jumpAction = &_actions.AddAction("Jump", InputActionType::Value);
    jumpAction->Bindings().push_back({.path = "<Keyboard>/space"});
    jumpAction->Bindings().push_back({.path = "<Gamepad>/buttonSouth"});
    jumpAction->performed.Subscribe(this, [this](const InputActionContext& context) {
        // Only notes the press; Move decides whether the body may jump.
        if (context.ReadFloat() > 0.5f) _jumpPerformed = true;
    });
}

void PlayerMovement::OnEnable() {
    _actions.Enable();
}

void PlayerMovement::OnDisable() {
    _actions.Disable();
}

void PlayerMovement::OnUpdate() {
    // Cleared before the actions update, which may set it again, so a press lasts one frame.
    // Clearing it afterwards would lose the jump before Move sees it.
    _jumpPerformed = false;
    _actions.Update();
    // The actions are still updated in slow motion or a pause, but a jump pressed then is dropped
    // on the next frame.
    if (Time::Scale() != 1.0f) return;
    const Vec2 move = moveAction->ReadVector2();
    // Turning comes before moving, as Move reads the body's new right and forward.
    Look(lookAction->ReadVector2());
    Move(move);
    Lean(move);
}

void PlayerMovement::OnAfterUpdate() {
    if (Time::Scale() != 1.0f) return;
    WeaponSway(lookAction->ReadVector2());
}

// Pitch goes to the camera and yaw to the body, so looking up or down doesn't tilt the walking
// direction. The clamp stops the view at straight up and straight down.
void PlayerMovement::Look(const Vec2& look) {
    xRotation = Clamp(xRotation - look.y * mouseSensitivity * lookScale, -90.0f, 90.0f);
    if (SceneObject* const camera = cameraTransform) camera->SetLocalRotation(Euler(xRotation, 0.0f, 0.0f));
    Owner().SetRotation(Euler(0.0f, look.x * mouseSensitivity * lookScale, 0.0f) * Owner().Rotation());
}

void PlayerMovement::Move(const Vec2& move) {
    CharacterController* const body = controller;
    if (!body) return;
    const bool sprinting = sprintAction->ReadFloat() > 0.5f;
    const float speed = sprinting ? sprintSpeed : walkSpeed;
    // A small downward speed, not zero, keeps the body pressed to the ground and stops gravity
    // from building up while it stands.
    if (body->IsGrounded() && verticalVelocity < 0.0f) verticalVelocity = -2.0f;
    if (CameraBob* const bob = camBob) {
        // Standing still wins over sprinting, so holding the sprint key alone gives the idle bob.
        const bool idle = Approximately(move.x, 0.0f) && Approximately(move.y, 0.0f);
        bob->bobData = idle ? idleBobData : sprinting ? sprintBobData : walkBobData;
    }
    // The take-off speed that just reaches jumpHeight, from v² = 2gh. It needs a negative gravity:
    // a height of 1 with -9.81 gives the root of 19.62, about 4.43 m/s.
    if (_jumpPerformed && body->IsGrounded()) verticalVelocity = std::sqrt(jumpHeight * -2.0f * gravity);
    verticalVelocity += gravity * Time::Delta();
    const Vec3 right = Owner().Right(), forward = Owner().Forward();
    // Walking and falling go into one Move call, each scaled by the frame time.
    Vec3 motion = (right * move.x + forward * move.y) * speed * Time::Delta();
    motion.y = verticalVelocity * Time::Delta();
    body->Move(motion);
}

void PlayerMovement::Lean(const Vec2& move) {
    // Leans against the sideways input: with move.x at 1 the target is -maxLeanAngle. leanVelocity
    // carries the smoothing from frame to frame and must not be reset in between.
    currentLeanAngle =
        SmoothDamp(currentLeanAngle, -move.x * maxLeanAngle, leanVelocity, leanSmoothTime, Time::Delta());
    SceneObject* const lean = camLeanObj;
    if (!lean) return;
    const Vec3 angles = EulerAngles(lean->LocalRotation());
    lean->SetLocalRotation(Euler(angles.x, angles.y, currentLeanAngle));
}

// Smooths twice: first the look input, then the weapon's position, so that jerky mouse motion
// doesn't show. The weapon trails the view because the target is the negated look, and
// maxSwayMagnitude bounds its travel.
void PlayerMovement::WeaponSway(const Vec2& look) {
    SceneObject* const held = weapon;
    if (!held) return;
    const Vec2 target = -look * swayIntensity;
    currentSwayInput.x = SmoothDamp(currentSwayInput.x, target.x, swayInputVelocity.x, inputSmoothTime, Time::Delta());
    currentSwayInput.y = SmoothDamp(currentSwayInput.y, target.y, swayInputVelocity.y, inputSmoothTime, Time::Delta());
    const Vec2 sway = ClampLength(currentSwayInput, maxSwayMagnitude);
    const Vec3 targetPos = weaponRestPos + Vec3(sway, 0.0f);
    held->SetLocalPosition(
        SmoothDamp(held->LocalPosition(), targetPos, weaponPosVelocity, swaySmoothTime, Time::Delta()));
    // Turns the sway offset into degrees: 0.02 sideways gives 1 degree of yaw and of roll.
    const Quat targetRot = weaponRestRot * Euler(sway.y * 50.0f, sway.x * 50.0f, sway.x * 50.0f);
    // swaySmoothTime must be above zero, since it divides here.
    held->SetLocalRotation(Slerp(held->LocalRotation(), targetRot, Time::Delta() / swaySmoothTime));
}

}  // namespace Kerf
}  // namespace rf
