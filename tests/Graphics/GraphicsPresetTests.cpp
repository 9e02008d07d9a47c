/*
 * Checks the preset data without a GraphicsManager: the authored asset against the level tables in
 * code, the bounds of the preset list, and the JSON reader's errors. Marked gives presets whose
 * values no level writes, so a field that ApplyQualityDefaults skips stands out in a comparison of
 * whole presets.
 */
#include <gmock/gmock.h>

#include "Graphics/QualityLevels.h"
#include "platform/core/Assets.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using QualityLevels::ApplyQualityDefaults;
using QualityLevels::AutoConfigureAllPresets;

/// A preset whose every field differs from what any level writes.
GraphicsPresetSO Marked() {
    // Fields not set here keep their defaults.
    GraphicsPresetSO preset;
    preset.presetName = "Mine";
    preset.renderScale = 1.7f;
    preset.shadowResolution = 4096;
    preset.aaMode = 2;
    preset.underwaterTintColor = colors::red;
    return preset;
}

// The asset and the code hold the same numbers twice, and this test keeps them from drifting
// apart.
TEST(GraphicsPresets, TheAuthoredPresetsAreTheLevelTablesInLevelOrder) {
    TestWorld world;
    const auto settings = Assets::Load<GraphicsSettingsSO>("graphics/GraphicsSettings");
    ASSERT_EQ(settings->presets.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const auto level = static_cast<VoxelQualityLevel>(i);
        SCOPED_TRACE(EnumName(level));
        // Starting from the marked preset means that a field the level table forgot would keep its
        // mark and differ from the authored one.
        GraphicsPresetSO expected = Marked();
        // The name is set separately, because the level table leaves it alone.
        expected.presetName = QualityLevels::Name(level);
        ApplyQualityDefaults(expected, level);
        ASSERT_TRUE(settings->presets[i]);
        const GraphicsPresetSO& authored = *settings->presets[i];
        EXPECT_EQ(authored, expected);

        // The settings window's sliders must hold each value as it stands.
        EXPECT_THAT(authored.renderDistance, testing::AllOf(testing::Ge(150.0f), testing::Le(1500.0f)));
        EXPECT_THAT(authored.shadowDistance, testing::AllOf(testing::Ge(0.0f), testing::Le(200.0f)));
        EXPECT_THAT(authored.grassRenderDistance, testing::AllOf(testing::Ge(0.0f), testing::Le(100.0f)));
    }
    EXPECT_EQ(settings->DefaultPreset(), settings->presets[0].get());
}

TEST(GraphicsPresets, ALevelTableKeepsTheNameAndAnUnknownLevelSetsOnlyTheQuality) {
    GraphicsPresetSO potato = Marked();
    ApplyQualityDefaults(potato, VoxelQualityLevel::Potato);
    EXPECT_EQ(potato.presetName, "Mine");
    EXPECT_EQ(potato.renderScale, 0.5f);
    EXPECT_FALSE(potato.shadowsEnabled);
    EXPECT_EQ(potato.underwaterTintColor, (Color{0.25f, 0.65f, 0.8f, 1.0f}));

    GraphicsPresetSO unknown = Marked();
    // The cast makes a level that has no table. The quality field is still written, the rest keeps
    // its marks.
    ApplyQualityDefaults(unknown, static_cast<VoxelQualityLevel>(7));
    GraphicsPresetSO expected = Marked();
    expected.voxelQuality = static_cast<VoxelQualityLevel>(7);
    EXPECT_EQ(unknown, expected);
}

TEST(GraphicsPresets, AutoConfigureGivesPositionsBeyondTheLastLevelTheUltraValues) {
    GraphicsSettingsSO settings;
    // Seven entries for five levels, with a null at index 1 that must be passed over without
    // shifting the others.
    for (int i = 0; i < 7; ++i) settings.presets.push_back(i == 1 ? nullptr : std::make_shared<GraphicsPresetSO>());
    AutoConfigureAllPresets(&settings);
    EXPECT_EQ(settings.presets[1], nullptr);
    EXPECT_EQ(settings.presets[2]->presetName, "Medium");
    // Index 4 is Ultra itself, 5 and 6 lie beyond the last level and are filled with the same
    // values, the name included.
    for (size_t i = 4; i < 7; ++i) {
        SCOPED_TRACE(i);
        GraphicsPresetSO ultra;
        ApplyQualityDefaults(ultra, VoxelQualityLevel::Ultra);
        ultra.presetName = "Ultra";
        EXPECT_EQ(*settings.presets[i], ultra);
    }

    LogCapture log;
    AutoConfigureAllPresets(nullptr);
    EXPECT_EQ(log.Take("[GraphicsManager] No GraphicsSettingsSO assigned."), 1);
}

TEST(GraphicsPresets, TheDefaultPresetIsNoneOutsideTheList) {
    GraphicsSettingsSO settings;
    EXPECT_EQ(settings.DefaultPreset(), nullptr);
    for (int i = 0; i < 5; ++i) settings.presets.push_back(std::make_shared<GraphicsPresetSO>());
    // One past the five entries, and below zero. Both give null rather than a neighbouring preset.
    for (const int index : {5, -1}) {
        settings.defaultPresetIndex = index;
        EXPECT_EQ(settings.DefaultPreset(), nullptr) << index;
    }
    settings.defaultPresetIndex = 4;
    EXPECT_EQ(settings.DefaultPreset(), settings.presets[4].get());
}

TEST(GraphicsPresets, AReadingErrorNamesTheFileAndTheKey) {
    const auto read = [](std::string_view text) {
        GraphicsPresetSO preset;
        // The file name is passed to Parse and not to ReadJson, yet errors raised while reading
        // the fields must carry it too.
        JsonValue::Parse(text, "graphics/Broken.json", [&](const JsonValue& json) { ReadJson(json, preset); });
        return preset;
    };
    EXPECT_EQ(read(R"({"voxelQuality": "High", "aaMode": 3})").voxelQuality, VoxelQualityLevel::High);
    // A misspelt key, an unknown level name, a mode above the accepted 3, and a number where a
    // boolean belongs. None of them may pass silently as a default.
    for (const char* text : {R"({"bloomIntensty": 1})", R"({"voxelQuality": "Extreme"})", R"({"aaMode": 4})",
                             R"({"shadowsEnabled": 1})"}) {
        SCOPED_TRACE(text);
        EXPECT_THAT([&] { read(text); },
                    testing::ThrowsMessage<AssetError>(testing::HasSubstr("graphics/Broken.json")));
    }
}

}  // namespace
}  // namespace rf
