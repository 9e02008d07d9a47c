/*
 * Picks presets out of the assigned list, by index, by name or as the default, and hands the
 * chosen one to ApplyPreset, which writes it into the engine. The other direction is here too: a
 * preset is translated into the coarser choices of SettingsData without touching the engine. Both
 * readings of a choice must stay in step with ApplyUserSettings, which turns those indices and
 * levels back into values. The virtual camera cache is filled on demand and dropped on each scene
 * load heard while the component is enabled.
 */
#include "Graphics/GraphicsManager.h"

#include <cmath>

#include "Graphics/QualityLevels.h"
#include "destruction/VoxelMaterialSettingsSO.h"
#include "foundation/settings/SettingsData.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderFeature.h"
#include "platform/render/Shader.h"
#include "platform/render/Video.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

// The aaMode value that counts as temporal. GraphicsManagerApply.cpp declares the same constant,
// and the two must change together.
constexpr int temporalAntiAliasing = 3;

// The inverse of ApplyUserShadows, where quality n reads entry n - 1 of s_ShadowResolutions: 2048
// becomes 3, which reads entry 2, again 2048. Any resolution other than 1024 and 2048 becomes 1,
// and 0 is kept for shadows off.
int ShadowQuality(const GraphicsPresetSO& preset) {
    if (!preset.shadowsEnabled) return 0;
    if (preset.shadowResolution == 1024) return 2;
    if (preset.shadowResolution == 2048) return 3;
    return 1;
}

// Normals outrank foam: a preset with normals gives 2 whether or not it has foam, and
// ApplyUserSettings switches both keywords on at 2.
int WaterQuality(const GraphicsPresetSO& preset) {
    if (preset.waterNormalsEnabled) return 2;
    return preset.waterFoamEnabled ? 1 : 0;
}

}  // namespace

void GraphicsManager::OnEnable() {
    Scenes::OnLoaded->Subscribe(this, &GraphicsManager::OnSceneLoaded);
}

// Takes the same object and method as the subscription in OnEnable, so the two calls must stay a
// pair.
void GraphicsManager::OnDisable() {
    Scenes::OnLoaded->Unsubscribe(this, &GraphicsManager::OnSceneLoaded);
}

void GraphicsManager::OnStart() {
    if (_materialSettings) {
        _materialSettings->ApplyToShader();
    } else {
        VoxelMaterialSettingsSO::UploadDefaults();
    }
}

// Only drops the cache; the next VCams call pays for the search.
void GraphicsManager::OnSceneLoaded(const std::string&) {
    _vcamCache.reset();
}

// A missing list gets the same warning as a bad index. An empty entry inside the range passes this
// check and is turned away by ApplyPreset.
void GraphicsManager::ApplyPresetByIndex(int index) {
    const GraphicsSettingsSO* const settings = Settings();
    if (!settings || index < 0 || size_t(index) >= settings->presets.size()) {
        Log::Warning("[GraphicsManager] Preset index {} is out of range.", index);
        return;
    }
    ApplyPreset(settings->presets[size_t(index)]);
}

// The match is exact, including case, and empty entries are skipped. Without a list it returns
// silently, unlike the lookup by index.
void GraphicsManager::ApplyPresetByName(const std::string& presetName) {
    const GraphicsSettingsSO* const settings = Settings();
    if (!settings) return;
    for (const auto& preset : settings->presets) {
        if (preset && preset->presetName == presetName) return ApplyPreset(preset);
    }
    Log::Warning("[GraphicsManager] Preset '{}' not found.", presetName);
}

void GraphicsManager::ApplyDefaultPreset() {
    const GraphicsSettingsSO* const settings = Settings();
    if (!settings) {
        Log::Warning("[GraphicsManager] GraphicsSettingsSO not assigned.");
        return;
    }
    const int index = settings->defaultPresetIndex;
    const bool inside = index >= 0 && size_t(index) < settings->presets.size();
    if (!inside || !settings->presets[size_t(index)]) {
        Log::Warning("[GraphicsManager] Default preset is null or index out of range.");
        return;
    }
    ApplyPreset(settings->presets[size_t(index)]);
}

// The same lookup as ApplyPresetByName, but each outcome is logged, success and a missing list
// included.
void GraphicsManager::EditorApplyPresetByName() {
    const GraphicsSettingsSO* const settings = Settings();
    if (!settings) {
        Log::Warning("[GraphicsManager] No GraphicsSettingsSO assigned.");
        return;
    }
    for (const auto& preset : settings->presets) {
        if (!preset || preset->presetName != _editorPresetName) continue;
        ApplyPreset(preset);
        Log::Info("[GraphicsManager] Applied preset: {}", _editorPresetName);
        return;
    }
    Log::Warning("[GraphicsManager] Preset '{}' not found.", _editorPresetName);
}

