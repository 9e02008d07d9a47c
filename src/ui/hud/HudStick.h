#pragma once

#include "foundation/input/MobileInputProvider.h"
#include "foundation/input/TouchLookArea.h"
#include "platform/canvas/OnScreenStick.h"

namespace rf {

/// Lends the canvas's movement stick to the touch input provider.
class HudStick : public Component, public IOnScreenStick {
public:
    Ref<OnScreenStick> stick;

    Vec2 Direction() const override {
        const OnScreenStick* const own = stick;
        return own ? own->Direction() : Vec2(0.0f);
    }
    float RawMagnitude() const override {
        const OnScreenStick* const own = stick;
        return own ? own->RawMagnitude() : 0.0f;
    }
};

/// Keeps the look area's screen zone on its rectangle, whatever the screen's size.
class HudLookZone : public Component {
public:
    Ref<TouchLookArea> lookArea;

    void OnUpdate() override;
};

}  // namespace rf
