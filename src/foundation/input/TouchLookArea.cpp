#include "foundation/input/TouchLookArea.h"

#include <utility>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace rf {

void TouchLookArea::OnUpdate() {
    Accumulate();
}

Vec2 TouchLookArea::ConsumeDelta() {
    Accumulate();
    return std::exchange(_accumulated, {});
}

void TouchLookArea::Accumulate() {
    if (std::exchange(_accumulatedFrame, Time::FrameCount()) == Time::FrameCount()) return;
    // Fingers that began, stand still or ended add nothing; one that slides in from the stick counts once inside.
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Moved && zone.Contains(touch.position)) _accumulated += touch.delta;
    }
}

}  // namespace rf
