/*
 * Changes to a rigid body are carried from its scene settings and colliders into its Bullet body.
 * SyncBody reads the dirty flags and chooses between a full rebuild, a move and new settings. A
 * rebuild takes the body out of the world, swaps its shape and puts it back, while AddBody and
 * RemoveBody keep the near statics in step. Bullet places a body by its centre of mass, so object
 * poses are multiplied by Offset on the way in.
 */
#include <algorithm>

#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

// Bodies: their compounds, mass distribution and place in Bullet's world.
namespace rf::physics {
namespace {

/// A body of one collider centred on its frame needs no compound: box against box is far quicker than compound
/// against compound.
bool SoleShape(const BodyState& body) {
    if (body.colliders.size() != 1) return false;
    // The lone shape will stand at the body's frame without this transform, so it must be the
    // identity to within about 1e-6 in length. The compound must hold its child by now.
    const btTransform& child = body.compound->getChildTransform(0);
    return child.getOrigin().length2() < 1e-12f && child.getRotation().getAngle() < 1e-5f;
}

}  // namespace

void World::SyncBody(BodyState& body) {
    // The flags are cleared even for an unregistered body; one outside the world is rebuilt from
    // the scene whatever they say.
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
void World::ComputeMass(BodyState& body) {
    std::vector<MassPart> parts;
    for (const ColliderState* collider : body.colliders) {
        if (collider->geometry) {
            parts.push_back({collider->geometry->Mass(), PoseWithin(collider->collider.Owner(), body.body.Owner())});
        }
    }
    const double mass = body.body.Mass();
    const MassFrame frame = SpreadMass(parts, mass, body.customCenter);
    body.centerOfMass = frame.center;
    glm::dvec3 moments = frame.moments;
    if (body.customInertia) {
        moments = *body.customInertia;
    } else {
        body.inertiaRotation = frame.axes;
    }
    // Bullet takes a zero moment as infinite inertia and would not turn the body about that axis.
    // With mass 2 the least moment is 2e-6, with mass 0 it is 1e-12.
    const double least = std::max(mass, 1e-6) * 1e-6;
    body.inertia = glm::max(glm::abs(moments), glm::dvec3(least));
}

void World::RebuildCompound(BodyState& body, bool teleported) {
    // The simulated pose is the truth, unless the transform was written to; an interpolated transform lags.
    const Pose object = body.inWorld && !teleported ? body.ObjectPose() : PoseOf(body.body.Owner());
    // The object's pose is taken before this changes the centre and axes, and the frame is made
    // after it, so the object stays put while the frame moves within it.
    ComputeMass(body);
    const Pose frame = object * body.Offset();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.colliders.size()));
    // Child indices and colliderIds follow this order by id, which does not depend on the order in
    // which colliders were attached.
    std::ranges::sort(body.colliders, {}, [](const ColliderState* state) { return state->collider.Id(); });
    for (ColliderState* collider : body.colliders) {
        collider->frame = body.Offset().Inverse() * PoseWithin(collider->collider.Owner(), body.body.Owner());
        collider->child = compound->getNumChildShapes();
        const Pose offset{collider->geometry->ShapeCenter(), {1.0, 0.0, 0.0, 0.0}};
        compound->addChildShape((collider->frame * offset).ToBullet(), collider->shape.get());
    }
    for (ColliderState* trigger : body.triggers) {
        trigger->frame = body.Offset().Inverse() * PoseWithin(trigger->collider.Owner(), body.body.Owner());
    }
    body.colliderIds.clear();
    for (const ColliderState* collider : body.colliders) body.colliderIds.push_back(collider->id);
    body.inCompoundOrder = true;
    body.RefreshMaterials();
    const bool wasIn = body.inWorld;
    // The world must let go of the old shape before it is replaced, as the old compound dies on
    // the next line. RemoveBody clears inWorld, so wasIn is read first.
    RemoveBody(body);
    body.compound = std::move(compound);
    body.sole = SoleShape(body);
    body.rigid.setCollisionShape(body.sole ? body.colliders[0]->shape.get() : body.compound.get());
    body.rigid.setWorldTransform(frame.ToBullet());
    body.rigid.setInterpolationWorldTransform(frame.ToBullet());
    // After a mere change of shape both poses are kept, so interpolation runs on without a jump.
    if (teleported || !wasIn) body.previous = body.current = object;
    ApplySettings(body);
    AddBody(body);
}

void World::PlaceBody(BodyState& body, const Pose& object) {
    const btTransform frame = (object * body.Offset()).ToBullet();
    body.rigid.setWorldTransform(frame);
    body.rigid.setInterpolationWorldTransform(frame);
    // Equal poses leave nothing to interpolate, so the body does not glide to its new place. A
    // pending target would pull it away again, so both are dropped.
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
    // Bullet chooses a body's collision group as it is added, by whether it is kinematic, so a
    // switch needs the body out and in again.
    if (kinematic != rigid.isKinematicObject()) RemoveBody(body);
    rigid.setCollisionFlags(kinematic ? rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT
                                      : rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(kinematic ? 0.0f : settings.Mass(), kinematic ? btVector3(0, 0, 0) : ToBullet(body.inertia));
    rigid.updateInertiaTensor();
    rigid.setGravity(settings.UsesGravity() ? gravity : btVector3(0, 0, 0));
    rigid.setDamping(BulletDamping(settings.LinearDamping()), BulletDamping(settings.AngularDamping()));
    body.depenetration = settings.MaxDepenetrationVelocity();
    body.continuous = settings.Detection() != CollisionDetection::Discrete;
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
    // Adds back only what this call took out; during RebuildCompound the body is out already and
    // the caller adds it.
    if (wasIn && !body.inWorld) AddBody(body);
}

void World::SetGravity(const btVector3& value) {
    gravity = value;
    _dynamics->setGravity(value);
    // Each body holds its own gravity, and a sleeping one would not start to fall, so all are
    // written and woken. Those that use no gravity stay at zero.
    for (BodyState* body : _bodies) {
        body->rigid.setGravity(body->body.UsesGravity() ? gravity : btVector3(0, 0, 0));
        body->rigid.activate(true);
    }
}

void World::AddBody(BodyState& body) {
    if (body.inWorld || !body.registered) return;
    _dynamics->addRigidBody(&body.rigid);
    // Set before MoveTriggers runs, which adds triggers only for a body in the world.
    body.inWorld = true;
    ++body.generation;
    RefreshNearStatics(body);
    MoveTriggers(body);
}

void World::RemoveBody(BodyState& body) {
    if (!body.inWorld) return;
    // The copy lets Leave change nearStatics while the loop runs.
    for (ColliderState* near : std::vector(body.nearStatics)) Leave(*near, body);
    // None is near now, whatever the candidates say: the grid is asked again when it comes back.
    body.nearBox = Bounds::Empty();
    _dynamics->removeRigidBody(&body.rigid);
    body.inWorld = false;
}

/// A body's triggers are objects of their own, carried along.
void World::MoveTriggers(BodyState& body) {
    if (body.triggers.empty()) return;
    const Pose frame = body.Frame();
    for (ColliderState* trigger : body.triggers) {
        if (!trigger->object) continue;
        // The transform comes first, so that a trigger enters the broadphase with its box in the
        // right place.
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
