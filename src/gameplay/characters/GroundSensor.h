/*
 * Tells whether a foot stands on something, from contact callbacks that keep a set of touched
 * ground colliders; it is grounded while the set is not empty.
 */
#pragma once

#include <unordered_set>

#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Layers.h"

namespace rf {

/// Counts a foot's contacts with the ground, leaving out the character's own colliders.
class GroundSensor : public Component, public ContactListener {
public:
    // Read when a contact begins, so a later change does not affect contacts already held.
    LayerMask groundMask = LayerMask::All();

    bool IsGrounded() const { return !_contacts.empty(); }
    int ContactCount() const { return static_cast<int>(_contacts.size()); }

    bool IsSelf(const SceneObject* other) const;
    bool IsGround(int layer) const { return groundMask.Contains(layer); }

    void OnCreated() override;
    void OnDisable() override;
    void OnContactBegin(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;

private:
    // As a set, it counts a collider once even if its contact is reported twice.
    std::unordered_set<Ref<Collider>> _contacts;
    Ref<SceneObject> _selfRoot;
};

}  // namespace rf
