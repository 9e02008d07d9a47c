#include <algorithm>

#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

// Bodies: their compounds, mass distribution and place in Bullet's world.
namespace rf::physics {
namespace {

/// Bullet scales velocity by (1 - d) to the step's power; ours loses a share of h·damping per step.
float Damping(float damping) {
    const double h = 0.02;
    return static_cast<float>(1.0 - std::pow(1.0 + h * std::max(0.0f, damping), -1.0 / h));
}

glm::dmat3 Diagonal(const glm::dvec3& v) {
    return {v.x, 0, 0, 0, v.y, 0, 0, 0, v.z};
}

/// A body of one collider centred on its frame needs no compound: box against box is far quicker than compound
/// against compound.
bool SoleShape(const BodyState& body) {
    if (body.colliders.size() != 1) return false;
    const btTransform& child = body.compound->getChildTransform(0);
    return child.getOrigin().length2() < 1e-12f && child.getRotation().getAngle() < 1e-5f;
}

}  // namespace

void World::SyncBody(BodyState& body) {
    const uint8_t dirty = std::exchange(body.dirty, 0);
    if (!body.registered) return;
    if (dirty & (shapeDirty | massDirty) || !body.inWorld) {
        RebuildCompound(body, (dirty & poseDirty) != 0);
    } else if (dirty & poseDirty) {
        PlaceBody(body, PoseOf(body.body.Owner()));
    }
    if (dirty & settingsDirty || !body.inWorld) ApplySettings(body);
    if (!body.inWorld) AddBody(body);
}

/// Mass shared among the solid colliders by volume, in the object's space.
void World::ComputeMass(BodyState& body, const Pose& object) {
    double volume = 0.0;
    glm::dvec3 moment(0.0);
    struct Share {
        MassShare share;
        Pose relative;
    };
    std::vector<Share> shares;
    for (const ColliderState* collider : body.colliders) {
        if (!collider->geometry) continue;
        const Pose relative = object.Inverse() * PoseOf(collider->collider.Owner());
        shares.push_back({collider->geometry->Mass(), relative});
        volume += shares.back().share.volume;
        moment += shares.back().share.volume * relative.Apply(shares.back().share.centroid);
    }
    const double mass = body.body.Mass();
    const glm::dvec3 center = body.customCenter ? *body.customCenter : volume > 0.0 ? moment / volume : glm::dvec3(0.0);
    glm::dmat3 tensor(0.0);
    for (const Share& part : shares) {
        const double partMass = volume > 0.0 ? mass * part.share.volume / volume : 0.0;
        const glm::dmat3 turn = glm::mat3_cast(part.relative.rotation);
        const glm::dvec3 d = part.relative.Apply(part.share.centroid) - center;
        tensor += partMass * (turn * Diagonal(part.share.unitInertia) * glm::transpose(turn));
        tensor += partMass * (glm::dot(d, d) * glm::dmat3(1.0) - glm::outerProduct(d, d));
    }
    if (volume <= 0.0) tensor = glm::dmat3(mass / 6.0);
    body.centerOfMass = center;
    // Principal axes, so that Bullet's diagonal inertia is exact.
    const auto at = [&](int row, int column) { return static_cast<float>(tensor[column][row]); };
    btMatrix3x3 matrix{at(0, 0), at(0, 1), at(0, 2), at(1, 0), at(1, 1), at(1, 2), at(2, 0), at(2, 1), at(2, 2)};
    btMatrix3x3 axes;
    matrix.diagonalize(axes, 1e-9f, 32);
    btQuaternion turn;
    axes.getRotation(turn);
    glm::dvec3 moments(matrix[0][0], matrix[1][1], matrix[2][2]);
    if (body.customInertia) {
        moments = *body.customInertia;
    } else {
        body.inertiaRotation = glm::normalize(glm::dquat(turn.w(), turn.x(), turn.y(), turn.z()));
    }
    const double least = std::max(mass, 1e-6) * 1e-6;
    body.inertia = glm::max(glm::abs(moments), glm::dvec3(least));
}

void World::RebuildCompound(BodyState& body, bool teleported) {
    // The simulated pose is the truth, unless the transform was written to; an interpolated transform lags.
    const Pose object = body.inWorld && !teleported ? body.ObjectPose() : PoseOf(body.body.Owner());
    ComputeMass(body, object);
    const Pose frame = object * body.Offset();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.colliders.size()));
    std::ranges::sort(body.colliders, {}, [](const ColliderState* state) { return state->collider.Id(); });
    for (ColliderState* collider : body.colliders) {
        collider->frame = frame.Inverse() * PoseOf(collider->collider.Owner());
        collider->child = compound->getNumChildShapes();
        const Pose offset{collider->geometry->ShapeCenter(), {1.0, 0.0, 0.0, 0.0}};
        compound->addChildShape((collider->frame * offset).ToBullet(), collider->shape.get());
    }
    for (ColliderState* trigger : body.triggers) trigger->frame = frame.Inverse() * PoseOf(trigger->collider.Owner());
    const bool wasIn = body.inWorld;
    RemoveBody(body);
    body.compound = std::move(compound);
    body.rigid.setCollisionShape(SoleShape(body) ? body.colliders[0]->shape.get() : body.compound.get());
    body.rigid.setWorldTransform(frame.ToBullet());
    body.rigid.setInterpolationWorldTransform(frame.ToBullet());
    if (teleported || !wasIn) body.previous = body.current = object;
    ApplySettings(body);
    AddBody(body);
}

