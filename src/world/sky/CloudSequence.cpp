/*
 * Turns a slider value into a blend of two neighbouring cloud states: Position01 gives a position,
 * Choose finds the pair and the fraction there, and Morph eases that fraction.
 */
#include "world/sky/CloudSequence.h"

#include <limits>

#include "platform/math/Scalar.h"

namespace rf::CloudSequence {

bool NearlyEqual(float a, float b) {
    // The floor keeps two zeros equal, since the strict comparison below fails against a tolerance
    // of 0.
    const float tolerance =
        std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float ComputeClearLerp01(float q) {
    return 1.0f - Clamp01(q);
}

float Position01(float q) {
    return q < 1.0f ? 0.0f : Clamp01((std::fmin(q, 10.0f) - 1.0f) / 9.0f);
}

float Floor01_10(float slider) {
    return Clamp(std::floor(slider), 0.0f, 10.0f);
}

Segment Choose(int count, float t, float snapEpsilon) {
    if (t <= snapEpsilon) return {0, 0, 0.0f};
    if (t >= 1.0f - snapEpsilon) return {count - 1, count - 1, 0.0f};
    const float f = t * static_cast<float>(count - 1);
    // Ten states at t = 0.5 give f = 4.5: states 4 and 5, half way.
    const int segment = Clamp(FloorToInt(f), 0, count - 2);
    return {segment, segment + 1, Clamp01(f - static_cast<float>(segment))};
}

float Morph(float fraction, float ease) {
    if (ease <= 0.0f) return fraction;
    const float smooth = fraction * fraction * (3.0f - 2.0f * fraction);
    return fraction + (smooth - fraction) * Clamp01(ease);
}

}  // namespace rf::CloudSequence
