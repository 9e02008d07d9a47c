#pragma once

#include "platform/scene/Component.h"

namespace rf {

/// A camera that flies where the keys point it: WASD, E up, Q down, Shift fast, Ctrl slow, the wheel sets the
/// speed, and the mouse looks while the right button is held (or always, with the cursor locked).
class KerfFreeCam : public Component {
public:
    float moveSpeed = 6;
    float slowSpeed = 2;
    float fastSpeed = 18;
    float scrollSpeedStep = 1;
    float minMoveSpeed = 0.5f;
    float maxMoveSpeed = 100;
    bool holdRightMouseToLook = true;
    float lookSensitivity = 2;
    float maxPitch = 89;
    bool lockCursorOnStart = true;
    float _yaw = 0;
    float _pitch = 0;

    /// Locks and hides the cursor, or frees and shows it.
    static void LockCursor(bool locked);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Look();
    void Move();
    void SpeedScroll();
    void CursorKeys();
};

/// The samples' debug keys: T slow motion, G pause, R full screen and reload.
class DebugTools : public Component {
public:
    float timeSlow = 0.05f;

    void OnUpdate() override;
};

}  // namespace rf
