/*
 * Relays the value of the slider on the same object to a label, to listeners and to haptics.
 * Changes that the control itself reports come in through OnControlChanged. SetValue instead
 * writes to the control without notification, then refreshes the label and raises the event
 * itself, so one call does not raise it twice.
 */
#include "ui/widgets/UISlider.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "ui/widgets/HapticFeedback.h"

namespace rf {

// Attaches on first use, so the value methods work even before OnCreated. `_slider` is set before
// RefreshLabel, which dereferences it.
Slider& UISlider::Control() {
    if (!_slider) {
        _slider = Owner().Get<Slider>();
        _slider->OnValueChanged.Subscribe(this, &UISlider::OnControlChanged);
        RefreshLabel();
    }
    return *_slider;
}

// A const call can't subscribe or cache, so until the other overload has run it looks the slider
// up each time.
const Slider& UISlider::Control() const {
    return _slider ? *_slider : *Owner().Get<Slider>();
}

void UISlider::OnCreated() {
    Control();
}

void UISlider::OnDestroy() {
    if (Slider* const slider = _slider) slider->OnValueChanged.UnsubscribeAll(this);
}

float UISlider::Value() const {
    return Control().Value();
}

float UISlider::MinValue() const {
    return Control().MinValue();
}

float UISlider::MaxValue() const {
    return Control().MaxValue();
}

void UISlider::SetMinValue(float value) {
    Control().SetRange(value, Control().MaxValue());
}

void UISlider::SetMaxValue(float value) {
    Control().SetRange(Control().MinValue(), value);
}

std::string UISlider::FormatValue(float value, const std::string& format) {
    int decimals = 2;
    const char kind = format.empty() ? 'F' : static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    // Without readable digits `decimals` stays 2. "P1" shows 0.5 as "50.0%", "D" shows 2.6 as "3",
    // and "F12" is cut to 9 decimals.
    if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
    decimals = std::clamp(decimals, 0, 9);
    if (kind == 'P') return fmt::format("{:.{}f}%", value * 100.0f, decimals);
    if (kind == 'D') return fmt::format("{}", static_cast<long long>(std::lround(value)));
    return fmt::format("{:.{}f}", value, decimals);
}

void UISlider::RefreshLabel() {
    if (Label* const label = _valueLabel) label->SetText(FormatValue(_slider->Value(), _labelFormat));
}

void UISlider::OnPointerDown(PointerEventData&) {
    _isDragging = true;
    // Haptic steps are measured from the value at the press.
    _lastHapticValue = Value();
    HapticFeedback::Play(HapticType::Light);
    OnDragStarted.Raise();
}

void UISlider::OnPointerUp(PointerEventData&) {
    _isDragging = false;
    HapticFeedback::Play(HapticType::Release);
    OnDragEnded.Raise();
}

void UISlider::OnControlChanged(float value) {
    RefreshLabel();
    // With a step of 0.05 and a start at 0.50, 0.53 is silent, while 0.56 plays and becomes the
    // new base.
    if (_isDragging && _hapticStep > 0.0f && std::abs(value - _lastHapticValue) >= _hapticStep) {
        HapticFeedback::Play(HapticType::Select);
        _lastHapticValue = value;
    }
    OnValueChanged.Raise(value);
}

void UISlider::SetValue(float value, bool notify, bool animate) {
    // An earlier animation would otherwise keep writing its own steps over the new value.
    _tween.Kill();
    Slider& control = Control();
    const float target = std::clamp(value, control.MinValue(), control.MaxValue());
    if (animate) {
        const Ref<UISlider> self = this;
        _tween = Tweens::To([self] { return self->Value(); },
                            [self](float step) {
                                // `_slider` can be used directly here, because the Control() call
                                // above has filled it.
                                self->_slider->SetValueWithoutNotify(step);
                                self->RefreshLabel();
                            },
                            target, 0.3f)
                     .SetEase(Ease::OutCubic)
                     .LinkTo(Owner());
    } else {
        control.SetValueWithoutNotify(target);
        RefreshLabel();
    }
    if (notify) OnValueChanged.Raise(target);
}

}  // namespace rf
