/*
 * Measures a body's jointed neighbours once, at construction, and turns pushes on them into equal
 * changes of speed. Explosions are first reduced to one impulse at the stored centre, which then
 * goes through AddImpulse. A lone body skips this and gets the physics engine's own force calls.
 * Mass and centre are not refreshed, so a group describes the moment it was built.
 */
#include "gameplay/weapons/JointedGroup.h"

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

JointedGroup::JointedGroup(Rigidbody& body) : _bodies(Physics::JointedBodies(body)) {
    Vec3 moment(0.0f);
    for (const Rigidbody* member : _bodies) {
        _mass += member->Mass();
        moment += member->WorldCenterOfMass() * member->Mass();
    }
    _centre = _mass > 0.0f ? moment / _mass : body.WorldCenterOfMass();
}

bool JointedGroup::Contains(const Rigidbody& body) const {
    return std::ranges::find(_bodies, &body) != _bodies.end();
}

void JointedGroup::AddImpulse(const Vec3& impulse) const {
    if (_bodies.size() == 1) return _bodies.front()->AddForce(impulse, ForceMode::Impulse);
    if (_mass <= 0.0f) return;
    // Impulse over total mass is one speed for all: 10 on masses 2 and 3 gives both 2, which takes
    // 4 and 6 of the impulse.
    for (Rigidbody* const member : _bodies) member->AddForce(impulse / _mass, ForceMode::VelocityChange);
}

void JointedGroup::AddExplosionImpulse(float force, const Vec3& position, float radius, float upwardsModifier) const {
    if (_bodies.size() == 1) {
        return _bodies.front()->AddExplosionForce(force, position, radius, upwardsModifier, ForceMode::Impulse);
    }
    const float distance = Distance(_centre, position);
    if (radius > 0.0f && distance > radius) return;
    // Force 100 with radius 4 and a centre 1 away leaves 75; a radius of 0 or less gives full
    // force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the origin tilts the push upwards, while the falloff keeps the distance to the true
    // position.
    const Vec3 origin = position - axis::up * upwardsModifier;
    AddImpulse(Normalized(_centre - origin) * (force * falloff));
}

}  // namespace rf
