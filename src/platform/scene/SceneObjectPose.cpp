/*
 * Stores each object's pose relative to its parent and derives the world pose from the parent
 * chain. World-space setters turn their input into local values first. A setter checks its input,
 * writes the local fields, marks the whole subtree stale and, if that walk found a watcher, sends
 * one TransformChange down the same subtree. The fields must be written before the announcement,
 * since a callback may read the new pose.
 */
#include "platform/core/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// A basis with a zero scale has no inverse; everything then maps to the origin.
glm::dmat3 InverseOrZero(const glm::dmat3& basis) {
    // The determinant holds the product of the scales, so one flat axis is enough: (1, 0, 1) gives
    // the zero matrix, while a uniform 0.001 gives 1e-9 and is inverted.
    return std::abs(glm::determinant(basis)) < 1e-60 ? glm::dmat3(0.0) : glm::inverse(basis);
}

// Projects each basis column on the matching rotated axis. A mirrored axis keeps its sign and
// shear is dropped: with no rotation, a first column of (-2, 1, 0) gives x = -2.
glm::dvec3 ScaleAlong(const glm::dquat& rotation, const glm::dmat3& basis) {
    const glm::dmat3 axes = glm::mat3_cast(rotation);
    return {glm::dot(axes[0], basis[0]), glm::dot(axes[1], basis[1]), glm::dot(axes[2], basis[2])};
}

// The world-space methods use the conjugate as the inverse, which holds only at unit length.
glm::dquat Widen(const Quat& rotation) {
    return glm::normalize(glm::dquat(rotation));
}

Mat4 Affine(const glm::dmat3& basis, const glm::dvec3& origin) {
    return {Vec4(basis[0], 0), Vec4(basis[1], 0), Vec4(basis[2], 0), Vec4(origin, 1)};
}

}  // namespace

const SceneObject::WorldPose& SceneObject::ParentWorld() const {
    static const WorldPose origin;
    return _parent ? _parent->World() : origin;
}

void SceneObject::RefreshWorld() const {
    const WorldPose& parent = ParentWorld();
    const glm::dmat3 axes = glm::mat3_cast(_localRotation);
    _world.position = parent.position + parent.basis * _localPosition;
    _world.rotation = parent.rotation * _localRotation;
    // Scale acts before rotation, so a parent's uneven scale can shear a child: below a parent
    // scaled (2, 1, 1), a turn of 45 degrees about z gives columns (1.41, 0.71, 0) and (-1.41,
    // 0.71, 0), no longer perpendicular. The rotation is therefore tracked apart from the basis.
    _world.basis = parent.basis * glm::dmat3(axes[0] * _localScale.x, axes[1] * _localScale.y, axes[2] * _localScale.z);
    _worldStale = false;
}

bool SceneObject::MarkStale(bool simulated, bool source) {
    _worldStale = true;
    ++_poseVersion;
    bool watched = simulated ? (source ? _hearsOwnSimulated : _hearsSimulated) : _hasWatchers;
    // Unlike ||, |= does not stop early: every child must be marked, even after a watcher is
    // found.
    for (SceneObject* child : _children) watched |= child->MarkStale(simulated, false);
    return watched;
}

void SceneObject::Announce(const TransformChange& change) {
    // The physics world writes every moving body in every step; objects whose watchers ignore that are passed by.
    const bool source = &change.source == this;
    if (change.simulated ? (source ? _hearsOwnSimulated : _hearsSimulated) : _hasWatchers) {
        const SimulatedPoses least = source ? SimulatedPoses::All : SimulatedPoses::OfAncestors;
        for (const auto& component : _components) {
            if (!(component->_callbacks & Bit(Callback::TransformChanged))) continue;
            // At the written object itself only All passes; below it OfAncestors is enough. This
            // relies on the enum's order.
            if (change.simulated && component->_hears < least) continue;
            component->OnTransformChanged(change);
        }
    }
    for (SceneObject* child : _children) child->Announce(change);
}

bool SceneObject::Accepts(bool finite) const {
    if (!finite) Log::Error("[SceneObject] Refused a pose that is not finite for '{}'.", name);
    return finite;
}

void SceneObject::SetLocalPosition(const Vec3& position) {
    if (!Accepts(IsFinite(position))) return;
    _localPosition = position;
    if (MarkStale()) Announce({*this});
}

