#pragma once

#include <string>

#include "platform/canvas/Label.h"
#include "platform/canvas/Slider.h"
#include "platform/tween/Tween.h"

namespace rf {

/// The platform's Slider with a value label, drag events and step haptics. Its value animations run on scaled time.
class UISlider : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    using Requires = RequiredComponents<Slider>;

    Ref<Label> _valueLabel;
    std::string _labelFormat = "F1";  ///< "F" or "N" and the decimals, or "P" and the decimals for a percentage.
    float _hapticStep = 0.05f;        ///< Value change between drag haptics; 0 turns them off.

    /// On every change of the control that notifies, and on a SetValue that asks for it.
    Event<float> OnValueChanged;
    Event<> OnDragStarted;
    Event<> OnDragEnded;

    float Value() const;
    float MinValue() const;
    float MaxValue() const;
    void SetMinValue(float value);
    void SetMaxValue(float value);

    /// Clamped to the range. Notification carries the target at once, before an animation ends.
    void SetValue(float value, bool notify, bool animate);

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    /// How the label shows a value under a numeric format.
    static std::string FormatValue(float value, const std::string& format);

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    /// The first use hears the control's changes from then on.
    Slider& Control();
    const Slider& Control() const;
    void OnControlChanged(float value);
    void RefreshLabel();

    bool _isDragging = false;
    float _lastHapticValue = 0.0f;
    Ref<Slider> _slider;
    Tween _tween;
};

}  // namespace rf
