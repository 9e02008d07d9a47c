#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace rf {

class Rigidbody;

/// The bodies that joints hold together with one body (a figure's parts, welded props), pushed as one thing: each
/// takes a share of the impulse by its mass, so that all of them change speed alike and no joint is wrenched.
class JointedGroup {
public:
    explicit JointedGroup(Rigidbody& body);

    const std::vector<Rigidbody*>& Bodies() const { return _bodies; }
    bool Contains(const Rigidbody& body) const;

    /// An impulse on the whole group, through its centre of mass.
    void AddImpulse(const Vec3& impulse) const;

    /// An explosion's push, falling off linearly from `position` to nothing at `radius`, as on one body whose mass
    /// and centre are the group's.
    void AddExplosionImpulse(float force, const Vec3& position, float radius, float upwardsModifier) const;

private:
    std::vector<Rigidbody*> _bodies;
    float _mass = 0.0f;
    Vec3 _centre{0.0f};
};

}  // namespace rf
