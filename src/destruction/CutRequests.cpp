#include "destruction/CutRequests.h"

namespace rf {

bool CutRequests::TryDestruct(SceneObject* hitTransform, const Vec3& point, float radius, const Vec3& direction) {
    const Routes& r = *routes;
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

bool CutRequests::IsDestructible(const BoxObj& box) {
    return routes->isDestructible && routes->isDestructible(box);
}

int CutRequests::QueueLength() {
    return routes->queueLength ? routes->queueLength() : 0;
}

}  // namespace rf
