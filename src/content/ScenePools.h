#pragma once

namespace rf {

/// The keyed pools that every game scene holds, on one object: the world's positional sounds, the interface's flat
/// ones, the visual effects and the bullet decals, each reading its authored library.
void AddScenePools();

}  // namespace rf
