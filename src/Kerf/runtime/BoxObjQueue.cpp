/*
 * Keeps the hits that wait on a fragment and passes them on to the pieces it breaks into.
 * AddCaller stores each hit in the fragment's local space, so it travels with the object, and
 * drops near repeats. RunDestroy puts a fragment with waiting hits on the manager's list for the
 * frame, and TransferPending turns stored hits back to world space and keeps those that touch a
 * new piece.
 */
#include <cmath>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCollisionUtil.h"
#include "platform/scene/SceneObject.h"

namespace rf {

namespace {

// A stored hit that would cut the same place again: within half a voxel, with a like shape. The stored hit's own
// mode decides which shape test applies.
bool IsLikeHit(const BoxObj::QueuedDestroyData& stored, const CallerData& request, const Vec3& localPos, float t) {
    if (Distance(stored.localPos, localPos) >= t) return false;
    const CallerData& old = *stored.callerData;
    if (!old.boxMode) return std::abs(old.radius - request.radius) <= t;
    const Vec3 delta = glm::abs(old.boxBounds - request.boxBounds);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot of
    // 0.999 allows about five degrees of difference.
    return delta.x <= t && delta.y <= t && delta.z <= t && std::abs(glm::dot(old.boxQuat, request.boxQuat)) >= 0.999f;
}

}  // namespace

std::shared_ptr<BoxObj::QueuedDestroyData> BoxObj::QueuedDestroyData::Make(CallerDataPtr callerData,
                                                                           const Vec3& localPos, const Quat& localRot) {
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    // The running number gives each stored hit its own id; without a manager it is 0.
    const int32_t number = manager ? manager->queueId++ : 0;
    return std::make_shared<QueuedDestroyData>(QueuedDestroyData{std::move(callerData), localPos, localRot, number});
}

bool BoxObj::AddCaller(const CallerDataPtr& callerData) {
    if (!callerData || !IsAlive()) return false;
    const Vec3 localPos = Owner().InverseTransformPoint(callerData->pos);
    const Quat localRot = Inverse(Owner().Rotation()) * callerData->boxQuat;
    // With a voxel size of 0.5 the tolerance is 0.25: two round hits 0.1 apart with radii 1 and
    // 1.2 count as one, with radii 1 and 1.3 they do not.
    const float tolerance = voxelSize * 0.5f;
    for (const auto& stored : queuedCallers) {
        if (stored && stored->callerData && IsLikeHit(*stored, *callerData, localPos, tolerance)) return false;
    }
    queuedCallers.push_back(QueuedDestroyData::Make(callerData, localPos, localRot));
    return true;
}

}  // namespace rf

namespace rf {

void BoxObj::RunDestroy() {
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (queuedCallers.empty() || !manager || manager->destroying) return;
    manager->currentFrameQueuedBoxes.emplace_back(this);
}

// Leaves this object's own queue unchanged, so one hit can be handed to several new pieces by
// calling this for each.
std::vector<std::shared_ptr<BoxObj::QueuedDestroyData>> BoxObj::TransferPending(const BoxObj& newBox) const {
    std::vector<std::shared_ptr<QueuedDestroyData>> handed;
    if (!IsAlive() || !newBox.IsAlive()) return handed;
    for (const auto& stored : queuedCallers) {
        if (!stored || !stored->callerData) continue;
        const Vec3 worldPos = Owner().TransformPoint(stored->localPos);
        const Quat worldRot = Owner().Rotation() * stored->localRot;
        // The stored request is tested where it now lies, not where it was when it was stored.
        CallerData moved = *stored->callerData;
        moved.pos = worldPos;
        moved.SetBox(moved.boxBounds, worldRot);
        if (!KerfCollisionUtil::CallerIntersectWithBox(moved, newBox, true)) continue;
        // Shares the original request and keeps its queueId; only the local pose is worked out
        // afresh for the new piece.
        handed.push_back(std::make_shared<QueuedDestroyData>(
            QueuedDestroyData{stored->callerData, newBox.Owner().InverseTransformPoint(worldPos),
                              Inverse(newBox.Owner().Rotation()) * worldRot, stored->queueId}));
    }
    return handed;
}

}  // namespace rf
