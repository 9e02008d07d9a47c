#pragma once

#include "platform/canvas/Image.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/core/Event.h"

namespace rf {

/// A control that acts only when held: after a short grace delay a fill runs for the hold duration, and a full hold
/// raises OnHoldComplete. Releasing during the fill cancels; a tap does nothing. Runs on scaled time.
class UIHoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    using Requires = RequiredComponents<RectTransform>;

    float _holdDuration = 1.0f;
    float _holdDelay = 0.15f;
    bool _interactable = true;
    Ref<Image> _fillIndicator;  ///< Its fill amount shows the progress; shown only while filling.

    Event<> OnHoldComplete;
    Event<> OnHoldCancelled;

    float HoldDuration() const { return _holdDuration; }
    void SetHoldDuration(float seconds) { _holdDuration = seconds; }
    float HoldDelay() const { return _holdDelay; }
    void SetHoldDelay(float seconds) { _holdDelay = seconds; }

    /// A plain flag: clearing it lets a press under way run to its end.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    bool IsPressing() const { return _pressing; }
    bool IsHolding() const { return _holding; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void BeginFill();
    void Complete();

    /// Ends the press, quietly.
    void Cancel();
    void ShowFill(bool shown, float amount);

    bool _pressing = false;
    bool _holding = false;
    float _elapsed = 0.0f;
};

}  // namespace rf
