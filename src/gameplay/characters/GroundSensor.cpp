/*
 * Keeps the set of ground colliders that the foot touches: a contact adds one, its end removes it,
 * and disabling empties the set. The character's extent is the object of the RagdollController
 * above, or the sensor's own object without one.
 */
#include "gameplay/characters/GroundSensor.h"

#include "gameplay/characters/RagdollController.h"
#include "platform/scene/SceneObject.h"

namespace rf {

bool GroundSensor::IsSelf(const SceneObject* other) const {
    const SceneObject* const root = _selfRoot;
    return other && root && other->IsChildOf(*root);
}

void GroundSensor::OnCreated() {
    RagdollController* const controller = Owner().GetInParent<RagdollController>(Inactive::Include);
    _selfRoot = controller ? &controller->Owner() : &Owner();
}

void GroundSensor::OnDisable() {
    _contacts.clear();
}

void GroundSensor::OnContactBegin(const Contact& contact) {
    const Collider* const other = contact.otherCollider;
    if (!other || IsSelf(&other->Owner())) return;
    if (IsGround(other->Owner().Layer())) _contacts.insert(contact.otherCollider);
}

void GroundSensor::OnContactEnd(const Contact& contact) {
    // Needs no filter, since erasing a collider that was never added does nothing.
    _contacts.erase(contact.otherCollider);
}

}  // namespace rf
