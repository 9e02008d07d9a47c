#pragma once

#include "foundation/events/EventBus.h"
#include "platform/canvas/CanvasGroup.h"

namespace rf {

/// The interact button of the touch HUD, shown only while something interactable is under the look ray. The HUD
/// linker wires its press.
class MobileInteractButton : public Component {
public:
    Ref<CanvasGroup> canvasGroup;  ///< Unset: the one on this object.

    void Inject(Container& container) override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHoverChanged(const EventPayload& payload);

    Ref<EventBus> _eventBus;
};

}  // namespace rf
