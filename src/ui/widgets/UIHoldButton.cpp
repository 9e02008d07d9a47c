/*
 * Takes a press through two timed stages, a grace delay and then the fill. OnPointerDown starts
 * the first, OnUpdate moves from one to the next, and the hold ends either there or in
 * OnPointerUp. Both stages count in `_elapsed`, which starts again from zero between them.
 */
#include "ui/widgets/UIHoldButton.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/HapticFeedback.h"

namespace rf {

void UIHoldButton::OnCreated() {
    ShowFill(false, 0.0f);
}

void UIHoldButton::ShowFill(bool shown, float amount) {
    Image* const fill = _fillIndicator;
    if (!fill) return;
    fill->SetFillAmount(amount);
    fill->Owner().SetActive(shown);
}

void UIHoldButton::OnPointerDown(PointerEventData&) {
    if (!_interactable) return;
    HapticFeedback::Play(HapticType::Light);
    _pressing = true;
    _holding = false;
    _elapsed = 0.0f;
}

void UIHoldButton::OnUpdate() {
    if (!_pressing) return;
    _elapsed += Time::Delta();
    if (!_holding) {
        // By default the fill starts after 0.15 s and needs a further 1 s, about 1.15 s from the
        // press.
        if (_elapsed >= _holdDelay) BeginFill();
        return;
    }
    const float progress = _holdDuration > 0.0f ? _elapsed / _holdDuration : 1.0f;
    if (Image* const fill = _fillIndicator) fill->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
    if (_elapsed >= _holdDuration) Complete();
}

void UIHoldButton::BeginFill() {
    _holding = true;
    _elapsed = 0.0f;
    ShowFill(true, 0.0f);
    HapticFeedback::PlayAnimated(&HapticFeedback::CurveHoldLow, &HapticFeedback::CurveHoldHigh, _holdDuration);
}

void UIHoldButton::Complete() {
    // Reset before the event, so listeners see IsPressing as false and later updates can't
    // complete the same hold again.
    Cancel();
    HapticFeedback::Play(HapticType::Heavy);
    OnHoldComplete.Raise();
}

void UIHoldButton::OnPointerUp(PointerEventData&) {
    if (!_pressing) return;
    if (!_holding) {
        Cancel();
        return;
    }
    // Read before Cancel, which zeroes `_elapsed`.
    const bool reached = _elapsed >= _holdDuration;
    Cancel();
    if (reached) return;
    HapticFeedback::Play(HapticType::Release);
    OnHoldCancelled.Raise();
}

void UIHoldButton::Cancel() {
    HapticFeedback::Stop();
    _pressing = false;
    _holding = false;
    _elapsed = 0.0f;
    ShowFill(false, 0.0f);
}

}  // namespace rf
