#include "foundation/settings/DeviceTierDetector.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using namespace DeviceTierDetector;

TEST(DeviceTier, GraphicsProcessorsByName) {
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
    EXPECT_EQ(tier("Mali-G78", 3072), Medium);
    EXPECT_EQ(tier("Mali-G78", 3071), Low);
    EXPECT_EQ(tier("Mali-G78", 0), High);
    EXPECT_EQ(tier("Adreno (TM) 740", 8192, "OpenGLES3"), Medium);
}

TEST(DeviceTier, DesktopPoints) {
    const auto tier = [](int video, int memory, int cores) {
        return DetectDesktopTier({.systemMemoryMb = memory, .graphicsMemoryMb = video, .processorCount = cores});
    };
    EXPECT_EQ(tier(8192, 16384, 8), Ultra);
    EXPECT_EQ(tier(8192, 16384, 4), Ultra);
    EXPECT_EQ(tier(8192, 16384, 2), High);
    EXPECT_EQ(tier(0, 16384, 8), Medium);
    EXPECT_EQ(tier(0, 0, 4), Potato);
    EXPECT_EQ(tier(1024, 4096, 1), Low);
}

TEST(DeviceTier, NumbersAfterAMarker) {
    EXPECT_EQ(TryNumberAfter("apple a gpu 15", "apple a"), 15);
    EXPECT_EQ(TryNumberAfter("mali-g", "mali-g"), std::nullopt);
    EXPECT_EQ(TryNumberAfter("gpu 7", "mali-g"), std::nullopt);
    EXPECT_EQ(TryFirstNumber("x12y34"), 12);
}

}  // namespace
}  // namespace rf
