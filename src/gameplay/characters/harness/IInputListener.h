/*
 * Defines the boundary between the input manager, which writes values, and the listeners that keep
 * or forward them. Jumps and grabs stay floats while punches are plain flags, so the writer must
 * turn a punch's float into a bool first.
 */
#pragma once

#include "platform/math/Vector.h"

namespace rf {

/// Where a character controller takes the harness's input.
class IInputListener {
public:
    virtual ~IInputListener() = default;

    virtual Vec2 MovementAxis() const = 0;
    virtual void SetMovementAxis(const Vec2& value) = 0;
    virtual Vec2 AimAxis() const = 0;
    virtual void SetAimAxis(const Vec2& value) = 0;
    virtual float JumpValue() const = 0;
    virtual void SetJumpValue(float value) = 0;
    virtual float GrabLeftValue() const = 0;
    virtual void SetGrabLeftValue(float value) = 0;
    virtual float GrabRightValue() const = 0;
    virtual void SetGrabRightValue(float value) = 0;
    virtual bool PunchLeftValue() const = 0;
    virtual void SetPunchLeftValue(bool value) = 0;
    virtual bool PunchRightValue() const = 0;
    virtual void SetPunchRightValue(bool value) = 0;
};

}  // namespace rf
