#pragma once

#include "foundation/events/EventBus.h"
#include "platform/canvas/CanvasGroup.h"

namespace rf {

/// Shows a group and lets it take touches, or hides it and lets them through.
void SetHudGroupVisible(CanvasGroup* group, bool visible);

/// Hides a HUD group while the player drives, and shows it again on leaving the vehicle. Until the first vehicle
/// event the group keeps its authored state.
class HudVehicleHider : public Component {
public:
    Ref<CanvasGroup> canvasGroup;  ///< Unset: the one on this object.

    void Inject(Container& container) override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVehicleEnter(const EventPayload&);
    void OnVehicleExit(const EventPayload&);

    Ref<EventBus> _eventBus;
};

}  // namespace rf
