#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace rf {

class SceneReferences;

/// Bobs a holder of the view up and down, as breathing does, whether the player moves or not.
class PlayerBreath : public Component {
public:
    Ref<SceneObject> breathHolder;  ///< Its own object when not set.

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    Vec3 initialLocalPosition;
    float breathTimer = 0.0f;  ///< Radians.
    Ref<SceneReferences> _sceneReferences;
};

}  // namespace rf
