#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Application.h"

namespace rf {

/// Picks the graphics preset that a first run starts with, from what the platform tells of the device.
namespace DeviceTierDetector {

inline constexpr int Potato = 0;
inline constexpr int Low = 1;
inline constexpr int Medium = 2;
inline constexpr int High = 3;
inline constexpr int Ultra = 4;

/// Potato on a software rasteriser; else by the graphics processor's name on a touch device, else by memory and
/// cores. Logs what it saw and chose.
int DetectGraphicsPreset();

/// Whether the graphics device's name is that of a rasteriser that runs on the processor.
bool IsSoftwareRasteriser(std::string_view name);

/// Points for video memory, system memory and cores.
int DetectDesktopTier(const DeviceInfo& device);

/// The class of the graphics processor, capped by system memory and by the graphics interface.
int DetectMobileTier(const DeviceInfo& device);

/// Of a lower-cased name.
int ClassifyMobileGpu(std::string_view name);

/// The first run of digits at or after the end of the first `marker`, as a 32-bit integer.
std::optional<int> TryNumberAfter(std::string_view s, std::string_view marker);
std::optional<int> TryFirstNumber(std::string_view s);

}  // namespace DeviceTierDetector
}  // namespace rf
