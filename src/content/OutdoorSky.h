#pragma once

namespace rf {

class SunAndSkyController;

/// The sky of an outdoor scene: the sun and the moon, turned by the time of day, the scattering sky with clouds of
/// the given weather (a cloud sequence position, 0 clear to 10 overcast), the lens flare and the baked reflections.
SunAndSkyController& AddOutdoorSky(float cloudSequence);

}  // namespace rf
