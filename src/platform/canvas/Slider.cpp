/*
 * Holds a number between two ends and shows it by moving the anchors of a fill and a handle.
 * Presses and drags become a share of the track, which SetNormalizedValue turns into a value; all
 * changes of value then pass through Set, which constrains, stores, shows and reports them in that
 * order.
 */
#include "platform/canvas/Slider.h"

#include "platform/scene/SceneObject.h"

namespace rf {

void Slider::OnCreated() {
    Selectable::OnCreated();
    ShowValue();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    Set(_value, true);
}

float Slider::Constrained(float value) const {
    // The ends may be given in either order, so they are sorted for the clamp.
    value = Clamp(value, std::min(_min, _max), std::max(_min, _max));
    return wholeNumbers ? Round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Constrained(value);
    // With whole numbers, a drag from 3.1 to 3.4 stays at 3 and raises nothing.
    if (value == _value) return;
    _value = value;
    ShowValue();
    if (notify) OnValueChanged.Raise(_value);
}

float Slider::NormalizedValue() const {
    // Equal ends leave no span to divide by.
    return _min == _max ? 0.0f : InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float share) {
    SetValue(LerpUnclamped(_min, _max, Clamp01(share)));
}

void Slider::ShowValue() {
    const int axis = Axis();
    const float share = Reversed() ? 1.0f - NormalizedValue() : NormalizedValue();
    if (RectTransform* fill = fillRect) {
        Vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // The fill grows from the end where the value starts: at a share of 0.3 it spans 0 to 0.3,
        // or 0.7 to 1 when reversed. Anchors on the other axis are kept.
        min[axis] = Reversed() ? share : 0.0f;
        max[axis] = Reversed() ? 1.0f : share;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect) {
        Vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = share;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const PointerEventData& event) {
    // The handle and the fill move within their parents, which are often inset from the control's own rectangle.
    const RectTransform* track = handleRect ? handleRect->ParentRect() : fillRect ? fillRect->ParentRect() : &Frame();
    if (!track) track = &Frame();
    const Rect area = track->LocalRect();
    const int axis = Axis();
    // A track of no length would mean dividing by zero.
    if (area.Size()[axis] <= 0.0f) return;
    // On a track from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75. Beyond the ends the
    // share leaves 0 to 1, and SetNormalizedValue clamps it.
    const float share = (track->ScreenToLocal(event.position)[axis] - area.min[axis]) / area.Size()[axis];
    SetNormalizedValue(Reversed() ? 1.0f - share : share);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) FollowPointer(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    // A slider answers the finger at once, instead of waiting for the drag threshold.
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) FollowPointer(event);
}

}  // namespace rf
