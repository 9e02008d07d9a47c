#pragma once

#include <string_view>

#include "Graphics/GraphicsPresetSO.h"

// The built-in level tables from which the authored presets are filled. The game never calls these: they serve
// authoring, and the graphics manager offers them to tools.
namespace rf::QualityLevels {

/// "Potato" to "Ultra"; empty for a value that names no level.
std::string_view Name(VoxelQualityLevel level);

/// Sets `voxelQuality`, then every other field but the name from the table of that level. Any other value of `level`
/// changes only `voxelQuality`.
void ApplyQualityDefaults(GraphicsPresetSO& preset, VoxelQualityLevel level);

/// Fills each preset that is set from the level of its position (the last level beyond it), and names it after that
/// level. Empty entries are skipped but keep their places.
void AutoConfigureAllPresets(GraphicsSettingsSO* settings);

}  // namespace rf::QualityLevels
