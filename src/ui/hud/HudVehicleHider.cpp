/*
 * Switches a HUD group off and on as vehicle events arrive on the bus. Handlers are held only
 * between enable and disable, and enabling needs the bus to be injected already, since a null one
 * is skipped.
 */
#include "ui/hud/HudVehicleHider.h"

#include "foundation/events/GameEvents.h"
#include "platform/injection/Container.h"
#include "platform/scene/SceneObject.h"

namespace rf {

// Alpha alone would leave an invisible group still taking touches, so the three settings change
// together.
void SetHudGroupVisible(CanvasGroup* group, bool visible) {
    if (!group) return;
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->interactable = visible;
    group->blocksRaycasts = visible;
}

void HudVehicleHider::Inject(Container& container) {
    _eventBus = container.TryResolve<EventBus>();
}

void HudVehicleHider::OnCreated() {
    if (!canvasGroup) canvasGroup = Owner().Get<CanvasGroup>();
}

void HudVehicleHider::OnEnable() {
    if (EventBus* const bus = _eventBus) {
        bus->Subscribe(GameEvents::OnVehicleEnter, this, &HudVehicleHider::OnVehicleEnter);
        bus->Subscribe(GameEvents::OnVehicleExit, this, &HudVehicleHider::OnVehicleExit);
    }
}

// Names the same events and methods as OnEnable, so that each subscription is matched by its
// removal.
void HudVehicleHider::OnDisable() {
    if (EventBus* const bus = _eventBus) {
        bus->Unsubscribe(GameEvents::OnVehicleEnter, this, &HudVehicleHider::OnVehicleEnter);
        bus->Unsubscribe(GameEvents::OnVehicleExit, this, &HudVehicleHider::OnVehicleExit);
    }
}

void HudVehicleHider::OnVehicleEnter(const EventPayload&) {
    SetHudGroupVisible(canvasGroup, false);
}

void HudVehicleHider::OnVehicleExit(const EventPayload&) {
    SetHudGroupVisible(canvasGroup, true);
}

}  // namespace rf
