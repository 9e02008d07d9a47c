#pragma once

#include <utility>

#include "foundation/input/IPlayerInputProvider.h"
#include "foundation/input/TouchLookArea.h"
#include "platform/tasks/Task.h"

namespace rf {

/// What the provider reads of the on-screen movement stick, which the HUD supplies.
class IOnScreenStick {
public:
    virtual ~IOnScreenStick() = default;

    /// Zero inside the dead zone; each component in -1..1.
    virtual Vec2 Direction() const = 0;

    /// The finger's distance from the centre in radii of the stick, before dead zone and clamping; 0 when lifted.
    virtual float RawMagnitude() const = 0;
};

/// The input source that the game runs on: the on-screen stick, finger drags over the look area, and handlers that
/// the HUD's buttons call. A press lives until the end of its frame, and the consuming queries give it to their
/// first reader only. A button pressed in a frame is held for the whole of it, also when it is let go again.
class MobileInputProvider : public Component, public IPlayerInputProvider {
public:
    Ref<IOnScreenStick> moveJoystick;
    Ref<TouchLookArea> lookArea;
    float pixelsPerUnit = 10.0f;

    /// Raw stick magnitude from which movement counts as sprint; past 1 the finger has left the stick's rim.
    float sprintThreshold = 1.4f;

    Vec2 GetMovement() override;
    Vec2 GetLookDelta() override;
    bool IsJumping() override { return Take(jumpDown); }
    bool IsSprinting() override;
    bool IsFireHeld() override { return fireHeld || firePressed; }
    bool IsFireDown() override { return Take(fireDown); }
    bool IsInteractDown() override { return Take(interactDown); }
    bool IsGrabPressed() override { return grabDown; }
    bool IsGrabReleased() override { return grabUp; }
    bool IsGrabHeld() override { return grabHeld || grabDown; }
    bool IsNoclipToggleDown() override { return Take(noclipDown); }
    bool IsFlyUpHeld() override { return jumpDown; }
    bool IsFlyDownHeld() override { return false; }
    bool IsInventoryDown() override { return Take(inventoryDown); }
    bool IsToolGunPrevDown() override { return false; }
    bool IsToolGunNextDown() override { return false; }
    bool IsPhysToolRotateHeld() override { return false; }
    void SetSettings(PlayerSettings* s) override;

    // Called by the HUD's controls.
    void OnJumpDown() { jumpDown = true; }
    void OnSprintDown() { sprintHeld = true; }
    void OnSprintUp() { sprintHeld = false; }
    void OnFireDown() { fireHeld = fireDown = firePressed = true; }
    void OnFireUp() { fireHeld = false; }
    void OnGrabDown() { grabDown = grabHeld = true; }
    void OnGrabUp() {
        grabUp = true;
        grabHeld = false;
    }
    void OnInventoryDown() { inventoryDown = true; }
    void OnNoclipDown() { noclipDown = true; }
    void OnInteractDown() { interactDown = true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Take(bool& press) { return std::exchange(press, false); }
    void ClearPresses();
    Task<> ClearPressesAtEachFrameEnd();

    Ref<PlayerSettings> settings;
    bool jumpDown = false;
    bool sprintHeld = false;
    bool fireHeld = false;
    bool fireDown = false;
    bool firePressed = false;  ///< Unlike fireDown, not taken by its reader.
    bool grabDown = false;
    bool grabUp = false;
    bool grabHeld = false;
    bool inventoryDown = false;
    bool noclipDown = false;
    bool interactDown = false;
};

}  // namespace rf
