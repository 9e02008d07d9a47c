#pragma once

#include <vector>

namespace rf {

/// The red channel of a 3D noise texture, x fastest, then y, then z. A texture that was not made readable has no
/// CPU copy to give.
struct NoiseVolume {
    int width = 0;
    int height = 0;
    int depth = 0;
    std::vector<float> red;
    bool readable = true;
};

}  // namespace rf
