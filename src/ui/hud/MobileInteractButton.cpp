/*
 * Shows or hides a button's group as hover events arrive on the bus. Each enable starts from
 * hidden, so an earlier hover does not carry over.
 */
#include "ui/hud/MobileInteractButton.h"

#include "foundation/events/GameEvents.h"
#include "platform/injection/Container.h"
#include "platform/scene/SceneObject.h"
#include "ui/hud/HudVehicleHider.h"

namespace rf {

void MobileInteractButton::Inject(Container& container) {
    _eventBus = container.TryResolve<EventBus>();
}

void MobileInteractButton::OnCreated() {
    if (!canvasGroup) canvasGroup = Owner().Get<CanvasGroup>();
}

void MobileInteractButton::OnEnable() {
    if (EventBus* const bus = _eventBus) {
        bus->Subscribe(GameEvents::OnInteractableHoverChanged, this, &MobileInteractButton::OnHoverChanged);
    }
    // Outside the bus check, so the button starts hidden even when no bus was resolved.
    SetHudGroupVisible(canvasGroup, false);
}

void MobileInteractButton::OnDisable() {
    if (EventBus* const bus = _eventBus) {
        bus->Unsubscribe(GameEvents::OnInteractableHoverChanged, this, &MobileInteractButton::OnHoverChanged);
    }
}

void MobileInteractButton::OnHoverChanged(const EventPayload& payload) {
    const InteractableHoverData* const hover = PayloadAs<InteractableHoverData>(payload);
    // A null hover is tested before its flag is read, and hides the button just as IsHovered being
    // false does.
    SetHudGroupVisible(canvasGroup, hover && hover->IsHovered);
}

}  // namespace rf
