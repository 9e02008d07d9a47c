#pragma once

#include <string>
#include <vector>

// What the settings window's controls offer: the option texts of each selector, in the order of the indexes that the
// settings record stores, and the range of each slider. The ranges hold the record's defaults and every value that a
// graphics preset writes, unrounded, so that opening the window and applying it changes nothing.
namespace rf::SettingsWindowOptions {

struct Range {
    float min;
    float max;
};

inline const std::vector<std::string> graphicsPreset{"Potato", "Low", "Medium", "High", "Ultra"};
inline const std::vector<std::string> fpsLimit{"30", "60", "120", "Unlimited"};
inline const std::vector<std::string> renderScale{"50%", "80%", "100%"};
inline const std::vector<std::string> shadowQuality{"Off", "Low", "Medium", "High"};
inline const std::vector<std::string> antiAliasing{"Off", "TAA"};
inline const std::vector<std::string> waterQuality{"Plain", "Foam", "Foam and Waves"};
inline const std::vector<std::string> colorblindMode{"Off", "Protanopia", "Deuteranopia", "Tritanopia"};

inline constexpr Range shadowDistance{0.0f, 200.0f};
inline constexpr Range renderDistance{150.0f, 1500.0f};
inline constexpr Range grassDistance{0.0f, 100.0f};
inline constexpr Range volume{0.0f, 1.0f};
inline constexpr Range cameraSensitivity{0.1f, 10.0f};

}  // namespace rf::SettingsWindowOptions
