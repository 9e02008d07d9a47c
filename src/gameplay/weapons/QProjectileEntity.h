#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace rf {

class EventBus;
/// A launched body: flies with continuous collision detection, never touches its shooter, reports its first
/// contact at the contact point and is gone. It deals no damage itself; listeners of its contact do.
class QProjectileEntity : public Component, public ContactListener {
public:
    using Requires = RequiredComponents<Rigidbody>;

    /// Raised with the contact point; wired by the template.
    Event<const Vec3&> onHitPoint;
    /// Raised with the first contact.
    Event<const Contact&> OnHit;

    SceneObject* Instigator() const { return _instigator; }

    /// Sets the body moving along `direction` × `speed` (not normalised here) and starts the lifetime.
    void Init(const Vec3& direction, float speed, float lifetime, SceneObject* shooter);

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnContactBegin(const Contact& contact) override;

private:
    void IgnoreShooterColliders(SceneObject& shooter) const;

    Ref<SceneObject> _instigator;
    Ref<EventBus> _eventBus;
    Ref<Rigidbody> rb;
    bool triggered = false;
};

}  // namespace rf
