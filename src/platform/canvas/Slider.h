#pragma once

#include "platform/canvas/Selectable.h"

namespace rf {

/// A value between two ends, set by pressing and dragging along the control. It moves its fill and handle by
/// their anchors, inside their parents' rectangles.
class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;

    /// Raised with the new value when it changes, except through SetValueWithoutNotify.
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);

    /// Where the value lies between the ends, in [0, 1].
    float NormalizedValue() const;
    void SetNormalizedValue(float share);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    void OnCreated() override;
    void Set(float value, bool notify);
    float Constrained(float value) const;
    void ShowValue();
    void FollowPointer(const PointerEventData& event);
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
};

}  // namespace rf
