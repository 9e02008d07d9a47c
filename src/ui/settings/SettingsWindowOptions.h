#pragma once

#include <string>
#include <vector>

#include "foundation/settings/SettingsData.h"

// What the settings window's controls offer: the option texts of each selector, in the order of the indexes that the
// settings record stores, and the range of each slider. The ranges hold the record's defaults and every value that a
// graphics preset writes, unrounded, so that opening the window and applying it changes nothing. The sliders' ranges
// are the settings record's own limits, which a loaded file is clamped to.
namespace rf::SettingsWindowOptions {

using Range = SettingsRange;

inline const std::vector<std::string> graphicsPreset{"Potato", "Low", "Medium", "High", "Ultra"};
inline const std::vector<std::string> fpsLimit{"30", "60", "120", "Unlimited"};
inline const std::vector<std::string> renderScale{"50%", "80%", "100%"};
inline const std::vector<std::string> shadowQuality{"Off", "Low", "Medium", "High"};
inline const std::vector<std::string> antiAliasing{"Off", "TAA"};
inline const std::vector<std::string> waterQuality{"Plain", "Foam", "Foam and Waves"};
inline const std::vector<std::string> colorblindMode{"Off", "Protanopia", "Deuteranopia", "Tritanopia"};

inline const Range shadowDistance = *SettingsLimits("shadowDistance");
inline const Range renderDistance = *SettingsLimits("renderDistance");
inline const Range grassDistance = *SettingsLimits("grassDistance");
inline const Range volume = *SettingsLimits("masterVolume");
inline const Range cameraSensitivity = *SettingsLimits("cameraSensitivity");

}  // namespace rf::SettingsWindowOptions
