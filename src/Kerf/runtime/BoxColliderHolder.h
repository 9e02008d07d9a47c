#pragma once

#include <cstdint>
#include <vector>

#include "Kerf/runtime/KerfObjectPool.h"
#include "platform/core/Static.h"
#include "platform/scene/Component.h"

namespace rf {

class BoxObj;
class MeshCollider;
class SceneObject;

/// A pooled object that carries colliders for a voxel object: a fixed number of unit box colliders on child slots
/// named "BoxCollider", or one mesh collider. A hit collider leads back to its voxel object through `boxObj`.
class BoxColliderHolder : public Component {
public:
    /// The slot counts of the box-collider holders that the pool offers, in the order of its settings.
    static inline Static<std::vector<int32_t>> activeSizes{{50, 10, 5, 2, 1}};

    Ref<BoxObj> boxObj;  ///< The owner while in use.
    Ref<SceneObject> gameObj;
    Ref<SceneObject> obj;
    std::vector<Ref<SceneObject>> boxColObjArr;  ///< The slots; empty for a mesh holder.
    bool isMeshCollider = false;
    int32_t instanceAmount = 1;
    bool pooled = true;
    Ref<rf::MeshCollider> meshCollider;
    /// The pool's kind that the holder came from; without one it lives in a stock of its own.
    std::weak_ptr<KerfObjectPool::KerfOPSetting> poolSetting;

    /// Sets a holder template up: one convex mesh collider, or `slots` unit box colliders on child slots.
    void Generate(int32_t slots);

    /// A holder of that many slots, or a mesh holder, from the pool's kind of that size, else from a stock of its
    /// own; parked ones stay active, at no cost.
    static BoxColliderHolder& Take(int32_t slots);
    static BoxColliderHolder& TakeMesh();
    /// Back into the stock: unowned, parked far away, a mesh holder without its mesh.
    static void Park(BoxColliderHolder& holder);
};

}  // namespace rf
