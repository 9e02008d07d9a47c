#pragma once

namespace rf {

class SunAndSkyController;

/// The sky of a scene by day: the sun and the moon, turned by the time of day, the scattering sky with a few clouds,
/// the lens flare and the baked reflections.
SunAndSkyController& AddDaySky();

}  // namespace rf
