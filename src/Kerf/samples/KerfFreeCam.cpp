/*
 * Flies a camera by keyboard and mouse, and adds a few debug keys. Each frame turns the camera
 * first and then moves it, so movement follows the new heading. Looking depends on the cursor
 * being captured, a state that the start, enable, mouse and Escape handling all share through
 * Input.
 */
#include "Kerf/samples/KerfFreeCam.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/render/Video.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

// With a lookSensitivity of 2, a mouse motion of 100 turns the view 7 degrees.
constexpr float lookScale = 0.035f;

float Held(Key key) {
    return Input::KeyHeld(key) ? 1.0f : 0.0f;
}

}  // namespace

void KerfFreeCam::LockCursor(bool locked) {
    Input::SetCursorCaptured(locked);
}

void KerfFreeCam::OnStart() {
    const Vec3 angles = EulerAngles(Owner().Rotation());
    _yaw = angles.y;
    // Angles come in [0, 360): one looking up reads as 270 and must not clamp to looking straight down.
    _pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
    if (!holdRightMouseToLook && lockCursorOnStart) LockCursor(true);
}

void KerfFreeCam::OnEnable() {
    if (!holdRightMouseToLook && lockCursorOnStart) LockCursor(true);
}

// Frees the cursor whatever the mode, so that a disabled camera doesn't keep it captured.
void KerfFreeCam::OnDisable() {
    LockCursor(false);
}

void KerfFreeCam::OnUpdate() {
    Look();
    Move();
    SpeedScroll();
    CursorKeys();
}

void KerfFreeCam::Look() {
    if (holdRightMouseToLook) {
        if (Input::MouseDown(MouseButton::Right)) LockCursor(true);
        if (Input::MouseUp(MouseButton::Right)) LockCursor(false);
        if (!Input::MouseHeld(MouseButton::Right)) return;
    }
    // Also stops looking after Escape while the right button is still down; a new press captures
    // the cursor again.
    if (!Input::IsCursorCaptured()) return;
    const Vec2 delta = Input::MouseMotion();
    _yaw += delta.x * lookSensitivity * lookScale;
    _pitch -= delta.y * lookSensitivity * lookScale;
    // At the default 89 degrees the view stops short of vertical, so it can't flip over.
    _pitch = Clamp(_pitch, -maxPitch, maxPitch);
    Owner().SetRotation(Euler(_pitch, _yaw, 0.0f));
}

void KerfFreeCam::Move() {
    float speed = moveSpeed;
    // Shift wins when Ctrl is held too. Both replace moveSpeed for the frame without changing it.
    if (Input::KeyHeld(Key::LeftShift) || Input::KeyHeld(Key::RightShift)) {
        speed = fastSpeed;
    } else if (Input::KeyHeld(Key::LeftControl) || Input::KeyHeld(Key::RightControl)) {
        speed = slowSpeed;
    }
    Vec3 direction = Owner().Right() * (Held(Key::D) - Held(Key::A)) +
                     Owner().Forward() * (Held(Key::W) - Held(Key::S)) + axis::up * (Held(Key::E) - Held(Key::Q));
    // W and D together have length 1.41 and are cut to 1, so diagonals aren't faster. Opposite
    // keys cancel out.
    if (Length(direction) > 1.0f) direction = Normalized(direction);
    Owner().SetPosition(Owner().Position() + direction * speed * Time::Delta());
}

void KerfFreeCam::SpeedScroll() {
    // Our wheel counts notches, which is a raw wheel's 120 units.
    const float scroll = Input::Wheel();
    if (std::abs(scroll) > 0.01f) moveSpeed = Clamp(moveSpeed + scroll * scrollSpeedStep, minMoveSpeed, maxMoveSpeed);
}

void KerfFreeCam::CursorKeys() {
    if (Input::KeyDown(Key::Escape)) LockCursor(false);
    if (!holdRightMouseToLook && !Input::IsCursorCaptured() && Input::MouseDown(MouseButton::Left)) LockCursor(true);
}

void DebugTools::OnUpdate() {
    // Compares with a tolerance because the scale is a float. Pressed during a pause, it goes to
    // slow motion, not to normal speed.
    if (Input::KeyDown(Key::T)) Time::SetScale(std::abs(Time::Scale() - timeSlow) < 0.001f ? 1.0f : timeSlow);
    // Leaving a pause sets full speed, even if slow motion was on before it.
    if (Input::KeyDown(Key::G)) Time::SetScale(Time::Scale() == 0.0f ? 1.0f : 0.0f);
    if (Input::KeyDown(Key::R)) {
        Video::SetFullScreen(true);
        Input::SetCursorCaptured(true);
        Scenes::Load(Scenes::ActiveIndex());
        // Undoes slow motion or a pause, which would otherwise carry over into the reloaded scene.
        Time::SetScale(1.0f);
    }
}

}  // namespace rf
