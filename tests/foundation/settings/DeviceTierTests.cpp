/*
 * Checks how a graphics tier is chosen from the reported device. The first tests call the separate
 * steps directly: the tier by processor name, the caps that memory and graphics interface put on a
 * mobile tier, and the desktop tier from video memory, memory and cores. One test then sets the
 * global device record and runs the whole detection with its log line, and the last covers the
 * number parsing.
 */
#include "foundation/settings/DeviceTierDetector.h"
#include "platform/core/Application.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using namespace DeviceTierDetector;

TEST(DeviceTier, GraphicsProcessorsByName) {
    // A name with no number, or with one too big for an int, gets a fallback: "adreno" and "adreno
    // 99999999999" are both Low. The names are lower case here, while the mobile detection below
    // also takes mixed case.
    const std::pair<const char*, int> cases[] = {
        {"adreno (tm) 740", Ultra},    {"adreno (tm) 619", Low},
        {"adreno (tm) 650", High},     {"adreno", Low},
        {"mali-g57 mc2", Low},         {"mali-g710 mc10", High},
        {"mali-g76 mc4", High},        {"mali-g78", High},
        {"mali-g310", Potato},         {"mali-400 mp", Potato},
        {"apple a15 gpu", Ultra},      {"apple a12", High},
        {"apple m2", Ultra},           {"apple gpu", High},
        {"immortalis-g715", High},     {"xclipse 920", High},
        {"powervr rogue ge8320", Low}, {"", Low},
        {"adreno 99999999999", Low},
    };
    for (const auto& [name, tier] : cases) EXPECT_EQ(ClassifyMobileGpu(name), tier) << name;
}

TEST(DeviceTier, MobileCapsByMemoryAndInterface) {
    const auto tier = [](const char* name, int memory, const char* api = "Vulkan") {
        return DetectMobileTier({.graphicsDeviceName = name, .graphicsApi = api, .systemMemoryMb = memory});
    };
    // Mali-G78 is High by name. 3072 MB caps it at Medium and one megabyte less at Low, but 0 sets
    // no cap.
    EXPECT_EQ(tier("Mali-G78", 3072), Medium);
    EXPECT_EQ(tier("Mali-G78", 3071), Low);
    EXPECT_EQ(tier("Mali-G78", 0), High);
    // Ultra by name and with ample memory, yet held at Medium by the OpenGL ES interface.
    EXPECT_EQ(tier("Adreno (TM) 740", 8192, "OpenGLES3"), Medium);
}

TEST(DeviceTier, DesktopPoints) {
    const auto tier = [](int video, int memory, int cores) {
        return DetectDesktopTier({.systemMemoryMb = memory, .graphicsMemoryMb = video, .processorCount = cores});
    };
    EXPECT_EQ(tier(8192, 16384, 8), Ultra);
    // Four cores score as well as eight here; two cost one tier.
    EXPECT_EQ(tier(8192, 16384, 4), Ultra);
    EXPECT_EQ(tier(8192, 16384, 2), High);
    EXPECT_EQ(tier(0, 16384, 8), Medium);
    EXPECT_EQ(tier(0, 0, 4), Potato);
    EXPECT_EQ(tier(1024, 4096, 1), Low);
}

TEST(DeviceTier, ARasteriserOnTheProcessorStartsAtPotatoWhateverTheMachine) {
    TestWorld world;
    // A workstation of 24 GB and 15 cores: Medium by its points, were a graphics processor drawing.
    const DeviceInfo workstation{.graphicsApi = "OpenGLES3", .systemMemoryMb = 24099, .processorCount = 15};
    // The flag marks a touch device. A software rasteriser gives Potato with or without it, and
    // the last row is Medium because OpenGL ES caps an Ultra chip.
    const std::tuple<const char*, bool, int> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, Potato},
        {"softpipe", false, Potato},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", false, Potato},
        {"Google SwiftShader", true, Potato},
        {"Mesa Intel(R) UHD Graphics 620", false, Medium},
        {"Adreno (TM) 740", true, Medium},
    };
    for (const auto& [name, touch, preset] : cases) {
        SCOPED_TRACE(name);
        DeviceInfo device = workstation;
        device.graphicsDeviceName = name;
        device.isTouchDevice = touch;
        // Detection reads this global record, so it is set anew for each row.
        Application::Device() = device;
        EXPECT_EQ(DetectGraphicsPreset(), preset);
        EXPECT_EQ(world.log.Take(fmt::format("[DeviceTier] GPU='{}' API=OpenGLES3 RAM=24099MB cores=15 -> preset {}",
                                             name, preset)),
                  1);
    }
}

TEST(DeviceTier, NumbersAfterAMarker) {
    // The digits need not follow the marker directly: " gpu " is skipped to reach 15.
    EXPECT_EQ(TryNumberAfter("apple a gpu 15", "apple a"), 15);
    EXPECT_EQ(TryNumberAfter("mali-g", "mali-g"), std::nullopt);
    // A number does not count when the marker itself is absent.
    EXPECT_EQ(TryNumberAfter("gpu 7", "mali-g"), std::nullopt);
    EXPECT_EQ(TryFirstNumber("x12y34"), 12);
}

}  // namespace
}  // namespace rf
