/*
 * Answers every query by polling the devices at the moment of the call, with no state of its own
 * beyond the settings and three configurable keys.
 */
#include "foundation/input/KeyboardMouseInputProvider.h"

#include "gameplay/player/PlayerSettings.h"
#include "platform/input/Input.h"

namespace rf {

void KeyboardMouseInputProvider::SetSettings(PlayerSettings* s) {
    settings = s;
}

Vec2 KeyboardMouseInputProvider::GetMovement() {
    return {Input::Axis("Horizontal"), Input::Axis("Vertical")};
}

Vec2 KeyboardMouseInputProvider::GetLookDelta() {
    const PlayerSettings* const playerSettings = settings;
    // The settings are read on each call, so a changed sensitivity applies at once. Without them,
    // an axis reading of 0.5 gives a look of 1.0.
    const float sensitivity = playerSettings ? playerSettings->MouseSensitivity : 2.0f;
    return Vec2(Input::Axis("Mouse X"), Input::Axis("Mouse Y")) * sensitivity;
}

// clang-format off
bool KeyboardMouseInputProvider::IsJumping() { return Input::KeyDown(Key::Space); }
bool KeyboardMouseInputProvider::IsSprinting() { return Input::KeyHeld(Key::LeftShift); }
bool KeyboardMouseInputProvider::IsFireHeld() { return Input::MouseHeld(MouseButton::Left); }
// Reading does not use up the click, so IsPlaceDown and a following IsPlaceContinuous can both see
// it.
bool KeyboardMouseInputProvider::IsFireDown() { return Input::MouseDown(MouseButton::Left); }
// E is also the service's default toolGunNextKey; with that default, one press answers both
// queries.
bool KeyboardMouseInputProvider::IsInteractDown() { return Input::KeyDown(Key::E); }
bool KeyboardMouseInputProvider::IsGrabPressed() { return Input::MouseDown(MouseButton::Right); }
bool KeyboardMouseInputProvider::IsGrabReleased() { return Input::MouseUp(MouseButton::Right); }
bool KeyboardMouseInputProvider::IsGrabHeld() { return Input::MouseHeld(MouseButton::Right); }
bool KeyboardMouseInputProvider::IsNoclipToggleDown() { return Input::KeyDown(Key::V); }
// Space serves twice: its press is a jump, while holding it flies up.
bool KeyboardMouseInputProvider::IsFlyUpHeld() { return Input::KeyHeld(Key::Space); }
bool KeyboardMouseInputProvider::IsFlyDownHeld() { return Input::KeyHeld(Key::LeftControl); }
bool KeyboardMouseInputProvider::IsInventoryDown() { return Input::KeyDown(Key::Tab); }
// The tool keys were copied at construction, so later changes to the service's fields do not reach
// this provider.
bool KeyboardMouseInputProvider::IsToolGunPrevDown() { return Input::KeyDown(toolGunPrevKey); }
bool KeyboardMouseInputProvider::IsToolGunNextDown() { return Input::KeyDown(toolGunNextKey); }
bool KeyboardMouseInputProvider::IsPhysToolRotateHeld() { return Input::KeyHeld(physToolRotateKey); }
// clang-format on

}  // namespace rf
