/*
 * Launches a projectile and turns its first contact into events before destroying it. OnCreated
 * finds the body that Init sets moving, so Init has to come after it. A contact raises the
 * projectile's own events first, then the bus event.
 */
#include "gameplay/weapons/QProjectileEntity.h"

#include "foundation/events/GameEvents.h"
#include "platform/injection/Container.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void QProjectileEntity::Inject(Container& container) {
    _eventBus = container.TryResolve<EventBus>();
}

void QProjectileEntity::OnCreated() {
    rb = Owner().Get<Rigidbody>();
}

void QProjectileEntity::Init(const Vec3& direction, float speed, float lifetime, SceneObject* shooter) {
    _instigator = shooter;
    if (shooter) IgnoreShooterColliders(*shooter);
    if (Rigidbody* const body = rb) {
        // Continuous detection keeps a fast body from passing through thin colliders between two
        // physics steps.
        body->SetDetection(CollisionDetection::ContinuousDynamic);
        body->SetVelocity(direction * speed);
    }
    // With a lifetime of 0 or less no timer is set, and only a contact ends the flight.
    if (lifetime > 0.0f) Owner().DestroyAfter(lifetime);
}

void QProjectileEntity::IgnoreShooterColliders(SceneObject& shooter) const {
    const std::vector<Collider*> own = Owner().GetAllInChildren<Collider>();
    // Starting from the root covers the shooter's whole hierarchy, not just the object passed in.
    const std::vector<Collider*> theirs = shooter.Root().GetAllInChildren<Collider>();
    for (const Collider* mine : own) {
        for (const Collider* other : theirs) Physics::IgnoreCollision(*mine, *other);
    }
}

void QProjectileEntity::OnContactBegin(const Contact& contact) {
    // One projectile may touch several things before it is gone; the flag lets only the first
    // contact with a point count.
    if (triggered || contact.points.empty()) return;
    triggered = true;
    const Vec3 point = contact.points.front().point;
    // Moved before the events, so listeners that read the object's position find it at the
    // contact.
    Owner().SetPosition(point);
    OnHit.Raise(contact);
    onHitPoint.Raise(point);
    if (_eventBus) {
        SceneObject* const target = contact.otherCollider ? &contact.otherCollider->Owner() : nullptr;
        _eventBus->Emit(GameEvents::OnProjectileHit, ProjectileHitData{point, target, _instigator});
    }
    Owner().Destroy();
}

}  // namespace rf
