#pragma once

#include <string>

#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/PointerEvents.h"

namespace rf {

/// An on and off switch: a knob that slides along x, track and knob colours, a caption, and a hover scale. Its
/// animations run on scaled time.
class UIToggle : public Component,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    using Requires = RequiredComponents<RectTransform>;

    Ref<Image> _background;
    Ref<RectTransform> _knob;
    Ref<Label> _label;
    float _knobOffset = 14.0f;
    Color _bgOff{0.15f, 0.15f, 0.15f, 1.0f};
    Color _bgOn{0.88f, 0.68f, 0.08f, 1.0f};
    Color _knobOff{0.45f, 0.45f, 0.45f, 1.0f};
    Color _knobOn{0.55f, 0.4f, 0.04f, 1.0f};
    std::string _textOff = "OFF";
    std::string _textOn = "ON";
    float _animDuration = 0.2f;
    float _hoverScale = 1.05f;
    bool _defaultValue = false;

    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { SetValue(on, true, false); }

    /// False ignores clicks and hovering in.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void SetValue(bool value, bool notify, bool instant);

    void OnPointerClick(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

protected:
    void OnCreated() override;

private:
    bool _isOn = false;
    bool _interactable = true;
    Ref<Image> _knobImage;
};

}  // namespace rf
