/*
 * Turns the stick, the look area and the flags set by the HUD handlers into input answers. While
 * the component is enabled, a coroutine wipes the one-frame flags at each frame's end.
 */
#include "foundation/input/MobileInputProvider.h"

#include "gameplay/player/PlayerSettings.h"
#include "platform/tasks/Wait.h"

namespace rf {

void MobileInputProvider::SetSettings(PlayerSettings* s) {
    settings = s;
}

Vec2 MobileInputProvider::GetMovement() {
    const IOnScreenStick* const stick = moveJoystick;
    return stick ? stick->Direction() : Vec2();
}

Vec2 MobileInputProvider::GetLookDelta() {
    TouchLookArea* const area = lookArea;
    if (!area) return {};
    const PlayerSettings* const playerSettings = settings;
    const float sensitivity = playerSettings ? playerSettings->MouseSensitivity : 1.0f;
    // A drag of 25 pixels at the default 10 pixels per unit and sensitivity 1 gives 2.5. A second
    // call in the same frame would get zero.
    return area->ConsumeDelta() / pixelsPerUnit * sensitivity;
}

bool MobileInputProvider::IsSprinting() {
    const IOnScreenStick* const stick = moveJoystick;
    return sprintHeld || (stick && stick->RawMagnitude() >= sprintThreshold);
}

void MobileInputProvider::OnEnable() {
    StartCoroutine(ClearPressesAtEachFrameEnd());
}

void MobileInputProvider::OnDisable() {
    StopAllCoroutines();
}

/// At the very end of the frame, so that every reader of the frame, after-updates included, has had its chance.
Task<> MobileInputProvider::ClearPressesAtEachFrameEnd() {
    while (true) {
        co_await Wait::EndOfFrame();
        ClearPresses();
    }
}

void MobileInputProvider::ClearPresses() {
    // The held flags are left out, since they last until their button's release handler runs.
    grabUp = jumpDown = fireDown = firePressed = grabDown = inventoryDown = noclipDown = interactDown = false;
}

}  // namespace rf
