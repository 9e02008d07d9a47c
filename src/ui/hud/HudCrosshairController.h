#pragma once

#include <cstdint>
#include <vector>

#include "foundation/events/EventBus.h"
#include "gameplay/catalogue/ItemDefinition.h"
#include "platform/scene/Component.h"

namespace rf {

class SceneObject;

/// Shows the crosshair that the selected tool asks for, else the default one, and none without a tool.
class HudCrosshairController : public Component {
public:
    struct CrosshairEntry {
        CrosshairType type{};
        Ref<SceneObject> crosshair;
    };

    std::vector<CrosshairEntry> crosshairs;

    void Inject(Container& container) override;

    /// Shows the exact crosshair, else the last default one, else none.
    void ShowFor(CrosshairType type);
    void HideAll();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Ref<EventBus> _eventBus;
    /// Methods, so that the bus takes away exactly what it was given.
    void OnToolSelected(const EventPayload& payload);
    void OnToolDeselected(const EventPayload&) { HideAll(); }
};

}  // namespace rf
