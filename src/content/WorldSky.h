#pragma once

#include "world/sky/SunAndSkyController.h"

namespace rf {

/// The sun and the moon, turned by the time of day, and the scattering sky, with the clouds of `cloudState`
/// (0 clear, 3 a few, 10 closed overcast).
SunAndSkyController& BuildSky(float cloudState = 3.0f);

}  // namespace rf
