#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace rf {

/// A cubic Hermite curve that holds its end values outside its keys. Without keys it is 0.
struct Curve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };
    std::vector<Key> keys;  ///< In order of time.

    static Curve Constant(float value) { return {{{0.0f, value}}}; }
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
};

/// Colours blended linearly between keys, held outside them. Without keys it is white.
struct Gradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    std::vector<Key> keys;  ///< In order of time.

    Color Evaluate(float time) const;
};

}  // namespace rf