void World::PlaceBody(BodyState& body, const Pose& object) {
    const btTransform frame = (object * body.Offset()).ToBullet();
    body.rigid.setWorldTransform(frame);
    body.rigid.setInterpolationWorldTransform(frame);
    body.previous = body.current = object;
    body.targetPosition.reset();
    body.targetRotation.reset();
    if (body.inWorld) _dynamics->updateSingleAabb(&body.rigid);
    MoveTriggers(body);
    body.rigid.activate(true);
}

void World::ApplySettings(BodyState& body) {
    Rigidbody& settings = body.body;
    btRigidBody& rigid = body.rigid;
    const bool kinematic = settings.IsKinematic();
    const bool wasIn = body.inWorld;
    if (kinematic != rigid.isKinematicObject()) RemoveBody(body);
    rigid.setCollisionFlags(kinematic ? rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT
                                      : rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(kinematic ? 0.0f : settings.Mass(), kinematic ? btVector3(0, 0, 0) : ToBullet(body.inertia));
    rigid.updateInertiaTensor();
    rigid.setGravity(settings.UsesGravity() ? gravity : btVector3(0, 0, 0));
    rigid.setDamping(Damping(settings.LinearDamping()), Damping(settings.AngularDamping()));
    const Freeze freeze = settings.Constraints();
    rigid.setLinearFactor(
        btVector3(!Has(freeze, Freeze::PositionX), !Has(freeze, Freeze::PositionY), !Has(freeze, Freeze::PositionZ)));
    rigid.setAngularFactor(
        btVector3(!Has(freeze, Freeze::RotationX), !Has(freeze, Freeze::RotationY), !Has(freeze, Freeze::RotationZ)));
    if (kinematic) {
        rigid.setActivationState(DISABLE_DEACTIVATION);
    } else if (rigid.getActivationState() == DISABLE_DEACTIVATION) {
        rigid.forceActivationState(ACTIVE_TAG);
    }
    if (wasIn && !body.inWorld) AddBody(body);
}

void World::SetGravity(const btVector3& value) {
    gravity = value;
    _dynamics->setGravity(value);
    for (BodyState* body : _bodies) {
        body->rigid.setGravity(body->body.UsesGravity() ? gravity : btVector3(0, 0, 0));
        body->rigid.activate(true);
    }
}

void World::AddBody(BodyState& body) {
    if (body.inWorld || !body.registered) return;
    _dynamics->addRigidBody(&body.rigid);
    body.inWorld = true;
    ++body.generation;
    RefreshNearStatics(body);
    MoveTriggers(body);
}

void World::RemoveBody(BodyState& body) {
    if (!body.inWorld) return;
    for (ColliderState* near : std::vector(body.nearStatics)) Leave(*near, body);
    _dynamics->removeRigidBody(&body.rigid);
    body.inWorld = false;
}

/// A body's triggers are objects of their own, carried along.
void World::MoveTriggers(BodyState& body) {
    const Pose frame = body.Frame();
    for (ColliderState* trigger : body.triggers) {
        if (!trigger->object) continue;
        trigger->object->setWorldTransform(
            (frame * trigger->frame * Pose{trigger->geometry->ShapeCenter(), {1, 0, 0, 0}}).ToBullet());
        if (!trigger->inWorld && body.inWorld) {
            trigger->inWorld = true;
            _dynamics->addCollisionObject(trigger->object.get(), btBroadphaseProxy::DefaultFilter,
                                          btBroadphaseProxy::AllFilter);
        } else if (trigger->inWorld) {
            _dynamics->updateSingleAabb(trigger->object.get());
        }
    }
}

}  // namespace rf::physics
