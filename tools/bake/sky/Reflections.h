#pragma once

#include <string>

#include "world/sky/CloudCubemap.h"
#include "world/sky/SkyTable.h"

namespace rf::reflections {

/// The sun heights, from the lowest to the highest, of the reflections that a sun picks by its own height.
inline constexpr float sunHeights[] = {-0.6f, -0.1f, 0.05f, 0.3f, 0.85f};

/// "sky/reflections/sky01" and on, without the extension.
std::string ResourcePath(size_t index);

/// The clear sky around a viewer on the ground for a sun at this height, as the surfaces reflect it: single
/// scattering and the multiple-scattering table, rolled off into eight bits a channel, and the ground below.
CloudCubemap BakeReflection(const SkyTable& transmittance, const SkyTable& multipleScattering, float sunHeight,
                            int faceSize);

}  // namespace rf::reflections
