/*
 * Rates the device and returns a preset from Potato, 0, to Ultra, 4. DetectGraphicsPreset reads
 * the device, puts software rasterisers at the bottom, and sends touch devices through the
 * name-based path and the others through the point-based one. The mobile path lower-cases the name
 * once, and the classifiers then search it for lower-case markers, so they depend on that step. No
 * state is kept between calls.
 */
#include "foundation/settings/DeviceTierDetector.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace rf::DeviceTierDetector {
namespace {

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips whatever stands before the first digit, so from 0 "adreno (tm) 740" gives 740. Without a
// digit the result is empty. `from` may equal the length of `s` but not exceed it.
std::optional<int> ParseDigitsFrom(std::string_view s, size_t from) {
    const auto begin = std::find_if(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(), IsDigit);
    if (begin == s.end()) return std::nullopt;
    const auto end = std::find_if_not(begin, s.end(), IsDigit);
    return ParseNumber<int>(std::string_view(begin, end));
}

// "apple a15 gpu" gives 15 and so Ultra; 12 to 14 are High and lower numbers Medium. A name with
// "apple m" is Ultra, and one with neither marker, such as "apple gpu", is High.
int ClassifyApple(std::string_view name) {
    if (const std::optional<int> number = TryNumberAfter(name, "apple a")) {
        return *number > 14 ? Ultra : (*number > 11 ? High : Medium);
    }
    return Contains(name, "apple m") ? Ultra : High;
}

int ClassifyAdreno(std::string_view name) {
    const std::optional<int> number = TryFirstNumber(name);
    if (!number) return Low;
    if (*number >= 740) return Ultra;
    if (*number >= 650) return High;
    if (*number >= 630) return Medium;
    return *number >= 610 ? Low : Potato;
}

/// Numbers from 310 up are the newer four-digit-style models; the lower thresholds are those of the older two digits.
int ClassifyMali(std::string_view name) {
    const std::optional<int> number = TryNumberAfter(name, "mali-g");
    if (!number) return Potato;
    constexpr std::pair<int, int> thresholds[] = {{700, High}, {610, Medium}, {510, Low}, {310, Potato},
                                                  {76, High},  {68, Medium},  {51, Low}};
    // The first threshold reached wins, so the order matters: 57 falls through to the 51 row and
    // is Low, while 320 stops at the 310 row as Potato and never reaches the 76 row, which would
    // make it High.
    for (const auto& [least, tier] : thresholds) {
        if (*number >= least) return tier;
    }
    return Potato;
}

}  // namespace

std::optional<int> TryNumberAfter(std::string_view s, std::string_view marker) {
    const size_t at = s.find(marker);
    return at == std::string_view::npos ? std::nullopt : ParseDigitsFrom(s, at + marker.size());
}

std::optional<int> TryFirstNumber(std::string_view s) {
    return ParseDigitsFrom(s, 0);
}

int ClassifyMobileGpu(std::string_view name) {
    if (name.empty()) return Low;
    if (Contains(name, "apple")) return ClassifyApple(name);
    if (Contains(name, "adreno")) return ClassifyAdreno(name);
    if (Contains(name, "immortalis")) return High;
    if (Contains(name, "mali")) return ClassifyMali(name);
    if (Contains(name, "xclipse")) return High;
    // A name that matches no known family gets the same cautious tier as an empty one.
    return Low;
}

int DetectMobileTier(const DeviceInfo& device) {
    int tier = ClassifyMobileGpu(ToLower(device.graphicsDeviceName));
    const int memory = device.systemMemoryMb;
    // The caps only ever lower the tier: Ultra with 3500 MB becomes Medium, and Potato stays
    // Potato. A memory size of 0 or less applies no cap.
    if (memory >= 1 && memory < 3072) tier = std::min(tier, Low);
    if (memory >= 3072 && memory < 4096) tier = std::min(tier, Medium);
    if (device.graphicsApi == "OpenGLES3") tier = std::min(tier, Medium);
    return tier;
}

int DetectDesktopTier(const DeviceInfo& device) {
    const auto points = [](int value, std::initializer_list<int> thresholds) {
        // One point for each threshold reached. With 4096 MB of video memory, 8192 MB of system
        // memory and 6 cores the points are 3, 2 and 1; the sum of 6 is High. The most possible is
        // 9.
        return static_cast<int>(std::ranges::count_if(thresholds, [value](int least) { return value >= least; }));
    };
    const int sum = points(device.graphicsMemoryMb, {1024, 2048, 4096, 8192}) +
                    points(device.systemMemoryMb, {4096, 8192, 16384}) + points(device.processorCount, {4, 8});
    if (sum > 7) return Ultra;
    if (sum > 5) return High;
    if (sum > 3) return Medium;
    return sum > 1 ? Low : Potato;
}

bool IsSoftwareRasteriser(std::string_view name) {
    // Lower-cased here because DetectTier passes the name as the device reports it.
    const std::string lower = ToLower(name);
    return std::ranges::any_of(std::initializer_list<std::string_view>{"llvmpipe", "softpipe", "swiftshader"},
                               [&](std::string_view rasteriser) { return Contains(lower, rasteriser); });
}

namespace {

int DetectTier(const DeviceInfo& device) {
    // A rasteriser on the processor has no graphics processor behind it: the machine's memory and cores would score
    // it as one that draws, and its frames then run too long for the destruction budget.
    if (IsSoftwareRasteriser(device.graphicsDeviceName)) return Potato;
    // The game's own platform is the desktop; a touch device (or --touch) stands for the phones it was made for.
    return device.isTouchDevice ? DetectMobileTier(device) : DetectDesktopTier(device);
}

}  // namespace

int DetectGraphicsPreset() {
    const DeviceInfo& device = Application::Device();
    const int preset = DetectTier(device);
    Log::Info("[DeviceTier] GPU='{}' API={} RAM={}MB cores={} -> preset {}", device.graphicsDeviceName,
              device.graphicsApi, device.systemMemoryMb, device.processorCount, preset);
    return preset;
}

}  // namespace rf::DeviceTierDetector
