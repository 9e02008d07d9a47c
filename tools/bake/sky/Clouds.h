#pragma once

#include "world/sky/CloudCubemap.h"
#include "world/sky/CloudStates.h"

namespace rf::clouds {

/// One state's sky: every state reads the same noise field, so that blending neighbours grows or thins the same
/// clouds instead of swapping them. Alpha is the cover; the colour greys towards the thick parts.
CloudCubemap BakeState(const CloudStates::State& state, int faceSize);

}  // namespace rf::clouds
