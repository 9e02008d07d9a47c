/*
 * Owns the input actions and refers to the one listener that receives their values. Events push
 * values to that listener, whereas the aim can also be polled directly, with no listener needed.
 */
#pragma once

#include <memory>

#include "foundation/composition/SingletonObject.h"
#include "gameplay/characters/harness/IInputListener.h"
#include "gameplay/characters/harness/InputActions.h"

namespace rf {

/// Writes each harness action's value into the one registered listener, on every change and release.
class InputManager : public SingletonObject<InputManager> {
public:
    std::unique_ptr<InputActions> inputActions;
    // Assigning it directly is equivalent to registering, and the latest assignment replaces the
    // earlier one.
    Ref<IInputListener> currentListener;

    void RegisterListener(IInputListener* inputListener) { currentListener = inputListener; }
    void EnableController() {
        if (inputActions) inputActions->Enable();
    }
    void DisableController() {
        if (inputActions) inputActions->Disable();
    }
    Vec2 AimValue() const {
        // Both tests are needed: after disposal the wrapper remains without its asset, and the
        // action accessor would throw.
        return inputActions && inputActions->asset ? inputActions->Player().HorizontalLook().ReadVector2() : Vec2{};
    }

    void Move(const Vec2& axis);
    void Aim(const Vec2& axis);
    void Jump(float value);
    void GrabLeft(float value);
    void GrabRight(float value);
    void PunchLeftPressed(float value);
    void PunchRightPressed(float value);

    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    template <class Write>
    void WithListener(Write write) {
        // With no listener the value is dropped, not queued for the next one.
        if (IInputListener* const listener = currentListener) write(*listener);
    }
};

}  // namespace rf
