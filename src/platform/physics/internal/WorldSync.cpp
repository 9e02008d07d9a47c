#include <algorithm>

#include "platform/physics/internal/JointConstraint.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

// Bringing Bullet in line with the scene: who owns which collider, the compounds, and the static objects.
namespace rf::physics {
namespace {

/// How far a body may reach beyond where it last looked before the grid is asked again.
constexpr float nearMargin = 0.5f;

Pose ShapeOffset(const ColliderState& collider) {
    return {collider.geometry ? collider.geometry->ShapeCenter() : glm::dvec3(0.0), {1.0, 0.0, 0.0, 0.0}};
}

}  // namespace

void World::Enlist(ColliderState& collider) {
    collider.registered = true;
    MarkDirty(collider, ownerDirty | shapeDirty | poseDirty);
}

void World::Dismiss(ColliderState& collider) {
    Detach(collider);
    collider.registered = false;
    std::erase(_dirtyColliders, &collider);
    collider.listed = false;
}

void World::Enlist(BodyState& body) {
    body.registered = true;
    body.object = &body.body.Owner();
    _bodies.push_back(&body);
    MarkDirty(body, shapeDirty | massDirty | poseDirty);
    for (Collider* collider : body.body.Owner().GetAllInChildren<Collider>()) {
        if (collider->_state->registered) MarkDirty(*collider->_state, ownerDirty);
    }
}

void World::Dismiss(BodyState& body) {
    // Bullet's constraints hold on to the body; none may outlive it.
    for (Joint* joint : std::vector(_joints)) {
        if (joint->_constraint && (&joint->_constraint->Own() == &body || joint->_constraint->Other() == &body)) {
            joint->Release();
        }
    }
    RemoveBody(body);
    body.registered = false;
    std::erase(_bodies, &body);
    std::erase(_dirtyBodies, &body);
    body.listed = false;
    for (ColliderState* collider : std::vector(body.colliders)) MarkDirty(*collider, ownerDirty);
    for (ColliderState* collider : std::vector(body.triggers)) MarkDirty(*collider, ownerDirty);
    for (ColliderState* collider : std::vector(body.colliders)) Detach(*collider);
    for (ColliderState* collider : std::vector(body.triggers)) Detach(*collider);
}

void World::MarkDirty(ColliderState& collider, uint8_t what) {
    collider.dirty |= what;
    // One that is not running is taken in whole when it starts, and may be destroyed before then.
    if (!collider.registered) return;
    if (!std::exchange(collider.listed, true)) _dirtyColliders.push_back(&collider);
}

void World::MarkDirty(BodyState& body, uint8_t what) {
    // A dismissed body is taken in whole if it is enlisted again; listing it now (its colliders detach after it
    // leaves) would keep it in the list after it is freed.
    if (!body.registered) return;
    body.dirty |= what;
    // A body that has left the world is taken in whole if it comes back; listed now, it could be freed while listed.
    if (!body.registered) return;
    if (!std::exchange(body.listed, true)) _dirtyBodies.push_back(&body);
}

void World::Sync() {
    // Colliders first, since they mark their bodies; a collider may mark others on the way.
    while (!_dirtyColliders.empty()) {
        std::vector<ColliderState*> colliders = std::exchange(_dirtyColliders, {});
        std::ranges::sort(colliders, {}, [](const ColliderState* state) { return state->collider.Id(); });
        for (ColliderState* collider : colliders) {
            collider->listed = false;
            SyncCollider(*collider);
        }
    }
    std::vector<BodyState*> bodies = std::exchange(_dirtyBodies, {});
    std::ranges::sort(bodies, {}, [](const BodyState* state) { return state->body.Id(); });
    for (BodyState* body : bodies) {
        body->listed = false;
        SyncBody(*body);
    }
}

void World::SyncCollider(ColliderState& collider) {
    const uint8_t dirty = std::exchange(collider.dirty, 0);
    if (!collider.registered) return;
    // A change of layer marks the collider, so the step may read the layer from here.
    collider.layer = collider.Layer();
    const auto ownerOf = [](const Collider& target) -> BodyState* {
        for (const SceneObject* object = &target.Owner(); object; object = object->Parent()) {
            for (Rigidbody* body : object->GetAll<Rigidbody>()) {
                if (body->IsActiveAndEnabled()) return body->_state.get();
            }
        }
        return nullptr;
    };
    BodyState* const owner = ownerOf(collider.collider);
    const bool trigger = collider.body
                             ? std::ranges::find(collider.body->triggers, &collider) != collider.body->triggers.end()
                             : collider.IsTrigger();
    const bool remake = dirty & (shapeDirty | filterDirty) || owner != collider.body || trigger != collider.IsTrigger();
    if (remake) {
        Detach(collider);
        if (dirty & shapeDirty || !collider.geometry) {
            const SceneObject& object = collider.collider.Owner();
            collider.geometry = collider.collider.MakeGeometry(object.LossyScale());
            collider.shape = collider.geometry ? collider.geometry->MakeShape() : nullptr;
            if (collider.shape) collider.shape->setUserPointer(&collider);
        }
        // Layer and ignored pairs change only through here, and the filter of parts reads them from the shape.
        if (collider.shape) collider.shape->setUserIndex(collider.ignored.empty() ? collider.layer : -1);
        Attach(collider, owner);
        return;
    }
    if (dirty & poseDirty) {
        if (collider.body) {
            MarkDirty(*collider.body, shapeDirty);
        } else {
            PlaceStatic(collider);
        }
    }
}

void World::Attach(ColliderState& collider, BodyState* body) {
    collider.body = body;
    if (!collider.shape) return;
    if (body && !collider.IsTrigger()) {
        body->colliders.push_back(&collider);
        body->inCompoundOrder = false;
        MarkDirty(*body, shapeDirty | massDirty);
        return;
    }
    if (body) {
        MakeObject(collider);
        body->triggers.push_back(&collider);
        MarkDirty(*body, shapeDirty);
        return;
    }
    // A static collider gets its object once a body first comes near: most parked ones never need one.
    collider.frame = PoseOf(collider.collider.Owner());
    _grid.Insert(collider, collider.WorldBounds());
}

void World::MakeObject(ColliderState& collider) {
    collider.object = std::make_unique<btCollisionObject>();
    collider.object->setCollisionShape(collider.shape.get());
    collider.object->setUserIndex(2);
    collider.object->setUserPointer(&collider);
    int flags = collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (!collider.body) flags |= btCollisionObject::CF_STATIC_OBJECT;
    collider.object->setCollisionFlags(flags);
    if (!collider.body) collider.object->setWorldTransform((collider.frame * ShapeOffset(collider)).ToBullet());
}

void World::Detach(ColliderState& collider) {
    if (BodyState* body = std::exchange(collider.body, nullptr)) {
        // The shape may be freed before the body's compound is rebuilt; Bullet must not hold it meanwhile.
        if (body->rigid.getCollisionShape() == collider.shape.get()) body->rigid.setCollisionShape(&_empty);
        if (std::erase(body->colliders, &collider) != 0) {
            body->inCompoundOrder = false;
            MarkDirty(*body, shapeDirty | massDirty);
        }
        if (std::erase(body->triggers, &collider) != 0 && collider.inWorld) {
            _dynamics->removeCollisionObject(collider.object.get());
        }
    } else {
        _grid.Remove(collider);
        for (BodyState* near : std::exchange(collider.nearBodies, {})) std::erase(near->nearStatics, &collider);
        if (collider.inWorld) _dynamics->removeCollisionObject(collider.object.get());
    }
    collider.inWorld = false;
    collider.child = -1;
    collider.object.reset();
}

void World::PlaceStatic(ColliderState& collider) {
    if (!collider.inGrid) return;
    collider.frame = PoseOf(collider.collider.Owner());
    if (collider.object) collider.object->setWorldTransform((collider.frame * ShapeOffset(collider)).ToBullet());
    _grid.Move(collider, collider.WorldBounds());
    if (collider.inWorld) _dynamics->updateSingleAabb(collider.object.get());
}

void World::Approach(ColliderState& collider, BodyState& body) {
    collider.nearBodies.push_back(&body);
    body.nearStatics.push_back(&collider);
    if (collider.inWorld || !collider.shape) return;
    if (!collider.object) MakeObject(collider);
    collider.inWorld = true;
    _dynamics->addCollisionObject(collider.object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void World::Leave(ColliderState& collider, BodyState& body) {
    std::erase(collider.nearBodies, &body);
    std::erase(body.nearStatics, &collider);
    if (!collider.nearBodies.empty() || !collider.inWorld) return;
    collider.inWorld = false;
    _dynamics->removeCollisionObject(collider.object.get());
}

/// Static colliders join Bullet's world only while a body comes near them, so that parked ones cost nothing.
void World::RefreshNearStatics(BodyState& body) {
    btVector3 low, high;
    body.rigid.getAabb(low, high);
    Bounds reach{FromBullet(low), FromBullet(high)};
    for (const ColliderState* trigger : body.triggers) reach.Encapsulate(trigger->WorldBounds());
    const float travel = body.rigid.getLinearVelocity().length() * 0.05f + 0.05f;
    reach = reach.Padded(std::isfinite(travel) ? travel : 0.05f);
    // In most steps the same statics are near as in the last, and the grid need not be asked: nothing joins or leaves.
    if (body.nearVersion == _grid.Version() && body.nearBox.Contains(reach) &&
        std::ranges::all_of(body.nearCandidates, [&](const NearCandidate& candidate) {
            return candidate.state->gridBounds.Intersects(reach) == candidate.near;
        })) {
        return;
    }
    // The grid gives the statics in its own order, in which they join.
    _nearFound.clear();
    _grid.Query(reach, [&](ColliderState& state) { _nearFound.push_back(&state); });
    body.nearBox = reach.Padded(nearMargin);
    body.nearVersion = _grid.Version();
    const auto near = [&](const ColliderState* state) {
        return std::ranges::find(_nearFound, state) != _nearFound.end();
    };
    if (_nearFound.size() != body.nearStatics.size() || !std::ranges::all_of(body.nearStatics, near)) {
        // Joining Bullet's world may sync a collider, and so come back here for another body.
        const std::vector<ColliderState*> found = _nearFound;
        for (ColliderState* old : std::vector(body.nearStatics)) {
            if (std::ranges::find(found, old) == found.end()) Leave(*old, body);
        }
        for (ColliderState* state : found) {
            if (std::ranges::find(body.nearStatics, state) == body.nearStatics.end()) Approach(*state, body);
        }
    }
    body.nearCandidates.clear();
    _grid.Query(body.nearBox, [&](ColliderState& state) {
        body.nearCandidates.push_back({&state, std::ranges::find(body.nearStatics, &state) != body.nearStatics.end()});
    });
}

}  // namespace rf::physics
