/*
 * Builds, blends and takes apart rotations held as unit quaternions. Directions pass through
 * TurnAxis and AngleAxis to become a turn, and ToAxisAngle leads back to an angle. A quaternion
 * and its negative are the same rotation, which the angle and blend functions have to allow for.
 */
#include "platform/math/Rotation.h"

namespace rf {
namespace {

float ToTurn(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    // Rounding must not show a tiny negative angle as nearly a whole turn.
    if (std::abs(degrees) < 1e-4f) return 0.0f;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

}  // namespace

Quat Euler(const Vec3& degrees) {
    const Vec3 radians = degrees * degToRad;
    return glm::angleAxis(radians.y, axis::up) * glm::angleAxis(radians.x, axis::right) *
           glm::angleAxis(radians.z, axis::forward);
}

Vec3 EulerAngles(const Quat& rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The z column is (sin yaw * cos pitch, -sin pitch, cos yaw * cos pitch). The cosine taken
    // from it is never negative, so Euler(100, 0, 0) comes back as the equal turn (80, 180, 180).
    const double cosPitch = std::hypot(m[2].x, m[2].z);
    const float pitch = ToTurn(std::atan2(-m[2].y, cosPitch));
    // Looking straight up or down, yaw and roll are one turn: report it as yaw.
    if (cosPitch < 1e-5) return {pitch, ToTurn(std::atan2(-m[0].z, m[0].x)), 0.0f};
    return {pitch, ToTurn(std::atan2(m[2].x, m[2].z)), ToTurn(std::atan2(m[0].y, m[1].y))};
}

Quat AngleAxis(float degrees, const Vec3& about) {
    const Vec3 unit = Normalized(about);
    return NearlyZero(unit) ? Quat() : glm::angleAxis(degrees * degToRad, unit);
}

AxisAngle ToAxisAngle(const Quat& rotation) {
    const Vec3 imaginary(rotation.x, rotation.y, rotation.z);
    const float sine = Length(imaginary);
    if (sine < 1e-12f) return {};
    // Only the ratio of sine to w matters, so a small drift from unit length does no harm.
    return {imaginary / sine, 2.0f * std::atan2(sine, rotation.w) * radToDeg};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    if (NearlyZero(z)) return {};
    const Vec3 x = Normalized(Cross(Normalized(up), z));
    // `up` is zero or in line with `forward` and cannot fix the roll, so take the shortest turn
    // instead.
    if (NearlyZero(x)) return FromToRotation(axis::forward, z);
    return Normalized(glm::quat_cast(Mat3(x, Cross(z, x), z)));
}

Vec3 TurnAxis(const Vec3& from, const Vec3& to) {
    const Vec3 about = Normalized(Cross(from, to));
    // The cross product of nearly parallel vectors is mostly rounding error; the projection makes
    // it perpendicular to `from` again.
    return NearlyZero(about) ? Perpendicular(from) : Normalized(ProjectOnPlane(about, from));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 start = Normalized(from), end = Normalized(to);
    return AngleAxis(Angle(start, end), TurnAxis(start, end));
}

Quat Normalized(const Quat& rotation) {
    return glm::normalize(rotation);
}

float Angle(const Quat& a, const Quat& b) {
    const float degrees = ToAxisAngle(Inverse(a) * b).degrees;
    // The negative of a 90 degree turn reads as 270, and 360 - 270 brings back 90.
    return glm::min(degrees, 360.0f - degrees);
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return Normalized(glm::slerp(from, to, Clamp01(t)));
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    // Flipping `to` on a negative dot product keeps the blend on the short way.
    return Normalized(from * (1.0f - t) + to * (t * Sign(Dot(from, to))));
}

Mat4 ComposeMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const Mat3 basis = glm::mat3_cast(rotation);
    return {Vec4(basis[0] * scale.x, 0), Vec4(basis[1] * scale.y, 0), Vec4(basis[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace rf
