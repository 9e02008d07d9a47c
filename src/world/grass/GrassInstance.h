#pragma once

#include "platform/math/Vector.h"

namespace rf {

/// One blade of grass as the shaders read it: six floats, the culling kernel's and the vertex stage's record.
struct GrassInstance {
    static constexpr int Stride = 24;

    Vec3 position;           ///< The blade's foot, in the world.
    float scale = 1.0f;      ///< Between the settings' minScale and maxScale.
    float rotation = 0.0f;   ///< Yaw in radians, 0 to π.
    float colorHash = 0.0f;  ///< 0 to 1: the blade's shade.
};

static_assert(sizeof(GrassInstance) == GrassInstance::Stride);

}  // namespace rf
