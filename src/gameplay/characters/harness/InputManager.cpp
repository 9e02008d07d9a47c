/*
 * Turns action events into writes on the current listener. Creation builds the actions, subscribes
 * a handler for each and enables them; updates then poll the devices, and destruction disposes of
 * the asset. Each handler reads the value from the event's context and passes it to a method that
 * looks up the listener at that moment, so the listener can be changed without subscribing again.
 */
#include "gameplay/characters/harness/InputManager.h"

namespace rf {

void InputManager::OnCreated() {
    inputActions = std::make_unique<InputActions>();
    const InputActions::PlayerActions player = inputActions->Player();
    // Subscribes one handler to both events. Without the cancel event a listener would keep the
    // last pressed value after a release.
    const auto both = [this](InputAction& action, auto handle) {
        action.performed.Subscribe(this, handle);
        action.canceled.Subscribe(this, handle);
    };
    both(player.Movement(), [this](const InputActionContext& context) { Move(context.ReadVector2()); });
    both(player.Jump(), [this](const InputActionContext& context) { Jump(context.ReadFloat()); });
    both(player.GrabLeft(), [this](const InputActionContext& context) { GrabLeft(context.ReadFloat()); });
    both(player.GrabRight(), [this](const InputActionContext& context) { GrabRight(context.ReadFloat()); });
    both(player.PunchLeft(), [this](const InputActionContext& context) { PunchLeftPressed(context.ReadFloat()); });
    both(player.PunchRight(), [this](const InputActionContext& context) { PunchRightPressed(context.ReadFloat()); });
    both(player.HorizontalLook(), [this](const InputActionContext& context) { Aim(context.ReadVector2()); });
    // Enabled last, once every handler is in place.
    inputActions->Enable();
}

void InputManager::OnUpdate() {
    if (inputActions) inputActions->Update();
}

void InputManager::OnDestroy() {
    // Disposal destroys the asset but leaves the wrapper itself, so later code must test the asset
    // as well.
    if (inputActions) inputActions->Dispose();
}

void InputManager::Move(const Vec2& axis) {
    WithListener([&](IInputListener& listener) { listener.SetMovementAxis(axis); });
}
void InputManager::Aim(const Vec2& axis) {
    WithListener([&](IInputListener& listener) { listener.SetAimAxis(axis); });
}
void InputManager::Jump(float value) {
    WithListener([&](IInputListener& listener) { listener.SetJumpValue(value); });
}
void InputManager::GrabLeft(float value) {
    WithListener([&](IInputListener& listener) { listener.SetGrabLeftValue(value); });
}
void InputManager::GrabRight(float value) {
    WithListener([&](IInputListener& listener) { listener.SetGrabRightValue(value); });
}
void InputManager::PunchLeftPressed(float value) {
    // Reduces the float to a flag: 1.0 gives true, while exactly 0.5 gives false.
    WithListener([&](IInputListener& listener) { listener.SetPunchLeftValue(value > 0.5f); });
}
void InputManager::PunchRightPressed(float value) {
    WithListener([&](IInputListener& listener) { listener.SetPunchRightValue(value > 0.5f); });
}

}  // namespace rf
