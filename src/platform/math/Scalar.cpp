/*
 * Scalar helpers for comparing, stepping, wrapping and smoothing, plus gradient noise. Angles wrap
 * through Repeat, and damping is handed to the vector version so that there is one spring to
 * maintain. Noise blends the slopes of the four lattice corners around a point.
 */
#include "platform/math/Scalar.h"

#include <algorithm>

#include "platform/math/Vector.h"

namespace rf {
namespace {

float LatticeSlope(int32_t cellX, int32_t cellY, float dx, float dy) {
    uint32_t hash = static_cast<uint32_t>(cellX) * 0x9E3779B1u ^ static_cast<uint32_t>(cellY) * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    // The top 8 bits choose one of 256 directions: 64 gives a quarter turn, so the result is about
    // dy.
    const float angle = static_cast<float>(hash >> 24) * (2.0f * pi / 256.0f);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The denormal floor lets 0 equal 0, as the comparison is strict.
    return std::abs(b - a) < std::max(tolerance, 8.0f * std::numeric_limits<float>::denorm_min());
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float Repeat(float value, float length) {
    // Floor brings -30 to 330 for a length of 360. A tiny negative value can round to `length`
    // itself.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360.0f);
    return turn > 180.0f ? turn - 360.0f : turn;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 state(velocity, 0, 0);
    const float next = SmoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), state, smoothTime, deltaTime, maxSpeed).x;
    velocity = state.x;
    return next;
}

float PerlinNoise(float x, float y) {
    const int32_t x0 = FloorToInt(x), y0 = FloorToInt(y);
    // FloorToInt saturates at the largest int, where a plain + 1 would overflow.
    const int32_t x1 = WrappingAdd(x0, 1), y1 = WrappingAdd(y0, 1);
    const float dx = x - std::floor(x), dy = y - std::floor(y);
    const float low = SmoothStep(LatticeSlope(x0, y0, dx, dy), LatticeSlope(x1, y0, dx - 1, dy), dx);
    const float high = SmoothStep(LatticeSlope(x0, y1, dx, dy - 1), LatticeSlope(x1, y1, dx - 1, dy - 1), dx);
    return 0.5f + 0.7071f * SmoothStep(low, high, dy);
}

}  // namespace rf
