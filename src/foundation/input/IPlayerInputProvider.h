#pragma once

#include "platform/math/Vector.h"

namespace rf {

class PlayerSettings;

/// A source of player input. A provider may answer the pressed-this-frame queries by consuming the press, so that
/// only the first reader of a frame sees it.
class IPlayerInputProvider {
public:
    virtual ~IPlayerInputProvider() = default;

    /// x strafe, y forward, each in -1..1.
    virtual Vec2 GetMovement() = 0;

    /// This frame's look rotation, already scaled by the look sensitivity.
    virtual Vec2 GetLookDelta() = 0;

    virtual bool IsJumping() = 0;
    virtual bool IsSprinting() = 0;
    virtual bool IsFireHeld() = 0;
    virtual bool IsFireDown() = 0;
    virtual bool IsInteractDown() = 0;
    virtual bool IsGrabPressed() = 0;
    virtual bool IsGrabReleased() = 0;
    virtual bool IsGrabHeld() = 0;
    virtual bool IsNoclipToggleDown() = 0;
    virtual bool IsFlyUpHeld() = 0;
    virtual bool IsFlyDownHeld() = 0;
    virtual bool IsInventoryDown() = 0;
    virtual bool IsToolGunPrevDown() = 0;
    virtual bool IsToolGunNextDown() = 0;
    virtual bool IsPhysToolRotateHeld() = 0;

    /// The player's settings, whose MouseSensitivity scales the look. May be null.
    virtual void SetSettings(PlayerSettings* settings) = 0;
};

}  // namespace rf
