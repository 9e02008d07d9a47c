#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace rf {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float degToRad = pi / 180.0f;
inline constexpr float radToDeg = 180.0f / pi;
inline constexpr float infinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp this is defined when low > high (low wins for values under it), and lets NaN through.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// 1 for zero too.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

/// The one float-to-int conversion: truncates, saturates out of range, and gives 0 for NaN.
constexpr int32_t ToInt(double value) {
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return value == value ? static_cast<int32_t>(value) : 0;  // NOLINT(misc-redundant-expression)
}
inline int32_t FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int32_t CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// Halves go to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}
inline int32_t RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

/// Two's-complement arithmetic, for hashes and counters that may overflow.
constexpr int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

/// For numbers, vectors and colours.
template <class T>
constexpr T LerpUnclamped(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

/// Where `value` lies between a and b, in [0, 1]; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

/// Eases from `from` to `to` as t goes from 0 to 1.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

bool Approximately(float a, float b);
float MoveTowards(float current, float target, float maxDelta);

/// Wraps into [0, length].
float Repeat(float value, float length);

/// The shortest signed turn between two angles in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

/// One step of a critically damped spring that never overshoots; `velocity` is its state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = infinity);

/// Smooth gradient noise in about [0, 1], 0.5 on the integer lattice.
float PerlinNoise(float x, float y);

}  // namespace rf
