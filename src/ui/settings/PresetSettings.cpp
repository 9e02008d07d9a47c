/*
 * Translates an authored graphics preset into the option indices and switches of the settings
 * data. The list, the index and the entry are checked before the first write, so a failure leaves
 * the data untouched. Numeric distances are copied as they are, while scale, shadows, water and
 * antialiasing are mapped to choices.
 */
#include "ui/settings/PresetSettings.h"

#include <array>
#include <cmath>

#include "Graphics/GraphicsPresetSO.h"
#include "foundation/settings/SettingsData.h"

namespace rf::PresetSettings {
namespace {

constexpr std::array renderScales{0.5f, 0.8f, 1.0f};
constexpr int temporalAntiAliasing = 3;

// Disabled shadows give 0 whatever the resolution; a resolution other than the two tested, such as
// 512, gives 1.
int ShadowQuality(const GraphicsPresetSO& preset) {
    if (!preset.shadowsEnabled) return 0;
    if (preset.shadowResolution == 1024) return 2;
    if (preset.shadowResolution == 2048) return 3;
    return 1;
}

// Normals outrank foam: with both enabled the result is 2.
int WaterQuality(const GraphicsPresetSO& preset) {
    if (preset.waterNormalsEnabled) return 2;
    return preset.waterFoamEnabled ? 1 : 0;
}

}  // namespace

bool TryApplyPresetToSettingsData(const GraphicsSettingsSO* settings, int index, SettingsData& data) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (!settings || index < 0 || static_cast<size_t>(index) >= settings->presets.size()) return false;
    const GraphicsPresetSO* const preset = settings->presets[static_cast<size_t>(index)].get();
    if (!preset) return false;
    data.renderScale = NearestRenderScaleIndex(preset->renderScale);
    data.shadowQuality = ShadowQuality(*preset);
    data.debrisShadows = preset->shadowsEnabled && preset->debrisShadowsEnabled;
    data.shadowDistance = preset->shadowDistance;
    data.bloom = preset->bloomEnabled;
    data.vignette = preset->vignetteEnabled;
    // The data has one fog switch, so any of the preset's three kinds turns it on.
    data.fog = preset->fullScreenFogEnabled || preset->depthFogEnabled || preset->heightFogEnabled;
    data.renderDistance = preset->renderDistance;
    data.grassDistance = preset->grassRenderDistance;
    data.antiAliasing = preset->aaMode == temporalAntiAliasing ? 1 : 0;
    data.waterQuality = WaterQuality(*preset);
    return true;
}

int NearestRenderScaleIndex(float scale) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(renderScales.size()); ++i) {
        // For 0.7 the distances are 0.2, 0.1 and 0.3, which gives index 1. Scales beyond the table
        // end at its first or last entry.
        if (std::abs(renderScales[size_t(i)] - scale) < std::abs(renderScales[size_t(best)] - scale)) best = i;
    }
    return best;
}

}  // namespace rf::PresetSettings
