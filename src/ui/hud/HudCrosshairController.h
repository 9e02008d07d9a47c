#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/events/EventBus.h"
#include "platform/core/Static.h"
#include "platform/scene/Component.h"

namespace rf {

class ItemDefinition;
class SceneObject;

/// The HUD's crosshair while a tool is held: Default 0, Rifle 1, Shotgun 2. The catalogue's entries define it.
enum class CrosshairType : int32_t;

/// Shows the crosshair that the selected tool asks for, else the default one, and none without a tool.
class HudCrosshairController : public Component {
public:
    struct CrosshairEntry {
        CrosshairType type{};
        Ref<SceneObject> crosshair;
    };

    std::vector<CrosshairEntry> crosshairs;

    /// How an entry of the catalogue names its crosshair; the catalogue sets it, and until then every tool takes the
    /// default crosshair.
    static inline Static<std::function<CrosshairType(const ItemDefinition&)>> crosshairTypeOf;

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
