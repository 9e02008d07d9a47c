#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace rf {

class BoxCollider;
class Rigidbody;
class SceneObject;

/// A loose piece of one sub-box: a pooled rigid-body box, scaled to the sub-box, that goes back to its pool after a
/// delay, fading out on the way.
class KerfOneDebris : public Component {
public:
    Ref<SceneObject> obj;
    Ref<SceneObject> gameObj;
    Ref<Rigidbody> rb;
    Ref<Component> meshRend;  ///< The renderer that fades.
    bool poolFadeScheduled = false;
    int32_t uniqueId = -1;  ///< From the manager's counter while in use; -1 in the pool.
    bool pooled = true;

    /// Caches the parts of the template.
    void Init();
    BoxCollider* CachedCollider();

    /// Through the debris fade; with a delay, once the manager's time has come.
    void ReturnToPool();
    void ReturnToPool(float delay);
    void CancelReturnToPool() { returnScheduled = false; }
    bool ReturnScheduled() const { return returnScheduled; }

    /// Clears a pending return and a fade, resets the renderer and enables the collider: on the way out of the
    /// pool and back into it.
    void ResetPoolRuntimeState();

    void OnCreated() override;
    void OnUpdate() override;

private:
    Ref<BoxCollider> _boxCollider;
    bool returnScheduled = false;
    float returnTime = 0;
};

}  // namespace rf
