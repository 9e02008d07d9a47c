#pragma once

namespace rf {

/// Console commands that read the game's state for a tester: what is left of the voxels about a point, whether a
/// body moved, how many figures are dead, which tools are equipped, and what the settings file holds. Each reading
/// of voxels or of a body is compared with the one before it, so that a played script can name the outcome.
void RegisterProbeCommands();

}  // namespace rf
