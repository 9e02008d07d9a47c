#pragma once

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace rf {

class SceneReferences;

/// Answers the view and line queries of the spawning and the physics tools.
class RaycastManager : public Component {
public:
    static constexpr float DEFAULT_SPAWN_DISTANCE = 20.0f;

    float forwardRayDistance = 100.0f;
    LayerMask forwardRayLayerMask = LayerMask::All();

    /// Along the view, over `maxDistance`, or `forwardRayDistance` when it is exactly 0. On a miss the point lies
    /// DEFAULT_SPAWN_DISTANCE ahead of the view, and the transform and hit are empty.
    bool GetForwardHit(SceneObject*& hitTransform, RaycastHit& hit, Vec3& hitPoint, float maxDistance = 0.0f) const;

    /// The nearest hit along the ray whose root is not `ignoredObject`'s.
    bool GetHitBetween(const Vec3& origin, const Vec3& direction, RaycastHit& hit, SceneObject*& hitObject,
                       const SceneObject* ignoredObject, float maxDistance) const;

    /// Whether the nearest surface between the two, triggers and `ignoredObject`'s hierarchy aside, belongs to
    /// `targetObject`'s hierarchy. True without a cast when the point is within a millimetre.
    bool HasLineOfSight(const Vec3& origin, const Vec3& targetPoint, const SceneObject& targetObject,
                        const SceneObject* ignoredObject) const;

    void Inject(Container& container) override;

private:
    /// The engine keeps no more than this of one ray's hits.
    static constexpr size_t maxHits = 32;

    std::vector<RaycastHit> HitsAlong(const Vec3& origin, const Vec3& direction, float distance,
                                      bool ignoreTriggers) const;

    Ref<SceneReferences> _sceneReferences;
};

}  // namespace rf
