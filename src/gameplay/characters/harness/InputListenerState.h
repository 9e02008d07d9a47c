/*
 * Stores each input value in a field that its setter writes and its getter returns. Values persist
 * until the next write, so a reader may poll at its own rate, such as on a physics step, and see
 * the latest input.
 */
#pragma once

#include "gameplay/characters/harness/IInputListener.h"
#include "platform/scene/Component.h"

namespace rf {

/// A listener component that keeps what the harness gives it, for its owner to read.
class InputListenerState : public Component, public IInputListener {
public:
    Vec2 MovementAxis() const override { return _movementAxis; }
    // An override that adds a reaction must still store the value, because the getter reads this
    // field.
    void SetMovementAxis(const Vec2& value) override { _movementAxis = value; }
    Vec2 AimAxis() const override { return _aimAxis; }
    void SetAimAxis(const Vec2& value) override { _aimAxis = value; }
    float JumpValue() const override { return _jumpValue; }
    void SetJumpValue(float value) override { _jumpValue = value; }
    float GrabLeftValue() const override { return _grabLeftValue; }
    void SetGrabLeftValue(float value) override { _grabLeftValue = value; }
    float GrabRightValue() const override { return _grabRightValue; }
    void SetGrabRightValue(float value) override { _grabRightValue = value; }
    bool PunchLeftValue() const override { return _punchLeftValue; }
    void SetPunchLeftValue(bool value) override { _punchLeftValue = value; }
    bool PunchRightValue() const override { return _punchRightValue; }
    void SetPunchRightValue(bool value) override { _punchRightValue = value; }

protected:
    // Protected so that derived listeners can read and write the state directly. Everything starts
    // at zero or false, which reads as no input before the first write.
    Vec2 _movementAxis{0.0f, 0.0f};
    Vec2 _aimAxis{};
    float _jumpValue = 0.0f, _grabLeftValue = 0.0f, _grabRightValue = 0.0f;
    bool _punchLeftValue = false, _punchRightValue = false;
};

}  // namespace rf