void SceneObject::SetLocalRotation(const Quat& rotation) {
    if (!Accepts(IsFinite(rotation))) return;
    _localRotation = Widen(rotation);
    if (MarkStale()) Announce({*this});
}

void SceneObject::SetLocalPose(const Vec3& position, const Quat& rotation) {
    if (!Accepts(IsFinite(position) && IsFinite(rotation))) return;
    _localPosition = position;
    _localRotation = Widen(rotation);
    if (MarkStale()) Announce({*this});
}

void SceneObject::SetLocalScale(const Vec3& scale) {
    if (!Accepts(IsFinite(scale)) || scale == LocalScale()) return;
    _localScale = scale;
    if (MarkStale()) Announce({.source = *this, .scaled = true});
}

// With the parent at (10, 0, 0) and a scale of 2, the world position (14, 0, 0) becomes the local
// (2, 0, 0). The local scale stays, and the caller must still mark and announce.
void SceneObject::PlaceInWorld(const glm::dvec3& position, const glm::dquat& rotation) {
    const WorldPose& parent = ParentWorld();
    _localPosition = _parent ? InverseOrZero(parent.basis) * (position - parent.position) : position;
    _localRotation = glm::normalize(glm::conjugate(parent.rotation) * rotation);
}

void SceneObject::SetPosition(const Vec3& position) {
    if (!Accepts(IsFinite(position))) return;
    _localPosition = _parent
                         ? InverseOrZero(_parent->World().basis) * (glm::dvec3(position) - _parent->World().position)
                         : glm::dvec3(position);
    if (MarkStale()) Announce({*this});
}

void SceneObject::SetRotation(const Quat& rotation) {
    if (!Accepts(IsFinite(rotation))) return;
    _localRotation = glm::conjugate(ParentWorld().rotation) * Widen(rotation);
    if (MarkStale()) Announce({*this});
}

void SceneObject::SetPose(const Vec3& position, const Quat& rotation) {
    if (!Accepts(IsFinite(position) && IsFinite(rotation))) return;
    PlaceInWorld(position, Widen(rotation));
    if (MarkStale()) Announce({*this});
}

void SceneObject::SetSimulatedPose(const Vec3& position, const Quat& rotation) {
    if (!Accepts(IsFinite(position) && IsFinite(rotation))) return;
    PlaceInWorld(position, Widen(rotation));
    if (MarkStale(true)) Announce({.source = *this, .simulated = true});
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == _parent || _dying || (parent && parent->_dying)) return;
    if (parent && parent->IsChildOf(*this)) return Log::Error("[SceneObject] '{}' cannot be put below itself.", name);

    // A copy, taken before the links change; afterwards World() would follow the new parent.
    const WorldPose before = World();
    Unlink();
    Link(parent);
    _persistent = false;
    if (keep == Keep::WorldPose) {
        PlaceInWorld(before.position, before.rotation);
        // Needs the local rotation that PlaceInWorld has just set. A world scale of 6 below a
        // parent of scale 3 becomes 2.
        _localScale = ScaleAlong(_localRotation, InverseOrZero(ParentWorld().basis) * before.basis);
    }
    if (MarkStale()) Announce({.source = *this, .scaled = true, .reparented = true});
    Lifecycle::SyncActive(*this);
}

Vec3 SceneObject::LossyScale() const {
    return ScaleAlong(World().rotation, World().basis);
}

Vec3 SceneObject::TransformPoint(const Vec3& local) const {
    return World().position + World().basis * glm::dvec3(local);
}
Vec3 SceneObject::TransformDirection(const Vec3& local) const {
    return World().rotation * glm::dvec3(local);
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
    return InverseOrZero(World().basis) * (glm::dvec3(world) - World().position);
}

Vec3 SceneObject::InverseTransformDirection(const Vec3& world) const {
    return glm::conjugate(World().rotation) * glm::dvec3(world);
}

Mat4 SceneObject::LocalToWorld() const {
    return Affine(World().basis, World().position);
}

Mat4 SceneObject::WorldToLocal() const {
    const glm::dmat3 inverse = InverseOrZero(World().basis);
    // Undoes the translation in local units: a scale of 2 at (4, 0, 0) gives (-2, 0, 0).
    return Affine(inverse, -(inverse * World().position));
}

}  // namespace rf
