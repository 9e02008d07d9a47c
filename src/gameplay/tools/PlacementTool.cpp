/*
 * Turns a primary press into one fixed object: a forward ray finds the surface, a copy of the
 * template is created at the hit point, and a joint ties it to the surface's body. Both services
 * come from injection and may be absent. Without the raycast manager nothing is placed; without
 * the scene references, world axes stand in for the view.
 */
#include "gameplay/tools/PlacementTool.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/interaction/RaycastManager.h"
#include "gameplay/tools/JointWatch.h"
#include "platform/injection/Container.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"

namespace rf {

void PlacementTool::Inject(Container& container) {
    _raycastManager = container.TryResolve<RaycastManager>();
    _sceneReferences = container.TryResolve<SceneReferences>();
}

void PlacementTool::HandleInput() {
    SceneObject* hitTransform = nullptr;
    RaycastHit hit;
    Vec3 point;
    if (!placedPrefab || !_raycastManager || !_raycastManager->GetForwardHit(hitTransform, hit, point, maxDistance)) {
        return;
    }
    SceneObject& placed =
        placedPrefab->Instantiate({.position = hit.point, .rotation = GetSurfaceRotation(hit.normal)});
    // The surface's body is its collider's, which may sit above the struck object: a voxel prop's pieces carry none.
    Rigidbody* const surfaceBody = hit.body.Get();
    FixedJoint& joint = placed.AddWith<FixedJoint>([&](FixedJoint& fixed) { fixed.connectedBody = surfaceBody; });
    JointWatch::Watch(joint);
    if (AudioSource* const source = audioSource; source && placeClip) source->PlayOneShot(placeClip);
}

Quat PlacementTool::GetSurfaceRotation(const Vec3& normal) const {
    const SceneReferences* const references = _sceneReferences;
    const SceneObject* const view = references ? references->ViewTransform() : nullptr;
    const Vec3 forward = view ? view->Forward() : axis::forward;
    // Taking out the normal's share leaves the part of the view direction that lies in the
    // surface.
    Vec3 along = Normalized(forward - normal * Dot(forward, normal));
    // Facing a wall head-on, forward (0,0,1) against normal (0,0,-1) leaves zero, which gives no
    // heading, so the up direction serves instead.
    if (LengthSquared(along) < 0.001f) along = view ? view->Up() : axis::up;
    return LookRotation(along, normal);
}

}  // namespace rf
