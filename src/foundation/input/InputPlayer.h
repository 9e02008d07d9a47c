#pragma once

#include <cstdint>

#include "foundation/input/IPlayerInputProvider.h"
#include "platform/core/Ref.h"

namespace rf {

/// The game-facing input facade that every player system reads. Without a provider it answers false and zero.
/// The queries forward on every call, except the look delta, which is asked for once a frame.
class InputPlayer {
public:
    void SetProvider(IPlayerInputProvider* source) { provider = source; }
    IPlayerInputProvider* Provider() const { return provider; }
    void SetSettings(PlayerSettings* settings);

    Vec2 GetMovementInput();

    /// The same value for every reader of a frame, so that a provider that accumulates is drained once a frame.
    Vec2 GetMouseDelta();

    bool IsJumpPressed() { return Ask(&IPlayerInputProvider::IsJumping); }
    bool IsSprinting() { return Ask(&IPlayerInputProvider::IsSprinting); }
    bool IsFireHeld() { return Ask(&IPlayerInputProvider::IsFireHeld); }
    bool IsFireDown() { return Ask(&IPlayerInputProvider::IsFireDown); }
    bool IsInteractDown() { return Ask(&IPlayerInputProvider::IsInteractDown); }
    bool IsGrabPressed() { return Ask(&IPlayerInputProvider::IsGrabPressed); }
    bool IsGrabReleased() { return Ask(&IPlayerInputProvider::IsGrabReleased); }
    bool IsGrabHeld() { return Ask(&IPlayerInputProvider::IsGrabHeld); }
    bool IsNoclipToggleDown() { return Ask(&IPlayerInputProvider::IsNoclipToggleDown); }
    bool IsFlyUpHeld() { return Ask(&IPlayerInputProvider::IsFlyUpHeld); }
    bool IsFlyDownHeld() { return Ask(&IPlayerInputProvider::IsFlyDownHeld); }
    bool IsInventoryDown() { return Ask(&IPlayerInputProvider::IsInventoryDown); }
    bool IsToolGunPrevDown() { return Ask(&IPlayerInputProvider::IsToolGunPrevDown); }
    bool IsToolGunNextDown() { return Ask(&IPlayerInputProvider::IsToolGunNextDown); }
    bool IsPhysToolRotateHeld() { return Ask(&IPlayerInputProvider::IsPhysToolRotateHeld); }

private:
    bool Ask(bool (IPlayerInputProvider::*query)()) {
        IPlayerInputProvider* const source = provider;
        return source && (source->*query)();
    }

    Ref<IPlayerInputProvider> provider;
    Vec2 cachedLookDelta;
    int64_t cachedLookFrame = -1;
};

/// The placement preview's narrow view of the input.
class InputBuilding {
public:
    void Init(InputPlayer& player) { _player = &player; }

    bool IsPlaceDown() { return _player && _player->IsFireDown(); }

    /// Reads the fire press again, so a press that an earlier reader took makes it false.
    bool IsPlaceContinuous() { return IsPlaceDown() && _player->IsSprinting(); }

    /// Escape, or the device's back key, whatever the provider.
    static bool IsPlacementCancel();

private:
    InputPlayer* _player = nullptr;
};

}  // namespace rf
