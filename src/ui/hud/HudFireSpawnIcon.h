#pragma once

#include "foundation/events/EventBus.h"
#include "platform/scene/Component.h"

namespace rf {

class SceneObject;

/// The fire button's icon: the spawn icon while an item's placement preview is up, else the shoot icon.
class HudFireSpawnIcon : public Component {
public:
    Ref<SceneObject> shootIcon;
    Ref<SceneObject> spawnIcon;

    void Inject(Container& container) override;
    void SetSpawnMode(bool spawning);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlacementPreviewChanged(const EventPayload& payload);

    Ref<EventBus> _eventBus;
};

}  // namespace rf
