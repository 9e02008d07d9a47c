/*
 * Both evaluators find the two keys around a time, turn the time into a fraction between them and
 * blend. A curve adds its tangents to an eased step. The search is binary, so keys out of order
 * give wrong neighbours.
 */
#include "platform/math/Curve.h"

#include <algorithm>

namespace rf {
namespace {

/// The keys on both sides of `time`; the same key twice outside the range.
template <class Key>
std::pair<const Key&, const Key&> KeysAround(const std::vector<Key>& keys, float time) {
    // The caller must rule out empty keys. Where keys share a time the last one wins, so the value
    // jumps there.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return {next == keys.begin() ? *next : next[-1], next == keys.end() ? keys.back() : *next};
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = endTime == startTime ? 0.0f : (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const auto [from, to] = KeysAround(keys, time);
    const float t = InverseLerp(from.time, to.time, time);
    // Equal slopes cancel the easing: Linear(0, 0, 2, 10) at time 0.5 has t = 0.25 and gives
    // 1.5625 + 0.9375 = 2.5.
    const float bend = t * (1.0f - t) * ((1.0f - t) * from.outTangent - t * to.inTangent);
    return SmoothStep(from.value, to.value, t) + bend * (to.time - from.time);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return colors::white;
    const auto [from, to] = KeysAround(keys, time);
    return Lerp(from.color, to.color, InverseLerp(from.time, to.time, time));
}

}  // namespace rf
