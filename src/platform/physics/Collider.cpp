/*
 * Connects a collider component to its record in the physics world. Enabling enlists the record
 * and disabling dismisses it; changes in between only set dirty bits, which the world's Sync()
 * works off later. Queries therefore sync before they read the record. Bounds and nearest points
 * are also answered outside the world, from the object's transform, whereas a raycast needs a
 * registered collider.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/internal/MeshGeometry.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using physics::World;

SceneObject* RaycastHit::Transform() const {
    Collider* const target = collider;
    return target ? &target->Owner() : nullptr;
}

Collider::Collider() : _state(std::make_unique<physics::ColliderState>(*this)) {}

Collider::~Collider() {
    // The world may be gone before the last collider is, so teardown asks for it only if it is
    // alive.
    if (World* world = World::IfAlive(); world && _state->registered) world->Dismiss(*_state);
}

void Collider::SetTrigger(bool trigger) {
    // The exchange stores the new value and compares the old one, so setting the same value again
    // marks nothing.
    if (std::exchange(_trigger, trigger) != trigger && _state->registered)
        World::Get().MarkDirty(*_state, physics::filterDirty);
}

void Collider::SetMaterial(PhysicMaterialPtr material) {
    // The record keeps a raw pointer, so `_material` must own the new material before that pointer
    // is renewed from it.
    _material = std::move(material);
    _state->material = _material.get();
    if (_state->body) _state->body->RefreshMaterials();
}

Rigidbody* Collider::AttachedBody() const {
    // The body is out of date only after a change of owner, so other calls skip the sync.
    if (_state->registered && (_state->dirty & physics::ownerDirty)) World::Get().Sync();
    return _state->body ? &_state->body->body : nullptr;
}

Bounds Collider::WorldBounds() const {
    if (_state->registered) World::Get().Sync();
    if (_state->registered && _state->geometry) return _state->WorldBounds();
    // Not in the world: measured from the transform, as it would be placed.
    const auto geometry = MakeGeometry(Owner().LossyScale());
    if (!geometry) return Bounds::FromCenter(Owner().Position(), Vec3(0.0f));
    // The scale is already in the geometry; adding it to this matrix would apply it twice.
    return geometry->LocalBounds().Transformed(ComposeMatrix(Owner().Position(), Owner().Rotation()));
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    if (_state->registered) World::Get().Sync();
    const physics::Pose frame = _state->registered && _state->geometry
                                    ? _state->WorldFrame()
                                    : physics::Pose{glm::dvec3(Owner().Position()), glm::dquat(Owner().Rotation())};
    const auto geometry = _state->geometry ? _state->geometry : MakeGeometry(Owner().LossyScale());
    if (!geometry) return Owner().Position();
    // The geometry works in the collider's own frame: the point is taken into it, and the result
    // is brought back to world space.
    return Vec3(frame.Apply(geometry->Closest(frame.Unapply(glm::dvec3(point)))));
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    if (!_state->registered || !IsFinite(ray.origin) || !IsFinite(ray.direction)) return std::nullopt;
    World::Get().Sync();
    const Vec3 direction = Normalized(ray.direction);
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!_state->geometry || direction == Vec3(0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    const physics::Pose frame = _state->WorldFrame();
    // The direction is only rotated, never shifted. The frame has no scale, so a distance measured
    // in it holds in the world: origin (2,0,0), direction (0,0,3) and a hit at 5 give the point
    // (2,0,5).
    const auto hit = _state->geometry->Ray(frame.Unapply(glm::dvec3(ray.origin)),
                                           glm::conjugate(frame.rotation) * glm::dvec3(direction), maxDistance);
    if (!hit) return std::nullopt;
    const glm::dvec3 point = glm::dvec3(ray.origin) + glm::dvec3(direction) * hit->distance;
    return RaycastHit{Vec3(point),          Vec3(glm::normalize(frame.rotation * hit->normal)),
                      float(hit->distance), const_cast<Collider*>(this),
                      AttachedBody(),       hit->triangle};
}

void Collider::OnEnable() {
    World::Get().Enlist(*_state);
}

void Collider::OnDisable() {
    if (World* world = World::IfAlive()) world->Dismiss(*_state);
}

void Collider::OnDestroy() {
    if (World* world = World::IfAlive(); world && _state->registered) world->Dismiss(*_state);
}

void Collider::OnTransformChanged(const TransformChange& change) {
    World* world = World::IfAlive();
    // The world's own writes come first: they move every part of every body in every step.
    if (!world || world->IsWritingBack() || !_state->registered) return;
    uint8_t dirty = 0;
    if (change.reparented) dirty |= physics::ownerDirty;
    if (change.scaled) dirty |= physics::shapeDirty;
    const SceneObject* body = _state->body ? &_state->body->body.Owner() : nullptr;
    // A body that moves carries its colliders; only a change between the two moves one within the body.
    if (!body || (&change.source != body && change.source.IsChildOf(*body))) dirty |= physics::poseDirty;
    if (dirty) world->MarkDirty(*_state, dirty);
}

void Collider::OnLayerChanged() {
    if (_state->registered) World::Get().MarkDirty(*_state, physics::filterDirty);
}

// Subclasses must call this after changing a value that MakeGeometry() reads, or the world keeps
// the old shape. Outside the world there is nothing to mark.
void Collider::ShapeChanged() {
    if (_state->registered) World::Get().MarkDirty(*_state, physics::shapeDirty);
}

}  // namespace rf
