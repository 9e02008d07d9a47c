/*
 * Geometry on vectors of any length: projections, angles, turning and a damped spring. Slerp
 * borrows its axis and turn from the quaternion functions, which in turn use Perpendicular and
 * Angle from here. Near-zero inputs are caught before they can become a divisor.
 */
#include "platform/math/Vector.h"

#include "platform/math/Rotation.h"

namespace rf {

Vec3 Project(const Vec3& v, const Vec3& onto) {
    const float lengthSquared = LengthSquared(onto);
    return lengthSquared < 1e-30f ? Vec3() : onto * (Dot(v, onto) / lengthSquared);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    return v - Project(v, normal);
}

Vec3 Perpendicular(const Vec3& v) {
    const Vec3 direction = Normalized(v);
    if (NearlyZero(direction)) return axis::right;
    // Crossing with an axis nearly in line with `direction` would lose precision, so steep
    // directions use forward instead of up.
    return Normalized(Cross(std::abs(direction.y) < 0.9f ? axis::up : axis::forward, direction));
}

float Angle(const Vec3& from, const Vec3& to) {
    if (LengthSquared(from) * LengthSquared(to) < 1e-30f) return 0.0f;
    // Both arguments scale with the two lengths, so nothing needs normalising, and atan2 stays
    // accurate near 0 and 180 degrees.
    return std::atan2(Length(Cross(from, to)), Dot(from, to)) * radToDeg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& about) {
    return Angle(from, to) * Sign(Dot(about, Cross(from, to)));
}

Vec3 Slerp(const Vec3& from, const Vec3& to, float t) {
    const Vec3 start = Normalized(from), end = Normalized(to);
    if (NearlyZero(start) || NearlyZero(end)) return Lerp(from, to, t);
    const Quat turn = AngleAxis(Angle(start, end) * Clamp01(t), TurnAxis(start, end));
    return turn * start * Lerp(Length(from), Length(to), t);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = glm::max(smoothTime, 1e-4f);
    const float frequency = 2.0f / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Limiting the offset limits the speed; `current - offset` is then a nearer, temporary target.
    const Vec3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vec3 drift = (velocity + frequency * offset) * deltaTime;
    const Vec3 next = current - offset + (offset + drift) * decay;
    velocity = (velocity - frequency * drift) * decay;

    // Compare with the real target, not the temporary one. Once past it, stop there and drop the
    // velocity, or the next step would carry on beyond.
    const bool overshot = Dot(target - current, next - target) > 0.0f;
    if (overshot) velocity = Vec3();
    return overshot ? target : next;
}

}  // namespace rf
