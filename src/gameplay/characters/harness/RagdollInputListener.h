#pragma once

#include "gameplay/characters/harness/IInputListener.h"
#include "platform/scene/Component.h"

namespace rf {

class RagdollController;

/// Steers an active ragdoll from the harness: the movement input becomes its move request, and its facing request
/// leads its heading towards the way that the camera looks, a little at a time, since the controller drops any
/// request further than its dead zone from where the body points.
class RagdollInputListener : public Component, public IInputListener {
public:
    Ref<RagdollController> ragdoll;
    Ref<SceneObject> view;     ///< The camera whose heading the ragdoll turns to.
    float leadDegrees = 8.0f;  ///< Below the controller's dead zone of 12 degrees.

    Vec2 MovementAxis() const override { return _movementAxis; }
    void SetMovementAxis(const Vec2& value) override;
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

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    Vec2 _movementAxis{0.0f, 0.0f};
    Vec2 _aimAxis{};
    float _jumpValue = 0.0f, _grabLeftValue = 0.0f, _grabRightValue = 0.0f;
    bool _punchLeftValue = false, _punchRightValue = false;
};

}  // namespace rf
