#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Static.h"
#include "platform/scene/RunSingleton.h"

namespace rf {

class BoxObj;
class Rigidbody;
class SceneObject;

/// The container of falling voxel objects: one rigid body that carries every piece parented under it. It goes back
/// to the registry by itself once its last piece has left.
class KerfParent : public Component {
public:
    Ref<Rigidbody> rb;
    Ref<SceneObject> obj;
    std::vector<Ref<BoxObj>> childrenBoxes;  ///< What its user placed in it; the children are what counts.
    bool hadChildren = false;                ///< Has held a piece since it was prepared.
    int32_t birthId = 0;                     ///< Order of preparation: lower is older.
    int8_t trimExcluded = -1;                ///< -1 not known yet, 0 may be trimmed, 1 protected.
    bool parked = false;

    void OnUpdate() override;
    void OnDestroy() override;
};

/// The run's pool of rigid-body containers. At most MaxParents are in use: beyond that the oldest one whose pieces
/// may be trimmed is emptied and reused.
class KerfParentRegistry : public RunSingleton<KerfParentRegistry> {
public:
    static constexpr std::string_view ObjectName = "[KerfParentRegistry]";
    static constexpr int32_t MaxParents = 150;

    /// A prepared container in use: active, unparented, kinematic and still, the newest birth id.
    KerfParent& Acquire();
    /// Parks an emptied container, or destroys it when MaxParents are parked already.
    void Recycle(KerfParent* parent);
    void OnParentDestroyed(KerfParent* parent);

    /// Whether any piece of the container has a rigid body of its own; cached once it has pieces.
    static bool IsProtectedIsland(KerfParent& parent);

    const std::vector<Ref<KerfParent>>& Active() const { return _active; }
    const std::vector<Ref<KerfParent>>& Free() const { return _free; }

    void OnCreated() override;
    void OnDestroy() override;

private:
    KerfParent* TakeFree();
    KerfParent* EvictOldest();
    static KerfParent& Create();
    void Prepare(KerfParent& parent);

    std::vector<Ref<KerfParent>> _active;
    std::vector<Ref<KerfParent>> _free;
    int32_t _birthCounter = 0;
};

}  // namespace rf
