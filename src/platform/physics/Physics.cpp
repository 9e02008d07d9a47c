/*
 * Passes the static physics calls on to the one World, which holds the gravity, the filters and
 * the joints, so nothing is stored here. Setters check their input or convert it to Bullet's types
 * where needed. JointedBodies does work of its own, searching the graph that the joints make of
 * the bodies.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/physics/Joint.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using physics::World;

Vec3 Physics::Gravity() {
    return physics::FromBullet(World::Get().gravity);
}

void Physics::SetGravity(const Vec3& gravity) {
    if (!IsFinite(gravity))
        return Log::Error("[Physics] Refused the gravity {}: it must be finite.", FormatVector(gravity));
    World::Get().SetGravity(physics::ToBullet(gravity));
}

bool Physics::QueriesHitTriggers() {
    return World::Get().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    World::Get().queriesHitTriggers = hit;
}

std::vector<Rigidbody*> Physics::JointedBodies(Rigidbody& body) {
    std::vector<Rigidbody*> group{&body};
    const auto moves = [](const Rigidbody* other) { return other->IsActiveAndEnabled() && !other->IsKinematic(); };
    // A body that is inactive or kinematic is returned alone, whatever is jointed to it.
    if (!moves(&body)) return group;
    const std::vector<Joint*>& joints = World::Get().Joints();
    // The group is also the queue of the search, so it is walked by index while it grows. With
    // joints A-B and B-C, starting from A, it becomes A, then A B, then A B C. The find keeps
    // loops of joints from adding a body twice.
    for (size_t next = 0; next < group.size(); ++next) {
        for (const Joint* joint : joints) {
            Rigidbody* const own = joint->Owner().Get<Rigidbody>();
            Rigidbody* const other = joint->connectedBody;
            if (!own || !other) continue;
            Rigidbody* const found = own == group[next] ? other : other == group[next] ? own : nullptr;
            if (found && moves(found) && std::ranges::find(group, found) == group.end()) group.push_back(found);
        }
    }
    return group;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= layerCount || b >= layerCount) {
        return Log::Error("[Physics] There are no layers {} and {}.", a, b);
    }
    World::Get().SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !World::Get().LayersCollide(a, b);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    World::Get().Ignore(*a._state, *b._state, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    // False whenever the two layers do not collide, so a layer rule is not reported as an ignored
    // pair.
    return !World::Get().MayTouch(a, b) && World::Get().LayersCollide(a.Owner().Layer(), b.Owner().Layer());
}

void Physics::SyncTransforms() {
    World::Get().Sync();
}

void Physics::Simulate(float seconds) {
    // A zero, negative or non-finite time does nothing at all: changed transforms are not taken in
    // either.
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    World::Get().Step(seconds);
}

void Physics::Interpolate(float fraction) {
    if (World* world = World::IfAlive()) world->Interpolate(Clamp01(fraction));
}

}  // namespace rf
