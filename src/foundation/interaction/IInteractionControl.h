#pragma once

namespace rf {

class IInteractable;

/// What a vehicle asks of the interaction service while it is driven: no look-ray targets, and the interact press
/// for itself alone.
class IInteractionControl {
public:
    virtual ~IInteractionControl() = default;

    /// With false, a hovered interactable is dropped and the look ray finds nothing until it is true again.
    virtual void SetCanInteract(bool value) = 0;

    /// The context takes every interact press, before the hovered target and even while interaction is blocked.
    virtual void SetContext(IInteractable* interactable) = 0;

    /// Only when it is the context.
    virtual void ClearContext(IInteractable* interactable) = 0;
};

}  // namespace rf
