#pragma once

#include "foundation/input/IPlayerInputProvider.h"
#include "platform/core/Ref.h"
#include "platform/input/Keys.h"

namespace rf {

/// The keyboard-and-mouse source. It polls the devices and keeps no flags, so every reader of a frame sees its presses.
class KeyboardMouseInputProvider : public Object, public IPlayerInputProvider {
public:
    KeyboardMouseInputProvider(Key toolGunPrevKey, Key toolGunNextKey, Key physToolRotateKey)
        : toolGunPrevKey(toolGunPrevKey), toolGunNextKey(toolGunNextKey), physToolRotateKey(physToolRotateKey) {}

    Vec2 GetMovement() override;

    /// Scaled by the settings' sensitivity, or by 2 without settings.
    Vec2 GetLookDelta() override;
    bool IsJumping() override;
    bool IsSprinting() override;
    bool IsFireHeld() override;
    bool IsFireDown() override;
    bool IsInteractDown() override;
    bool IsGrabPressed() override;
    bool IsGrabReleased() override;
    bool IsGrabHeld() override;
    bool IsNoclipToggleDown() override;
    bool IsFlyUpHeld() override;
    bool IsFlyDownHeld() override;
    bool IsInventoryDown() override;
    bool IsToolGunPrevDown() override;
    bool IsToolGunNextDown() override;
    bool IsPhysToolRotateHeld() override;
    void SetSettings(PlayerSettings* s) override;

private:
    Key toolGunPrevKey;
    Key toolGunNextKey;
    Key physToolRotateKey;
    Ref<PlayerSettings> settings;
};

}  // namespace rf
