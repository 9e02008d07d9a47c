#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace rf {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point;
    Vec3 normal = axis::up;   ///< Points away from the other collider, towards the receiver.
    float separation = 0.0f;  ///< Negative while the two overlap.
};

/// One pair of colliders touching, as seen by the receiver: "own" is its side.
struct Contact {
    Ref<Collider> collider;
    Ref<Collider> otherCollider;
    Ref<Rigidbody> body;  ///< Null on a static side.
    Ref<Rigidbody> otherBody;
    std::vector<ContactPoint> points;  ///< Empty when the contact ends.
    Vec3 impulse;                      ///< What the step's solver gave the receiver, friction included.
    Vec3 relativeVelocity;             ///< The other side's velocity less the own side's, before the step was solved.
};

/// A component that also implements this hears of the contacts of the colliders on its object, and of those of the
/// colliders that its body moves. A static collider's contacts go to the nearest ancestor object that listens.
/// All are delivered after the step; a collider that is removed or disabled ends its contacts at the next one.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}

    /// `other` entered or left one of the listener's triggers, or the trigger that the listener's collider met.
    /// At the end it may be gone already.
    virtual void OnTriggerBegin(const Ref<Collider>&) {}
    virtual void OnTriggerEnd(const Ref<Collider>&) {}
};

}  // namespace rf
