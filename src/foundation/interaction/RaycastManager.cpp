/*
 * Casts rays against the layers in `forwardRayLayerMask` and decides which hit counts. The forward
 * query takes its ray from the scene's view transform and keeps a single hit. The other two
 * queries get a list from HitsAlong and judge each hit by the root of its hierarchy. Inject must
 * have found the scene references before the forward query can hit anything; the others do without
 * them.
 */
#include "foundation/interaction/RaycastManager.h"

#include "foundation/composition/SceneReferences.h"
#include "platform/injection/Container.h"
#include "platform/physics/Physics.h"

namespace rf {
namespace {

// Climbs the parents to the topmost object, so two objects share a hierarchy exactly when their
// roots are equal. Null gives null.
const SceneObject* RootOf(const SceneObject* object) {
    while (object && object->Parent()) object = object->Parent();
    return object;
}

/// Null when the collider is gone.
const SceneObject* RootOf(const RaycastHit& hit) {
    return RootOf(hit.Transform());
}

}  // namespace

void RaycastManager::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
}

bool RaycastManager::GetForwardHit(SceneObject*& hitTransform, RaycastHit& hit, Vec3& hitPoint,
                                   float maxDistance) const {
    // Cleared first, so that a caller reusing its variables sees no earlier hit after a miss.
    hitTransform = nullptr;
    hit = {};
    const SceneReferences* const references = _sceneReferences;
    const SceneObject* const view = references ? references->ViewTransform() : nullptr;
    if (!view) {
        hitPoint = Vec3();
        return false;
    }
    const Ray ray{view->Position(), Normalized(view->Forward())};
    const float reach = maxDistance == 0.0f ? forwardRayDistance : maxDistance;
    if (const std::optional<RaycastHit> found = Physics::Raycast(ray, reach, forwardRayLayerMask)) {
        // A hit whose object is gone counts as a miss and falls through to the default point.
        if (SceneObject* const object = found->Transform()) {
            hitTransform = object;
            hit = *found;
            hitPoint = found->point;
            return true;
        }
    }
    hitPoint = ray.At(DEFAULT_SPAWN_DISTANCE);
    return false;
}

std::vector<RaycastHit> RaycastManager::HitsAlong(const Vec3& origin, const Vec3& direction, float distance,
                                                  bool ignoreTriggers) const {
    const QueryTriggers triggers = ignoreTriggers ? QueryTriggers::Ignore : QueryTriggers::UseGlobal;
    // Normalised here, so callers may pass a plain difference of two points; the reach comes from
    // `distance` alone.
    std::vector<RaycastHit> hits =
        Physics::RaycastAll({origin, Normalized(direction)}, distance, forwardRayLayerMask, triggers);
    if (hits.size() > maxHits) hits.resize(maxHits);
    return hits;
}

bool RaycastManager::GetHitBetween(const Vec3& origin, const Vec3& direction, RaycastHit& hit, SceneObject*& hitObject,
                                   const SceneObject* ignoredObject, float maxDistance) const {
    for (const RaycastHit& candidate : HitsAlong(origin, direction, maxDistance, false)) {
        const SceneObject* const root = RootOf(candidate);
        if (!root || (ignoredObject && root == ignoredObject)) continue;
        hit = candidate;
        hitObject = candidate.Transform();
        return true;
    }
    hit = {};
    hitObject = nullptr;
    return false;
}

bool RaycastManager::HasLineOfSight(const Vec3& origin, const Vec3& targetPoint, const SceneObject& targetObject,
                                    const SceneObject* ignoredObject) const {
    const float distance = Distance(origin, targetPoint);
    // Also keeps a near-zero difference from being normalised into a direction.
    if (distance <= 0.001f) return true;
    const SceneObject* const ignoredRoot = RootOf(ignoredObject);
    // The hits come nearest first, so the first that counts is the nearest.
    for (const RaycastHit& candidate : HitsAlong(origin, targetPoint - origin, distance, true)) {
        const SceneObject* const root = RootOf(candidate);
        if (!root || root == ignoredRoot) continue;
        // The first hit that counts decides. With the ignored object, a wall and the target in
        // that order, the first is skipped and the wall gives false.
        return root == RootOf(&targetObject);
    }
    return false;
}

}  // namespace rf
