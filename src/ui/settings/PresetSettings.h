#pragma once

#include <string_view>

namespace rf {

struct GraphicsSettingsSO;
struct SettingsData;

/// What the settings window asks of the graphics manager's presets, until the manager itself answers it.
namespace PresetSettings {

/// The authored preset list, for scenes without a graphics manager.
inline constexpr std::string_view authoredPresets = "graphics/GraphicsSettings";

/// Writes the graphics choices of the preset at `index` into `data`, applying nothing. The preset number itself,
/// the frame rate, the stats display, colour correction and everything else stay. False, and nothing written,
/// without a list, for an index outside it, or for an empty entry.
bool TryApplyPresetToSettingsData(const GraphicsSettingsSO* settings, int index, SettingsData& data);

/// The index of the render scale table (0.5, 0.8, 1) nearest to `scale`; a tie goes to the lower index.
int NearestRenderScaleIndex(float scale);

}  // namespace PresetSettings
}  // namespace rf
