#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/math/Vector.h"

// Angles are in degrees. A Quat starts as identity, and its constructor takes w first.
namespace rf {

using Quat = glm::quat;

/// Turns about z, then x, then y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}

/// The inverse of Euler, each angle in [0, 360).
Vec3 EulerAngles(const Quat& rotation);

/// Identity for a zero axis.
Quat AngleAxis(float degrees, const Vec3& about);

struct AxisAngle {
    Vec3 axis = axis::right;
    float degrees = 0.0f;  ///< In [0, 360].
};
AxisAngle ToAxisAngle(const Quat& rotation);

/// Points z along `forward`, with y as near to `up` as it can be. Identity for a zero `forward`.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::up);

/// The shortest turn between two directions. Identity when either is zero.
Quat FromToRotation(const Vec3& from, const Vec3& to);

/// The axis of the shortest turn between two unit vectors; a stable choice where they are in line.
Vec3 TurnAxis(const Vec3& from, const Vec3& to);

inline Quat Inverse(const Quat& rotation) {
    return glm::conjugate(rotation);
}
inline float Dot(const Quat& a, const Quat& b) {
    return glm::dot(a, b);
}
inline bool IsFinite(const Quat& q) {
    return IsFinite(Vec4(q.x, q.y, q.z, q.w));
}

/// Identity for a zero quaternion.
Quat Normalized(const Quat& rotation);

float Angle(const Quat& a, const Quat& b);

/// Both go the short way round, with t clamped to [0, 1].
Quat Slerp(const Quat& from, const Quat& to, float t);
Quat Lerp(const Quat& from, const Quat& to, float t);

/// Scales, then rotates, then translates.
Mat4 ComposeMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3(1.0f));

}  // namespace rf
