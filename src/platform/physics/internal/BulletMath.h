#pragma once

#include <LinearMath/btTransform.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Rotation.h"

// Bullet's maths is the same as ours: its cross product does not care which hand the axes are.
namespace rf::physics {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btVector3 ToBullet(const glm::dvec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btQuaternion ToBullet(const glm::dquat& q) {
    return ToBullet(Quat(q));
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::dvec3 Widen(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// Bullet scales velocity by (1 - d) to the step's power; ours loses a share of h·damping per step.
inline float BulletDamping(float damping) {
    const double h = 0.02;
    return static_cast<float>(1.0 - std::pow(1.0 + h * std::max(0.0f, damping), -1.0 / h));
}

/// A rigid pose in double precision: our frames, before they go to Bullet's floats.
struct Pose {
    glm::dvec3 position{0.0};
    glm::dquat rotation{1.0, 0.0, 0.0, 0.0};

    glm::dvec3 Apply(const glm::dvec3& p) const { return position + rotation * p; }
    glm::dvec3 Unapply(const glm::dvec3& p) const { return glm::conjugate(rotation) * (p - position); }
    Pose operator*(const Pose& other) const { return {Apply(other.position), rotation * other.rotation}; }
    Pose Inverse() const {
        const glm::dquat inverse = glm::conjugate(rotation);
        return {inverse * -position, inverse};
    }
    btTransform ToBullet() const { return btTransform(physics::ToBullet(rotation), physics::ToBullet(position)); }
    static Pose From(const btTransform& t) {
        const btQuaternion q = t.getRotation();
        return {Widen(t.getOrigin()), glm::dquat(q.w(), q.x(), q.y(), q.z())};
    }
};

}  // namespace rf::physics