bool GraphicsManager::TryApplyPresetToSettingsData(int index, SettingsData& data) const {
    return TryApplyPresetToSettingsData(Settings(), index, data);
}

// Every check comes before the first write. The preset index, frame rate limit, colour correction
// and colour-blind mode in `data` are not written and keep the caller's values.
bool GraphicsManager::TryApplyPresetToSettingsData(const GraphicsSettingsSO* settings, int index, SettingsData& data) {
    if (!settings || index < 0 || size_t(index) >= settings->presets.size()) return false;
    const GraphicsPresetSO* const preset = settings->presets[size_t(index)].get();
    if (!preset) return false;
    data.renderScale = NearestRenderScaleIndex(preset->renderScale);
    data.shadowQuality = ShadowQuality(*preset);
    data.debrisShadows = preset->shadowsEnabled && preset->debrisShadowsEnabled;
    data.shadowDistance = preset->shadowDistance;
    data.bloom = preset->bloomEnabled;
    data.vignette = preset->vignetteEnabled;
    // Three kinds of fog fold into one flag, so which of them the preset used is lost.
    data.fog = preset->fullScreenFogEnabled || preset->depthFogEnabled || preset->heightFogEnabled;
    data.renderDistance = preset->renderDistance;
    data.grassDistance = preset->grassRenderDistance;
    data.antiAliasing = preset->aaMode == temporalAntiAliasing ? 1 : 0;
    data.waterQuality = WaterQuality(*preset);
    return true;
}

int GraphicsManager::NearestRenderScaleIndex(float scale) {
    int best = 0;
    for (int i = 1; i < int(s_RenderScales.size()); ++i) {
        // The strict comparison is what keeps the lower index on a tie. For 0.7 the distances are
        // 0.2, 0.1 and 0.3, so the result is 1, which stands for 0.8.
        if (std::abs(s_RenderScales[size_t(i)] - scale) < std::abs(s_RenderScales[size_t(best)] - scale)) best = i;
    }
    return best;
}

std::vector<std::string> GraphicsManager::GetPresetNames() const {
    std::vector<std::string> names;
    if (!Settings()) return names;
    // Skipped entries close up the result, so a position in it is not a preset index: if the
    // second of three presets is unnamed, the third is found at position 1.
    for (const auto& preset : Settings()->presets) {
        if (preset && !preset->presetName.empty()) names.push_back(preset->presetName);
    }
    return names;
}

std::vector<VirtualCamera*> GraphicsManager::VCams() {
    if (!_vcamCache) {
        // Emplaced before the search, so a scene without virtual cameras counts as searched and is
        // not searched again.
        _vcamCache.emplace();
        for (VirtualCamera* found : VirtualCamera::FindAll()) _vcamCache->emplace_back(found);
    }
    // A camera destroyed since the search is no longer one of the scene's.
    std::vector<VirtualCamera*> alive;
    // The cache keeps its dead handles and a fresh list is built for each call. The pointers are
    // plain, so fetch them anew instead of storing them.
    for (const Ref<VirtualCamera>& each : *_vcamCache) {
        if (VirtualCamera* const camera = each.Get()) alive.push_back(camera);
    }
    return alive;
}

void GraphicsManager::AutoConfigureAllPresets() {
    QualityLevels::AutoConfigureAllPresets(_settingsOverride.get());
}

void GraphicsManager::ApplyQualityDefaults(GraphicsPresetSO& preset, VoxelQualityLevel level) {
    QualityLevels::ApplyQualityDefaults(preset, level);
}

void GraphicsManager::ApplyFrameRate(const GraphicsPresetSO& preset) {
    Lighting::Pipeline().targetFrameRate =
        preset.useNativeRefreshRate ? GetNativeRefreshRate() : preset.targetFrameRate;
}

int GraphicsManager::GetNativeRefreshRate() {
    // The display reports whole hertz only, so there is no ratio to round.
    const int rate = Video::DisplayRefreshRate();
    // Zero or a negative reading becomes 60, so the result is always positive.
    return rate > 0 ? rate : 60;
}

void GraphicsManager::SetKeyword(const std::string& keyword, bool enabled) {
    Shader::SetKeyword(keyword, enabled);
}

void GraphicsManager::ToggleRendererFeature(std::string_view typeName, bool enabled) {
    for (const auto& feature : Lighting::Pipeline().features) {
        // The null check must come before TypeName. A name that matches nothing changes nothing
        // and logs nothing.
        if (feature && feature->TypeName() == typeName && feature->isActive != enabled) feature->isActive = enabled;
    }
}

}  // namespace rf
