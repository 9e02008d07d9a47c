#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"

namespace rf {

class BoxObj;

/// Binds voxel objects into one unit: members share a group id, so attachment connects them only to each other and
/// to anchors, and a group that starts with a Disconnected member falls as one body.
class KerfGroup : public Component {
public:
    bool autoSetUp = true;  ///< While editing, the members are the voxel objects below this object.
    int32_t boxGroupIdTo = 0;
    int32_t fallIdTo = -1;
    std::vector<Ref<BoxObj>> boxList;

    /// Whether some member still stands: not every member is Disconnected.
    bool IsActive() const;
    /// Members that no longer exist stay listed; readers skip them.
    void RemoveNullBoxes() {}
    /// Hangs the members under one pooled rigid-body parent at `groupObjPosTo` and lets it fall.
    void CreateParentRb(const Vec3& groupObjPosTo, const std::vector<BoxObj*>& disconnectedBoxList);

    void OnStart() override;
    void OnUpdate() override;

private:
    /// Waits for the scene's engine manager, at most 5 seconds of unscaled time, then sets the group up.
    Task<> DelayedStart();
    void Init();
};

}  // namespace rf
