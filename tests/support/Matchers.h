/*
 * Failed expectations on glm vectors and rotations print readable values, and two matchers compare
 * positions and rotations within a tolerance.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/core/Text.h"
#include "platform/math/Rotation.h"

namespace glm {

// gtest finds these overloads by argument-dependent lookup, so they must stay in glm, the
// namespace of the printed types.
inline void PrintTo(const vec3& v, std::ostream* out) {
    *out << rf::FormatVector(v, 5);
}
inline void PrintTo(const vec2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const ivec3& v, std::ostream* out) {
    *out << rf::FormatVector(v, 0);
}
inline void PrintTo(const quat& q, std::ostream* out) {
    *out << "Euler" << rf::FormatVector(rf::EulerAngles(q), 3);
}

}  // namespace glm

namespace rf {

/// EXPECT_THAT(position, IsNear(Vec3(1, 2, 3), 0.01f))
MATCHER_P2(IsNear, expected, distance, "") {
    // The bound is inclusive, and a NaN distance fails the match.
    return Distance(arg, expected) <= distance;
}

/// EXPECT_THAT(rotation, IsTurnedLike(Euler(0, 90, 0), 0.1f))
MATCHER_P2(IsTurnedLike, expected, degrees, "") {
    return Angle(arg, expected) <= degrees;
}

}  // namespace rf
