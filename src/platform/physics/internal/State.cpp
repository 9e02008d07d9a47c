/*
 * Works out where colliders and bodies stand, and keeps the per-body record that the solver and
 * contacts read. Poses are composed in double precision, and a body's simulated frame differs from
 * its object's pose by `Offset`.
 */
#include "platform/physics/internal/State.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf::physics {

bool Accepts(bool finite, std::string_view what, const SceneObject& owner) {
    if (!finite) Log::Error("[Physics] Refused a {} that is not finite on '{}'.", what, owner.name);
    return finite;
}

Pose PoseOf(const SceneObject& object) {
    return {glm::dvec3(object.Position()), glm::normalize(glm::dquat(object.Rotation()))};
}

Pose PoseWithin(const SceneObject& object, const SceneObject& root) {
    Pose pose{glm::dvec3(0.0), {1.0, 0.0, 0.0, 0.0}};
    const SceneObject* at = &object;
    for (; at && at != &root; at = at->Parent()) {
        const glm::dquat turn = glm::normalize(glm::dquat(at->LocalRotation()));
        // Scales, turns, then shifts, one parent at a time: a child at (1, 0, 0) under an unturned
        // parent at (0, 3, 0) with scale 2 ends at (2, 3, 0).
        pose = {glm::dvec3(at->LocalPosition()) + turn * (glm::dvec3(at->LocalScale()) * pose.position),
                turn * pose.rotation};
    }
    // `root` is not above the object, so only world poses can relate them.
    if (!at) return PoseOf(root).Inverse() * PoseOf(object);
    pose.position *= glm::dvec3(root.LossyScale());
    return pose;
}

Pose ColliderState::WorldFrame() const {
    return body ? body->Frame() * frame : frame;
}

Bounds ColliderState::WorldBounds() const {
    if (!geometry) return Bounds::FromCenter(collider.Owner().Position(), Vec3(0.0f));
    const Pose world = WorldFrame();
    const Mat4 matrix = ComposeMatrix(Vec3(world.position), Quat(world.rotation));
    return geometry->LocalBounds().Transformed(matrix);
}

BodyState::BodyState(Rigidbody& owner, btCollisionShape& empty)
    : body(owner), rigid(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &empty, btVector3(1, 1, 1))) {
    rigid.setUserIndex(1);
    // Bullet now holds this address, so the state must not move while the body is in use.
    rigid.setUserPointer(this);
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void BodyState::RefreshMaterials() {
    material = colliders.empty() ? nullptr : colliders.front()->material;
    const bool uniform =
        std::ranges::all_of(colliders, [&](const ColliderState* part) { return part->material == material; });
    // Materials are compared by pointer. With no colliders the count is 0 and the material null.
    uniformParts = uniform ? static_cast<int>(colliders.size()) : std::numeric_limits<int>::min();
}

Pose BodyState::ObjectPose() const {
    return Frame() * Offset().Inverse();
}

}  // namespace rf::physics
