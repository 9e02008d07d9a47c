#pragma once

#include <functional>
#include <limits>

#include "platform/core/Static.h"
#include "platform/math/Vector.h"

namespace rf {

class BoxObj;
class SceneObject;

/// The cuts that weapons and bombs ask for, in one place: a hit that may cut what it struck, a sphere cut at once,
/// and a sphere queued for the carve dispatcher, in the world or on an anchor. Each goes to the destructible objects
/// and the dispatcher; a test routes them to a recorder instead.
class CutRequests {
public:
    static constexpr int noTargetLimit = std::numeric_limits<int>::max();

    /// Where the requests go. An empty entry drops its requests.
    struct Routes {
        /// True when `hitTransform` belongs to a voxel object registered for destruction.
        std::function<bool(SceneObject* hitTransform, const Vec3& point, float radius, const Vec3& direction)>
            tryDestruct;
        std::function<void(const Vec3& centre, float radius, const Vec3& direction, bool gameplayCritical,
                           int dynamicTargetLimitOverride)>
            explodeSphere;
        std::function<void(const Vec3& centre, float radius, const Vec3& direction, bool gameplayCritical,
                           int dynamicTargetLimitOverride)>
            enqueueSphere;
        /// `localCentre` is in the anchor's own space, so that the hole moves with it while queued.
        std::function<void(BoxObj& anchor, const Vec3& localCentre, float radius, const Vec3& direction,
                           bool gameplayCritical, int dynamicTargetLimitOverride)>
            enqueueSphereAnchored;
        /// The registered voxel object that `hitTransform` belongs to, or null.
        std::function<BoxObj*(SceneObject* hitTransform)> destructibleVoxelObject;
        /// Carves waiting in the dispatcher's queue.
        std::function<int()> queueLength;
    };

    /// To the destructible objects, the carve dispatcher and the shared invoker.
    static Routes GameRoutes();

    static inline Static<Routes> routes{GameRoutes()};

    static bool TryDestruct(SceneObject* hitTransform, const Vec3& point, float radius, const Vec3& direction);
    static void ExplodeSphere(const Vec3& centre, float radius, const Vec3& direction, bool gameplayCritical,
                              int dynamicTargetLimitOverride);
    static void EnqueueSphere(const Vec3& centre, float radius, const Vec3& direction, bool gameplayCritical,
                              int dynamicTargetLimitOverride);
    static void EnqueueSphereAnchored(BoxObj& anchor, const Vec3& localCentre, float radius, const Vec3& direction,
                                      bool gameplayCritical, int dynamicTargetLimitOverride);
    static BoxObj* DestructibleVoxelObject(SceneObject* hitTransform);
    static int QueueLength();
};

}  // namespace rf
