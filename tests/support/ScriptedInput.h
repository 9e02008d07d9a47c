#pragma once

#include <utility>

#include "foundation/input/IPlayerInputProvider.h"
#include "platform/core/Object.h"

namespace rf {

/// Input as a test sets it. Presses last one frame and, like the on-screen buttons', go to their first reader.
struct ScriptedInput : Object, IPlayerInputProvider {
    Vec2 move, look;
    bool sprint = false, flyUp = false, grabHeld = false;
    bool jump = false, noclip = false, interact = false, grabPressed = false, grabReleased = false;

    static bool Take(bool& flag) { return std::exchange(flag, false); }

    /// What the provider does after the frame's updates: unread presses are gone.
    void EndFrame() { jump = noclip = interact = grabPressed = grabReleased = false; }

    Vec2 GetMovement() override { return move; }
    Vec2 GetLookDelta() override { return look; }
    bool IsJumping() override { return Take(jump); }
    bool IsSprinting() override { return sprint; }
    bool IsFireHeld() override { return false; }
    bool IsFireDown() override { return false; }
    bool IsInteractDown() override { return Take(interact); }
    bool IsGrabPressed() override { return grabPressed; }
    bool IsGrabReleased() override { return grabReleased; }
    bool IsGrabHeld() override { return grabHeld; }
    bool IsNoclipToggleDown() override { return Take(noclip); }
    bool IsFlyUpHeld() override { return flyUp || jump; }
    bool IsFlyDownHeld() override { return false; }
    bool IsInventoryDown() override { return false; }
    bool IsToolGunPrevDown() override { return false; }
    bool IsToolGunNextDown() override { return false; }
    bool IsPhysToolRotateHeld() override { return false; }
    void SetSettings(PlayerSettings*) override {}
};

}  // namespace rf
