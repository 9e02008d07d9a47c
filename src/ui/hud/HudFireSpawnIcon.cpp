/*
 * Swaps the fire button between two icons on each placement preview event. SetSpawnMode sets both
 * together, so one shows while the other hides.
 */
#include "ui/hud/HudFireSpawnIcon.h"

#include "foundation/events/GameEvents.h"
#include "platform/injection/Container.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void HudFireSpawnIcon::Inject(Container& container) {
    _eventBus = container.TryResolve<EventBus>();
}

void HudFireSpawnIcon::OnEnable() {
    if (EventBus* const bus = _eventBus) {
        bus->Subscribe(GameEvents::OnPlacementPreviewChanged, this, &HudFireSpawnIcon::OnPlacementPreviewChanged);
    }
    // Changes made while this was disabled were not heard, so it starts again from the shoot icon.
    // A payload that is no bool has the same effect.
    SetSpawnMode(false);
}

void HudFireSpawnIcon::OnDisable() {
    if (EventBus* const bus = _eventBus) {
        bus->Unsubscribe(GameEvents::OnPlacementPreviewChanged, this, &HudFireSpawnIcon::OnPlacementPreviewChanged);
    }
}

void HudFireSpawnIcon::OnPlacementPreviewChanged(const EventPayload& payload) {
    const bool* const shown = PayloadAs<bool>(payload);
    SetSpawnMode(shown && *shown);
}

void HudFireSpawnIcon::SetSpawnMode(bool spawning) {
    if (SceneObject* const icon = shootIcon) icon->SetActive(!spawning);
    if (SceneObject* const icon = spawnIcon) icon->SetActive(spawning);
}

}  // namespace rf
