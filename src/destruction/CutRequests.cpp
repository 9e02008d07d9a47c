/*
 * Each forwarding call looks up its entry in the shared `routes` table and passes its arguments
 * on, so replacing an entry redirects the requests that follow. GameRoutes fills the table with
 * the game's own targets and adapts the signatures where they differ. An entry is tested before it
 * is called, because calling an empty std::function throws; the calls with a result then answer
 * false, null or 0.
 */
#include "destruction/CutRequests.h"

#include "Kerf/runtime/BoxObj.h"
#include "destruction/DestructibleObject.h"
#include "destruction/VoxelDestructionDispatcher.h"

namespace rf {

CutRequests::Routes CutRequests::GameRoutes() {
    Routes game;
    game.tryDestruct = &DestructibleObject::TryDestruct;
    // The invoker takes one more flag, fixed to true here. This route goes to it directly, not by
    // way of DestructibleObject::Destruct and its budget check.
    game.explodeSphere = [](const Vec3& centre, float radius, const Vec3& direction, bool critical, int limit) {
        VoxelDestructionInvoker::ExplodeSphere(centre, radius, direction, true, critical, limit);
    };
    game.enqueueSphere = &VoxelDestructionDispatcher::EnqueueSphere;
    game.enqueueSphereAnchored = [](BoxObj& anchor, const Vec3& local, float radius, const Vec3& direction,
                                    bool critical, int limit) {
        // The dispatcher is given the anchor's scene object, not the voxel object itself.
        VoxelDestructionDispatcher::EnqueueSphereAnchored(&anchor.Owner(), local, radius, direction, critical, limit);
    };
    game.destructibleVoxelObject = [](SceneObject* hitTransform) -> BoxObj* {
        DestructibleObject* owner = nullptr;
        BoxObj* box = nullptr;
        // TryGet fills `box` even for a voxel object without an owner, so its result must decide,
        // not the pointer.
        return DestructibleObject::TryGet(hitTransform, owner, box) ? box : nullptr;
    };
    game.queueLength = &VoxelDestructionDispatcher::QueueCount;
    return game;
}

bool CutRequests::TryDestruct(SceneObject* hitTransform, const Vec3& point, float radius, const Vec3& direction) {
    const Routes& r = *routes;
    // A null transform or an empty route reads to the caller as a hit on something that is not
    // destructible.
    return hitTransform && r.tryDestruct && r.tryDestruct(hitTransform, point, radius, direction);
}

void CutRequests::ExplodeSphere(const Vec3& centre, float radius, const Vec3& direction, bool gameplayCritical,
                                int dynamicTargetLimitOverride) {
    if (routes->explodeSphere)
        routes->explodeSphere(centre, radius, direction, gameplayCritical, dynamicTargetLimitOverride);
}

void CutRequests::EnqueueSphere(const Vec3& centre, float radius, const Vec3& direction, bool gameplayCritical,
                                int dynamicTargetLimitOverride) {
    if (routes->enqueueSphere)
        routes->enqueueSphere(centre, radius, direction, gameplayCritical, dynamicTargetLimitOverride);
}

void CutRequests::EnqueueSphereAnchored(BoxObj& anchor, const Vec3& localCentre, float radius, const Vec3& direction,
                                        bool gameplayCritical, int dynamicTargetLimitOverride) {
    if (routes->enqueueSphereAnchored)
        routes->enqueueSphereAnchored(anchor, localCentre, radius, direction, gameplayCritical,
                                      dynamicTargetLimitOverride);
}

BoxObj* CutRequests::DestructibleVoxelObject(SceneObject* hitTransform) {
    return hitTransform && routes->destructibleVoxelObject ? routes->destructibleVoxelObject(hitTransform) : nullptr;
}

int CutRequests::QueueLength() {
    return routes->queueLength ? routes->queueLength() : 0;
}

}  // namespace rf
