/*
 * Turns physics contacts into effects: a contact's impulse vector becomes a magnitude, which is
 * checked against a threshold and a cooldown shared by all contacts, then spawns one effect at the
 * mean contact point.
 */
#include "world/CollisionVFXEmitter.h"

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"
#include "world/VFXManager.h"

namespace rf {

void CollisionVFXEmitter::OnImpact(float impulse, std::span<const Vec3> points) {
    if (impulse < _minImpulse || Time::Now() - _lastSpawnTime < _cooldown) return;
    _lastSpawnTime = Time::Now();
    Vec3 position(0.0f);
    for (const Vec3& point : points) position += point / float(points.size());
    // With the defaults, 80 gives 0.5, 5 gives 0.03 raised to 0.1, and 400 gives 2.5 cut to 1.25.
    const float scale = glm::clamp(impulse / std::max(_referenceImpulse, 1.0f), _minScale, _maxScale);
    VFXManager::Spawn(_vfxKey, position, scale);
}

void CollisionVFXEmitter::OnContactBegin(const Contact& contact) {
    std::vector<Vec3> points(contact.points.size());
    std::ranges::transform(contact.points, points.begin(), &ContactPoint::point);
    OnImpact(glm::length(contact.impulse), points);
}

}  // namespace rf
