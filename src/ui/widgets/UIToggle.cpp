/*
 * Shows a boolean as a switch. Creation, clicks and code all go through SetValue, which stores the
 * value and then either writes the look at once or tweens to it, skipping parts that are not
 * assigned. The hover scale works apart from this, on the toggle's own object.
 */
#include "ui/widgets/UIToggle.h"

#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/HapticFeedback.h"

namespace rf {

void UIToggle::OnCreated() {
    // Must come before SetValue, which would otherwise leave the knob without its starting colour.
    if (RectTransform* const knob = _knob) _knobImage = knob->Owner().Get<Image>();
    SetValue(_defaultValue, false, true);
}

void UIToggle::SetValue(bool value, bool notify, bool instant) {
    _isOn = value;
    // The offset counts from the centre: 14 puts the knob at 14 when on and -14 when off, a travel
    // of 28.
    const float knobX = value ? _knobOffset : -_knobOffset;
    const Color track = value ? _bgOn : _bgOff;
    const Color knobColour = value ? _knobOn : _knobOff;
    if (Label* const label = _label) label->SetText(value ? _textOn : _textOff);

    RectTransform* const knob = _knob;
    Image* const background = _background;
    Image* const knobImage = _knobImage;
    if (instant) {
        if (knob) knob->SetAnchoredPosition({knobX, 0.0f});
        if (background) background->SetColour(track);
        if (knobImage) knobImage->SetColour(knobColour);
    } else {
        HapticFeedback::Play(value ? HapticType::Medium : HapticType::Light);
        if (knob) {
            Tweens::Kill(knob->Owner());
            Tweens::MoveX(*knob, knobX, _animDuration).SetEase(Ease::OutCubic).LinkTo(knob->Owner());
        }
        if (background) {
            Tweens::Kill(*background);
            Tweens::Colour(*background, track, _animDuration).LinkTo(background->Owner());
        }
        if (knobImage) {
            Tweens::Kill(*knobImage);
            Tweens::Colour(*knobImage, knobColour, _animDuration).LinkTo(knobImage->Owner());
        }
    }
    // Raised even when the value did not change, and as the animation starts rather than when it
    // ends.
    if (notify) OnValueChanged.Raise(_isOn);
}

void UIToggle::OnPointerClick(PointerEventData&) {
    if (_interactable) SetValue(!_isOn, true, false);
}

void UIToggle::OnPointerEnter(PointerEventData&) {
    if (!_interactable) return;
    Tweens::Kill(Owner());
    Tweens::Scale(Owner(), _hoverScale, 0.1f).SetEase(Ease::OutQuad).LinkTo(Owner());
}

void UIToggle::OnPointerExit(PointerEventData&) {
    // Interactable is not checked here, so a toggle disabled under the pointer still returns to
    // its normal scale.
    Tweens::Kill(Owner());
    Tweens::Scale(Owner(), 1.0f, 0.12f).SetEase(Ease::OutQuad).LinkTo(Owner());
}

}  // namespace rf
