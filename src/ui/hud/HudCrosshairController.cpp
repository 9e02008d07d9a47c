/*
 * Keeps at most one of the listed crosshairs active, following the tool events on the bus. A
 * selection with an item shows the crosshair of the item's type; a selection without one, a
 * deselection and the start hide them all. The objects' active states are the only record of what
 * is shown.
 */
#include "ui/hud/HudCrosshairController.h"

#include "foundation/events/GameEvents.h"
#include "platform/injection/Container.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void HudCrosshairController::Inject(Container& container) {
    _eventBus = container.TryResolve<EventBus>();
}

void HudCrosshairController::OnToolSelected(const EventPayload& payload) {
    const ToolEventData* const data = PayloadAs<ToolEventData>(payload);
    if (!data || !data->item) {
        HideAll();
        return;
    }
    ShowFor(data->item->crosshairType);
}

void HudCrosshairController::OnEnable() {
    if (EventBus* const bus = _eventBus) {
        bus->Subscribe(GameEvents::OnToolSelected, this, &HudCrosshairController::OnToolSelected);
        bus->Subscribe(GameEvents::OnToolDeselected, this, &HudCrosshairController::OnToolDeselected);
    }
}

void HudCrosshairController::OnDisable() {
    if (EventBus* const bus = _eventBus) {
        bus->Unsubscribe(GameEvents::OnToolSelected, this, &HudCrosshairController::OnToolSelected);
        bus->Unsubscribe(GameEvents::OnToolDeselected, this, &HudCrosshairController::OnToolDeselected);
    }
}

void HudCrosshairController::OnStart() {
    HideAll();
}

void HudCrosshairController::HideAll() {
    for (const CrosshairEntry& entry : crosshairs) {
        if (SceneObject* const object = entry.crosshair) object->SetActive(false);
    }
}

void HudCrosshairController::ShowFor(CrosshairType type) {
    // Chooses first and switches afterwards, since the exact match may come after the fallback in
    // the list.
    SceneObject* exact = nullptr;
    SceneObject* fallback = nullptr;
    for (const CrosshairEntry& entry : crosshairs) {
        SceneObject* const object = entry.crosshair;
        if (!object) continue;
        if (entry.type == type) exact = object;
        // The type of value 0 is the fallback. With entries for types 0 and 1, asking for type 2
        // leaves exact null and shows the entry of type 0.
        if (entry.type == CrosshairType{0}) fallback = object;
    }
    SceneObject* const shown = exact ? exact : fallback;
    for (const CrosshairEntry& entry : crosshairs) {
        // With nothing found, shown is null and matches no object, so all are hidden.
        if (SceneObject* const object = entry.crosshair) object->SetActive(object == shown);
    }
}

}  // namespace rf
