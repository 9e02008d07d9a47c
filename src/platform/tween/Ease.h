#pragma once

#include <cstdint>

namespace rf {

/// How a tween moves from its start to its end. Out-quad is the default.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

/// The eased share of the way at time t in [0, 1]. Exact at 0 and 1; the back eases overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace rf
