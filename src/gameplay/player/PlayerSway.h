#pragma once

#include "platform/math/Rotation.h"
#include "platform/scene/Component.h"

namespace rf {

class InputService;
class SceneReferences;

/// Swings the tool holder against the look and the movement, and lets it settle back.
class PlayerSway : public Component {
public:
    Ref<SceneObject> swayHolder;  ///< As a rule the tool holder; its own object when not set.

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnUpdate() override;

private:
    Vec3 baseLocalPos;
    Quat baseLocalRot;
    Vec2 currentRot;
    Vec2 targetRot;
    Ref<InputService> _inputService;
    Ref<SceneReferences> _sceneReferences;
};

}  // namespace rf
