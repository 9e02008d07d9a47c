/*
 * Holds the built-in values of the five quality levels in a compile-time table and writes them
 * into presets. AutoConfigureAllPresets turns each list position into a level,
 * ApplyQualityDefaults records the level and checks that the table covers it, and Fill copies that
 * level's column field by field. The numeric value of a level is its column number, so the enum
 * and the columns must keep the same order.
 */
#include "Graphics/QualityLevels.h"

#include "platform/core/Log.h"

namespace rf::QualityLevels {
namespace {

/// One value for each level, Potato to Ultra.
template <class T>
using PerLevel = std::array<T, 5>;

// The table reads as the level tables do: one row for each field.
struct LevelTable {
    // Each row is read by level number: index 0 is Potato, index 4 is Ultra. A row with too few
    // values still compiles and leaves the last levels at zero or false, so count five when
    // editing.
    PerLevel<float> renderScale{0.5f, 0.8f, 0.8f, 0.8f, 1.0f};
    // Potato and Low turn the native rate off and so rely on the cap of 30 in the next row.
    PerLevel<bool> useNativeRefreshRate{false, false, true, true, true};
    PerLevel<int> targetFrameRate{30, 30, 60, 60, 60};
    PerLevel<float> renderDistance{300, 500, 700, 1000, 1200};
    PerLevel<bool> shadowsEnabled{false, true, true, true, true};
    PerLevel<int> shadowResolution{256, 512, 512, 1024, 2048};
    // Goes with shadowsEnabled: Potato has shadows off and a distance of 0, so switching them on
    // there needs a distance here too.
    PerLevel<float> shadowDistance{0, 30, 40, 50, 50};
    PerLevel<int> shadowCascades{1, 1, 1, 2, 2};
    PerLevel<bool> softShadows{false, false, false, false, true};
    PerLevel<bool> debrisShadowsEnabled{false, false, false, false, true};
    PerLevel<int> additionalLightsLimit{0, 2, 4, 8, 8};
    PerLevel<bool> additionalLightShadows{false, false, false, false, true};
    PerLevel<bool> bloomEnabled{false, true, true, true, true};
    PerLevel<float> bloomIntensity{0.0f, 0.3f, 0.5f, 0.6f, 0.7f};
    PerLevel<bool> vignetteEnabled{false, false, true, true, true};
    PerLevel<float> vignetteIntensity{0.0f, 0.0f, 0.25f, 0.3f, 0.35f};
    PerLevel<bool> dofEnabled{false, false, false, false, false};
    PerLevel<bool> colorGradingHDR{false, false, false, true, true};
    PerLevel<bool> triplanarNormals{false, false, false, true, true};
    PerLevel<bool> materialAtlasEnabled{false, false, false, true, true};
    PerLevel<bool> depthFogEnabled{false, false, false, false, false};
    PerLevel<bool> heightFogEnabled{false, false, false, false, false};
    PerLevel<bool> fullScreenFogEnabled{false, false, true, true, true};
    PerLevel<float> fullScreenFogIntensity{0.0f, 0.0f, 0.55f, 0.6f, 0.65f};
    PerLevel<float> fogHeightBase{0, 0, 0, 0, 0};
    // Filled in although heightFogEnabled is false at each level, so a preset that has height fog
    // switched on by hand already carries a density.
    PerLevel<float> fogHeightDensity{0.05f, 0.05f, 0.05f, 0.05f, 0.04f};
    PerLevel<bool> grassEnabled{false, false, true, true, true};
    // Potato and Low have 0 here and in grassRenderDistance, matching grassEnabled. Giving them
    // grass means changing all three rows.
    PerLevel<float> grassDensityMultiplier{0.0f, 0.0f, 0.5f, 0.8f, 1.2f};
    PerLevel<float> grassRenderDistance{0, 0, 30, 45, 60};
    PerLevel<bool> grassWindEnabled{false, false, true, true, true};
    PerLevel<bool> grassShadowsEnabled{false, false, false, false, false};
    PerLevel<bool> grassDepthPassEnabled{false, false, false, false, false};
    PerLevel<bool> grassDepthNormalsPassEnabled{false, false, false, false, false};
    PerLevel<bool> waterNormalsEnabled{false, false, true, true, true};
    PerLevel<bool> waterFoamEnabled{false, true, true, true, true};
    PerLevel<bool> underwaterEffectEnabled{false, true, true, true, true};
    PerLevel<bool> underwaterTintEnabled{false, true, true, true, true};
    PerLevel<float> underwaterTintStrength{0.0f, 0.2f, 0.3f, 0.35f, 0.4f};
    PerLevel<bool> underwaterDistortionEnabled{false, false, true, true, true};
    PerLevel<float> underwaterDistortionAmount{0.0f, 0.0f, 0.008f, 0.01f, 0.012f};
    PerLevel<float> underwaterDistortionSpeed{1.0f, 1.0f, 1.0f, 1.0f, 1.2f};
    // No level picks an anti-aliasing mode, so applying a level resets an authored mode to 0.
    PerLevel<int> aaMode{0, 0, 0, 0, 0};
};

constexpr LevelTable table;
// One colour serves all levels, hence no row in the table; only the strength of the tint varies.
constexpr Color underwaterTint{0.25f, 0.65f, 0.8f, 1.0f};

// Needs i below 5, since the array index is not checked; ApplyQualityDefaults sees to that. Index
// 3, for example, gives a render scale of 0.8, a distance of 1000 and 2 cascades. The name and
// voxelQuality are left alone. A new preset field needs both a row above and a line here, or
// presets keep their former value for it.
void Fill(GraphicsPresetSO& p, size_t i) {
    p.renderScale = table.renderScale[i];
    p.useNativeRefreshRate = table.useNativeRefreshRate[i];
    p.targetFrameRate = table.targetFrameRate[i];
    p.renderDistance = table.renderDistance[i];
    p.shadowsEnabled = table.shadowsEnabled[i];
    p.shadowResolution = table.shadowResolution[i];
    p.shadowDistance = table.shadowDistance[i];
    p.shadowCascades = table.shadowCascades[i];
    p.softShadows = table.softShadows[i];
    p.debrisShadowsEnabled = table.debrisShadowsEnabled[i];
    p.additionalLightsLimit = table.additionalLightsLimit[i];
    p.additionalLightShadows = table.additionalLightShadows[i];
    p.bloomEnabled = table.bloomEnabled[i];
    p.bloomIntensity = table.bloomIntensity[i];
    p.vignetteEnabled = table.vignetteEnabled[i];
    p.vignetteIntensity = table.vignetteIntensity[i];
    p.dofEnabled = table.dofEnabled[i];
    p.colorGradingHDR = table.colorGradingHDR[i];
    p.triplanarNormals = table.triplanarNormals[i];
    p.materialAtlasEnabled = table.materialAtlasEnabled[i];
    p.depthFogEnabled = table.depthFogEnabled[i];
    p.heightFogEnabled = table.heightFogEnabled[i];
    p.fullScreenFogEnabled = table.fullScreenFogEnabled[i];
    p.fullScreenFogIntensity = table.fullScreenFogIntensity[i];
    p.fogHeightBase = table.fogHeightBase[i];
    p.fogHeightDensity = table.fogHeightDensity[i];
    p.grassEnabled = table.grassEnabled[i];
    p.grassDensityMultiplier = table.grassDensityMultiplier[i];
    p.grassRenderDistance = table.grassRenderDistance[i];
    p.grassWindEnabled = table.grassWindEnabled[i];
    p.grassShadowsEnabled = table.grassShadowsEnabled[i];
    p.grassDepthPassEnabled = table.grassDepthPassEnabled[i];
    p.grassDepthNormalsPassEnabled = table.grassDepthNormalsPassEnabled[i];
    p.waterNormalsEnabled = table.waterNormalsEnabled[i];
    p.waterFoamEnabled = table.waterFoamEnabled[i];
    p.underwaterEffectEnabled = table.underwaterEffectEnabled[i];
    p.underwaterTintEnabled = table.underwaterTintEnabled[i];
    p.underwaterTintColor = underwaterTint;
    p.underwaterTintStrength = table.underwaterTintStrength[i];
    p.underwaterDistortionEnabled = table.underwaterDistortionEnabled[i];
    p.underwaterDistortionAmount = table.underwaterDistortionAmount[i];
    p.underwaterDistortionSpeed = table.underwaterDistortionSpeed[i];
    p.aaMode = table.aaMode[i];
}

}  // namespace

std::string_view Name(VoxelQualityLevel level) {
    const auto names = EnumNames(level);
    const auto index = static_cast<size_t>(level);
    // The view points at a string literal, not into the local array, so it stays valid after the
    // return. Level 2 gives "Medium", a stray 5 an empty view.
    return index < names.size() ? names[index] : std::string_view();
}

void ApplyQualityDefaults(GraphicsPresetSO& preset, VoxelQualityLevel level) {
    preset.voxelQuality = level;
    const auto index = static_cast<size_t>(level);
    // All rows have the same length, so the size of one stands for all. The enum's base type is
    // unsigned, so no lower bound is needed: a stray 7 fails the test and Fill is not run.
    if (index < table.renderScale.size()) Fill(preset, index);
}

void AutoConfigureAllPresets(GraphicsSettingsSO* settings) {
    if (!settings) {
        Log::Warning("[GraphicsManager] No GraphicsSettingsSO assigned.");
        return;
    }
    constexpr size_t lastLevel = static_cast<size_t>(VoxelQualityLevel::Ultra);
    for (size_t i = 0; i < settings->presets.size(); ++i) {
        GraphicsPresetSO* const preset = settings->presets[i].get();
        // The index still advances: in a list of set, empty, set, the third entry becomes Medium,
        // not Low.
        if (!preset) continue;
        // Position 6 becomes min(6, 4) = 4, Ultra. Without the clamp it would name no level,
        // leaving the fields unfilled and the name empty.
        const auto level = static_cast<VoxelQualityLevel>(std::min(i, lastLevel));
        // Overwrites values tuned by hand in the preset.
        ApplyQualityDefaults(*preset, level);
        preset->presetName = Name(level);
    }
}

}  // namespace rf::QualityLevels
