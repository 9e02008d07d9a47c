#include <algorithm>

#include "platform/physics/Joint.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

// One step: what was asked between steps goes in, Bullet steps, the poses come out, the contacts are told.
namespace rf::physics {
namespace {

/// Sets poses without taking them for teleports.
class WritingBack {
public:
    explicit WritingBack(bool& flag) : _flag(flag), _was(std::exchange(flag, true)) {}
    ~WritingBack() { _flag = _was; }

private:
    bool& _flag;
    bool _was;
};

void SetObjectPose(SceneObject& object, const Pose& pose) {
    object.SetSimulatedPose(Vec3(pose.position), Quat(pose.rotation));
}

}  // namespace

void World::AddJoint(Joint& joint) {
    if (std::ranges::find(_joints, &joint) == _joints.end()) _joints.push_back(&joint);
}
void World::RemoveJoint(Joint& joint) {
    std::erase(_joints, &joint);
}
void World::AddWheel(WheelCollider& wheel) {
    if (std::ranges::find(_wheels, &wheel) == _wheels.end()) _wheels.push_back(&wheel);
}
void World::RemoveWheel(WheelCollider& wheel) {
    std::erase(_wheels, &wheel);
}

void World::PrepareStep(float seconds) {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        BodyState* const body = _bodies[i];
        if (i + prefetchAhead < _bodies.size()) PrefetchForStep(*_bodies[i + prefetchAhead]);
        if (!body->inWorld) continue;
        btRigidBody& rigid = body->rigid;
        if (!body->pendingVelocity.isZero() || !body->pendingAngular.isZero()) {
            rigid.setLinearVelocity(rigid.getLinearVelocity() + body->pendingVelocity * rigid.getLinearFactor());
            rigid.setAngularVelocity(rigid.getAngularVelocity() + body->pendingAngular * rigid.getAngularFactor());
            body->pendingVelocity.setZero();
            body->pendingAngular.setZero();
            rigid.activate(true);
        }
        if (rigid.isKinematicObject() && (body->targetPosition || body->targetRotation)) {
            const Pose now = body->ObjectPose();
            const Pose target{body->targetPosition.value_or(now.position), body->targetRotation.value_or(now.rotation)};
            rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
            rigid.setWorldTransform((target * body->Offset()).ToBullet());
            _dynamics->updateSingleAabb(&rigid);
        } else if (rigid.isKinematicObject()) {
            rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        }
        body->velocityBefore = rigid.getLinearVelocity();
        body->angularBefore = rigid.getAngularVelocity();
        if (rigid.isActive()) RefreshNearStatics(*body);
    }
    for (Joint* joint : std::vector(_joints)) joint->PrepareStep(seconds);
    for (WheelCollider* wheel : std::vector(_wheels)) wheel->Simulate(seconds);
}

void World::Step(float seconds) {
    Sync();
    PrepareStep(seconds);
    _dynamics->stepSimulation(seconds, 0);
    WriteBack();
    _contacts.Update(*_dispatcher);
}

void World::WriteBack() {
    const WritingBack guard(_writingBack);
    // Watchers hear the poses written here; the list is kept still meanwhile.
    _writing.assign(_bodies.begin(), _bodies.end());
    for (size_t i = 0; i < _writing.size(); ++i) {
        BodyState* const body = _writing[i];
        if (i + 2 * prefetchAhead < _writing.size()) Prefetch(*_writing[i + 2 * prefetchAhead]);
        if (i + prefetchAhead < _writing.size()) PrefetchObject(*_writing[i + prefetchAhead]);
        if (i + 1 < _writing.size() && _writing[i + 1]->object) _writing[i + 1]->object->PrefetchChildren();
        if (!body->inWorld) continue;
        const bool moved =
            body->rigid.isKinematicObject() ? body->targetPosition || body->targetRotation : body->rigid.isActive();
        body->targetPosition.reset();
        body->targetRotation.reset();
        if (!moved) {
            body->previous = body->current;
            continue;
        }
        if (body->continuous) StopAtWalls(*body, body->current);
        body->previous = body->current;
        body->current = body->ObjectPose();
        SetObjectPose(*body->object, body->current);
        MoveTriggers(*body);
    }
    _writing.clear();
}

/// Continuous detection: a body that moved farther than its own size in the step is swept back along its path, and
/// stops where it first met something, with its velocity, for the contacts of the next step to take.
void World::StopAtWalls(BodyState& body, const Pose& before) {
    // With no solid collider (a flying player's is off) there is nothing to stop.
    if (body.colliders.empty()) return;
    btVector3 low, high;
    body.compound->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    const float radius = std::max(0.002f, 0.4f * size[size.minAxis()]);
    const glm::dvec3 from = (before * body.Offset()).position, to = body.Frame().position;
    const float travel = float(glm::distance(from, to));
    if (travel <= radius || !std::isfinite(travel)) return;
    const Vec3 direction = Vec3(glm::normalize(to - from));
    // Only what the body's layer collides with can stop it.
    const LayerMask mask{_layerMasks[static_cast<size_t>(body.body.Owner().Layer() & 31)]};
    const auto hit = SweepSphere({Vec3(from), direction}, radius, travel, mask, QueryTriggers::Ignore, &body);
    if (!hit) return;
    btTransform frame = body.rigid.getWorldTransform();
    frame.setOrigin(ToBullet(Vec3(from) + direction * std::max(0.0f, hit->distance - 0.001f)));
    body.rigid.setWorldTransform(frame);
    body.rigid.setInterpolationWorldTransform(frame);
}

void World::ShowPose(BodyState& body) {
    const WritingBack guard(_writingBack);
    SetObjectPose(body.body.Owner(), body.ObjectPose());
}

void World::Interpolate(float fraction) {
    const WritingBack guard(_writingBack);
    for (size_t i = 0; i < _bodies.size(); ++i) {
        BodyState* const body = _bodies[i];
        // Each body's lines are asked for two turns before its component's, which are found from them.
        if (i + 2 * prefetchAhead < _bodies.size()) {
            __builtin_prefetch(_bodies[i + 2 * prefetchAhead]);
            __builtin_prefetch(&_bodies[i + 2 * prefetchAhead]->inWorld);
        }
        if (i + prefetchAhead < _bodies.size()) __builtin_prefetch(&_bodies[i + prefetchAhead]->body.interpolation);
        // A transform written after the step (by a trigger's listener, say) is a teleport still to be taken in:
        // the blend between the steps must not undo it.
        if (!body->inWorld || body->body.interpolation != Interpolation::Interpolate ||
            body->rigid.isStaticOrKinematicObject() || body->dirty & poseDirty) {
            continue;
        }
        const Pose pose{glm::mix(body->previous.position, body->current.position, double(fraction)),
                        glm::slerp(body->previous.rotation, body->current.rotation, double(fraction))};
        SetObjectPose(body->body.Owner(), pose);
    }
}

}  // namespace rf::physics
