#pragma once

#include <glm/glm.hpp>

#include "platform/math/Scalar.h"

// The world is left-handed: x right, y up, z forward. Vectors start as zero, matrices as identity.
namespace rf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Int3 = glm::ivec3;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
}  // namespace axis

template <glm::length_t N>
using FloatVector = glm::vec<N, float>;

template <glm::length_t N>
float Dot(const FloatVector<N>& a, const FloatVector<N>& b) {
    return glm::dot(a, b);
}
template <glm::length_t N>
float LengthSquared(const FloatVector<N>& v) {
    return glm::dot(v, v);
}
template <glm::length_t N>
float Length(const FloatVector<N>& v) {
    return std::sqrt(glm::dot(v, v));
}
template <glm::length_t N>
float Distance(const FloatVector<N>& a, const FloatVector<N>& b) {
    return Length(b - a);
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}

/// Zero for a length of 1e-5 or less.
template <glm::length_t N>
FloatVector<N> Normalized(const FloatVector<N>& v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : FloatVector<N>(0.0f);
}

/// The tolerant equality of positions and directions: closer than 1e-5.
template <glm::length_t N>
bool NearlyEqual(const FloatVector<N>& a, const FloatVector<N>& b) {
    return LengthSquared(a - b) < 9.9999994e-11f;
}
template <glm::length_t N>
bool NearlyZero(const FloatVector<N>& v) {
    return NearlyEqual(v, FloatVector<N>(0.0f));
}

template <glm::length_t N>
bool IsFinite(const FloatVector<N>& v) {
    for (glm::length_t i = 0; i < N; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

template <glm::length_t N>
FloatVector<N> ClampLength(const FloatVector<N>& v, float maxLength) {
    return LengthSquared(v) > maxLength * maxLength ? v / Length(v) * maxLength : v;
}

template <glm::length_t N>
FloatVector<N> MoveTowards(const FloatVector<N>& current, const FloatVector<N>& target, float maxDistance) {
    const float distance = Distance(current, target);
    if (distance == 0.0f || distance <= maxDistance) return target;
    return current + (target - current) / distance * maxDistance;
}

inline float MinComponent(const Vec3& v) {
    return glm::min(v.x, glm::min(v.y, v.z));
}
inline float MaxComponent(const Vec3& v) {
    return glm::max(v.x, glm::max(v.y, v.z));
}
inline Int3 FloorToInt(const Vec3& v) {
    return {FloorToInt(v.x), FloorToInt(v.y), FloorToInt(v.z)};
}
inline Int3 CeilToInt(const Vec3& v) {
    return {CeilToInt(v.x), CeilToInt(v.y), CeilToInt(v.z)};
}
inline Int3 RoundToInt(const Vec3& v) {
    return {RoundToInt(v.x), RoundToInt(v.y), RoundToInt(v.z)};
}

/// `onto` and `normal` may have any length; a zero one projects nothing.
Vec3 Project(const Vec3& v, const Vec3& onto);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

/// Some unit vector at right angles to `v`, always the same one.
Vec3 Perpendicular(const Vec3& v);

/// In degrees; 0 when either vector is zero.
float Angle(const Vec3& from, const Vec3& to);
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& about);

/// Turns the direction and blends the length. Finite for parallel, opposite and zero inputs.
Vec3 Slerp(const Vec3& from, const Vec3& to, float t);

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = infinity);

inline Vec3 TransformPoint(const Mat4& m, const Vec3& point) {
    return Vec3(m * Vec4(point, 1.0f));
}

}  // namespace rf
