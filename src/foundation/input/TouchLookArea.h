#pragma once

#include <cstdint>

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace rf {

/// The transparent panel over the look zone: adds up the motion of the fingers that move inside it.
class TouchLookArea : public Component {
public:
    /// Where the panel lies on the screen, in pixels from the bottom left. The HUD's layout keeps it current.
    Rect zone;

    /// The motion in pixels since the last call, which empties it.
    Vec2 ConsumeDelta();

    void OnUpdate() override;

private:
    /// Adds this frame's motion once, whether a reader or the update comes first, so that look lags no frame.
    void Accumulate();

    Vec2 _accumulated;
    int64_t _accumulatedFrame = -1;
};

}  // namespace rf
