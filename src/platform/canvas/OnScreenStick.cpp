/*
 * Turns one finger's position into a direction and moves the handle to match. The first press
 * claims the stick, and other pointers are ignored until that finger lifts or the component is
 * disabled.
 */
#include "platform/canvas/OnScreenStick.h"

#include "platform/scene/SceneObject.h"

namespace rf {

void OnScreenStick::OnPointerDown(PointerEventData& event) {
    if (_finger) return;
    _finger = event.pointerId;
    Follow(event.position);
}

void OnScreenStick::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void OnScreenStick::OnDrag(PointerEventData& event) {
    if (_finger == event.pointerId) Follow(event.position);
}

void OnScreenStick::OnPointerUp(PointerEventData& event) {
    if (_finger == event.pointerId) Release();
}

void OnScreenStick::OnDisable() {
    Release();
}

void OnScreenStick::Follow(const Vec2& screen) {
    const RectTransform& background = *Owner().Get<RectTransform>();
    const Rect area = background.LocalRect();
    // The floor avoids dividing by zero when the rectangle is empty.
    const Vec2 radius = glm::max(area.Size() * 0.5f, Vec2(1e-3f));
    Vec2 raw = (background.ScreenToLocal(screen) - area.Center()) / radius;
    if (axes == Axes::Horizontal) raw.y = 0.0f;
    if (axes == Axes::Vertical) raw.x = 0.0f;
    _rawMagnitude = Length(raw);
    if (_rawMagnitude <= deadZone) {
        _direction = {};
    } else {
        // Only lengths above 1 are scaled back: (1.2, 1.6) becomes (0.6, 0.8). Shorter ones stay
        // as they are, so with a dead zone of 0.2 the output starts just above 0.2.
        _direction = _rawMagnitude > 1.0f ? raw / _rawMagnitude : raw;
    }
    if (RectTransform* knob = handle) knob->SetAnchoredPosition(_direction * radius * handleRange);
}

void OnScreenStick::Release() {
    _finger.reset();
    _direction = {};
    _rawMagnitude = 0.0f;
    if (RectTransform* knob = handle) knob->SetAnchoredPosition({});
}

}  // namespace rf
