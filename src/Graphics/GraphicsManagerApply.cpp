// What a preset and the user's settings write into the engine.
#include "Graphics/GraphicsManager.h"
#include "Graphics/IGrassSettings.h"
#include "foundation/settings/SettingsData.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderFeature.h"
#include "platform/render/Shader.h"
#include "platform/render/Volume.h"

namespace rf {
namespace {

// Must equal the constant of the same name in GraphicsManager.cpp, which decides whether a preset
// copied into the settings counts as temporal.
constexpr int temporalAntiAliasing = 3;
constexpr int unlimitedFrameRate = 300;

float Flag(bool on) {
    return on ? 1.0f : 0.0f;
}

/// The pipeline features that a preset switches, by class name.
struct FeatureState {
    // Compared with the feature's TypeName as text, so renaming a feature class without changing
    // its row leaves that feature unswitched, with no error.
    std::string_view typeName;
    // A plain function pointer: the lambdas capture nothing, so they convert to it and the table
    // can be constexpr.
    bool (*active)(const GraphicsPresetSO&);
};

// A pipeline feature without a row here keeps the state it had. The first two rows share one
// condition, so either depth or height fog turns both features on.
constexpr std::array featureStates{
    FeatureState{"VoxelFogRenderFeature",
                 [](const GraphicsPresetSO& p) { return p.depthFogEnabled || p.heightFogEnabled; }},
    FeatureState{"DepthFogFeature", [](const GraphicsPresetSO& p) { return p.depthFogEnabled || p.heightFogEnabled; }},
    FeatureState{"FullScreenFogRendererFeature", [](const GraphicsPresetSO& p) { return p.fullScreenFogEnabled; }},
    FeatureState{"HeightFogFeature", [](const GraphicsPresetSO& p) { return p.heightFogEnabled; }},
    FeatureState{"UnderwaterRenderFeature", [](const GraphicsPresetSO& p) { return p.underwaterEffectEnabled; }},
};

// The fog rows of the table above, without the underwater feature: the user's fog switch leaves
// that one as the preset set it.
constexpr std::array userFogFeatures{"VoxelFogRenderFeature", "DepthFogFeature", "FullScreenFogRendererFeature",
                                     "HeightFogFeature"};

// Writes the flag alone and leaves intensities and modes as they are. A profile without the effect
// is passed over.
template <class T>
void SetActive(const VolumeProfile& profile, bool active) {
    if (T* const component = profile.Get<T>()) component->active = active;
}

}  // namespace

// A null preset returns before anything is written, so the engine state and CurrentPreset stay as
// they were.
void GraphicsManager::ApplyPreset(const std::shared_ptr<GraphicsPresetSO>& preset) {
    if (!preset) {
        Log::Warning("[GraphicsManager] ApplyPreset called with null preset.");
        return;
    }
    ApplyPipeline(*preset);
    ApplyKeywords(*preset);
    ApplyPostProcessing(*preset);
    ApplyRenderDistance(preset->renderDistance);
    ApplyCamera(preset->aaMode);
    ApplyQualityScalers(*preset);
    // Set before the event is raised, so that a listener reading CurrentPreset finds the new
    // preset, with the engine state already written.
    CurrentPreset = preset;
    OnPresetChanged.Raise(*preset);
}

// The pipeline's switches are plain settings, so the main-light and soft-shadow switches always exist.
void GraphicsManager::ApplyPipeline(const GraphicsPresetSO& preset) {
    PipelineSettings& pipeline = Lighting::Pipeline();
    pipeline.renderScale = preset.renderScale;
    pipeline.mainLightShadows = preset.shadowsEnabled;
    // With shadows off only the distance is cleared; cascades and resolution keep their last
    // values until a preset with shadows replaces them.
    if (preset.shadowsEnabled) {
        pipeline.shadowDistance = preset.shadowDistance;
        pipeline.shadowCascades = preset.shadowCascades;
        pipeline.shadowResolution = preset.shadowResolution;
    } else {
        pipeline.shadowDistance = 0.0f;
    }
    pipeline.softShadows = preset.softShadows && preset.shadowsEnabled;
    // Fixed at one sample whatever the preset says; anti-aliasing is chosen on the camera instead.
    pipeline.msaaSamples = 1;
    for (const auto& feature : pipeline.features) {
        if (!feature) continue;
        const std::string name = feature->TypeName();
        for (const FeatureState& state : featureStates) {
            if (state.typeName != name) continue;
            const bool active = state.active(preset);
            if (feature->isActive != active) feature->isActive = active;
        }
    }
}

// Some switches go out twice, as a keyword and as a global float, and the two must agree. Each
// value is written on every call, with a neutral one where its effect is off, so nothing lingers
// from the preset before.
void GraphicsManager::ApplyKeywords(const GraphicsPresetSO& p) {
    const bool potato = p.voxelQuality == VoxelQualityLevel::Potato;
    Shader::SetKeyword("_POTATO_MODE", potato);
    Shader::SetKeyword("_TRIPLANAR_NORMALS", p.triplanarNormals);
    Shader::SetKeyword("_MATERIAL_ATLAS", p.materialAtlasEnabled);
    Shader::SetGlobalFloat("_PotatoMode", Flag(potato));
    Shader::SetGlobalFloat("_VoxelQualityLevel", float(static_cast<uint8_t>(p.voxelQuality)));
    Shader::SetGlobalFloat("_TriplanarNormals", Flag(p.triplanarNormals));
    Shader::SetGlobalFloat("_MaterialAtlas", Flag(p.materialAtlasEnabled));
    Shader::SetGlobalFloat("_DepthFogEnabled", Flag(p.depthFogEnabled));
    Shader::SetGlobalFloat("_HeightFogEnabled", Flag(p.heightFogEnabled));
    Shader::SetGlobalFloat("_FogHeightBase", p.fogHeightBase);
    // Height fog is neutralised by zero density, so the base height can be written regardless.
    Shader::SetGlobalFloat("_FogHeightDensity", p.heightFogEnabled ? p.fogHeightDensity : 0.0f);
    Shader::SetKeyword("_GRASS_WIND", p.grassEnabled && p.grassWindEnabled);
    Shader::SetKeyword("_WATER_NORMALS", p.waterNormalsEnabled);
    Shader::SetKeyword("_WATER_FOAM", p.waterFoamEnabled);
    // The tint needs both the underwater effect and its own switch; otherwise the colour is white
    // and the strength 0. Distortion below follows the same rule through its amount, while its
    // speed is written either way.
    const bool tint = p.underwaterEffectEnabled && p.underwaterTintEnabled;
    Shader::SetGlobalColor("_UnderwaterTintColor", tint ? p.underwaterTintColor : colors::white);
    Shader::SetGlobalFloat("_UnderwaterTintStrength", tint ? p.underwaterTintStrength : 0.0f);
    const bool distortion = p.underwaterEffectEnabled && p.underwaterDistortionEnabled;
    Shader::SetGlobalFloat("_UnderwaterDistortionAmount", distortion ? p.underwaterDistortionAmount : 0.0f);
    Shader::SetGlobalFloat("_UnderwaterDistortionSpeed", p.underwaterDistortionSpeed);
}

// Edits the volume's shared profile in place, so whatever else uses that profile sees the change.
// Intensities are written only for effects that are on; one that is off keeps its old value.
void GraphicsManager::ApplyPostProcessing(const GraphicsPresetSO& p) {
    if (!_postProcessVolume) return;
    const std::shared_ptr<VolumeProfile> profile = _postProcessVolume->sharedProfile;
    if (!profile) {
        Log::Warning("[GraphicsManager] _postProcessVolume has no profile assigned.");
        return;
    }
    if (Bloom* const bloom = profile->Get<Bloom>()) {
        bloom->active = p.bloomEnabled;
        if (p.bloomEnabled) bloom->intensity = p.bloomIntensity;
    }
    if (Vignette* const vignette = profile->Get<Vignette>()) {
        vignette->active = p.vignetteEnabled;
        if (p.vignetteEnabled) vignette->intensity = p.vignetteIntensity;
    }
    SetActive<DepthOfField>(*profile, p.dofEnabled);
    if (Tonemapping* const tonemapping = profile->Get<Tonemapping>()) {
        // A preset always turns tone mapping on and chooses only the curve. The user's colour
        // correction switch can turn it off afterwards.
        tonemapping->active = true;
        tonemapping->mode = p.colorGradingHDR ? PostProcessValues::Tonemap::Aces : PostProcessValues::Tonemap::Neutral;
    }
    if (FullScreenFog* const fog = profile->Get<FullScreenFog>()) {
        fog->active = p.fullScreenFogEnabled;
        if (p.fullScreenFogEnabled) {
            fog->intensity = p.fullScreenFogIntensity;
            fog->mode = FullScreenFog::Mode::Depth;
        }
    }
    RefreshVolume();
}

// Switches the volume off and on again after its profile has been edited. It ends enabled even if
// it was disabled before.
void GraphicsManager::RefreshVolume() {
    Volume* const volume = _postProcessVolume;
    if (!volume) return;
    volume->SetEnabled(false);
    volume->SetEnabled(true);
}

// Writes the far plane of the virtual cameras and falls back to `_camera` only when there are
// none. The first call after a scene load runs the search in VCams.
void GraphicsManager::ApplyRenderDistance(float distance) {
    const std::vector<VirtualCamera*> cameras = VCams();
    for (VirtualCamera* const camera : cameras) camera->lens.farClip = distance;
    if (cameras.empty() && _camera) _camera->farClip = distance;
}

// The shader global is set even without a camera.
void GraphicsManager::ApplyCamera(int aaMode) {
    if (_camera) _camera->antiAliasing = aaMode;
    Shader::SetGlobalFloat("_TAAEnabled", Flag(aaMode == temporalAntiAliasing));
}

// The level indexes both tables: level 1 gives a LOD bias of 0.6 and a mipmap limit of 1. A level
// past the last entry takes the last entry.
void GraphicsManager::ApplyQualityScalers(const GraphicsPresetSO& preset) {
    const int level = static_cast<int>(preset.voxelQuality);
    Lighting::Pipeline().lodBias = ClampedEntry(s_LodBias, level);
    Lighting::Pipeline().globalTextureMipmapLimit = ClampedEntry(s_MipmapLimits, level);
}

// The preset must go first, because it writes many of the same fields and would undo the user's
// choices if it ran later. Its OnPresetChanged is raised before the overrides, so listeners see
// the preset's values at that moment. If the index is rejected, the overrides land on whatever
// state was there before.
void GraphicsManager::ApplyUserSettings(const SettingsData& data, IGrassSettings* grassManager) {
    ApplyPresetByIndex(data.graphicsPreset);
    PipelineSettings& pipeline = Lighting::Pipeline();
    // The setting is an index and not a factor: 1 means 0.8, and an index of 7 is clamped to the
    // last entry, 1.0.
    pipeline.renderScale = ClampedEntry(s_RenderScales, data.renderScale);
    ApplyUserShadows(pipeline, data);
    pipeline.vSyncCount = 0;
    // An index of 3 or more reads -1, which the next line turns into 300; an index below 0 reads
    // 30.
    const int fps = ClampedEntry(s_FpsLimits, data.fpsLimit);
    pipeline.targetFrameRate = fps < 0 ? unlimitedFrameRate : fps;
    ApplyUserPostProcessing(data);
    // One switch drives all four features, replacing the preset's choice between kinds of fog.
    for (const std::string_view feature : userFogFeatures) ToggleRendererFeature(feature, data.fog);
    // The levels build on each other: 0 has neither keyword, 1 has foam, 2 has foam and normals.
    Shader::SetKeyword("_WATER_NORMALS", data.waterQuality >= 2);
    Shader::SetKeyword("_WATER_FOAM", data.waterQuality >= 1);
    if (grassManager) grassManager->SetRenderDistance(data.grassDistance);
    ApplyRenderDistance(data.renderDistance);
    const bool temporal = data.antiAliasing == 1;
    // Anything but 1 turns anti-aliasing off, even where the preset had chosen another mode.
    if (_camera) _camera->antiAliasing = temporal ? temporalAntiAliasing : 0;
    Shader::SetGlobalFloat("_TAAEnabled", Flag(temporal));
    Shader::SetGlobalInt("_ColorblindMode", data.colorblindMode);
}

// Quality 0 is off and the rest are shifted by one into the table: 2 reads entry 1, 1024, and 5 is
// clamped to 2048. Cascades and soft shadows are not touched, so shadows switched on over a preset
// without them stay hard.
void GraphicsManager::ApplyUserShadows(PipelineSettings& pipeline, const SettingsData& data) {
    pipeline.mainLightShadows = data.shadowQuality > 0;
    if (data.shadowQuality >= 1) {
        pipeline.shadowDistance = data.shadowDistance;
        pipeline.shadowResolution = ClampedEntry(s_ShadowResolutions, data.shadowQuality - 1);
    } else {
        pipeline.shadowDistance = 0.0f;
    }
}

// Only flags change here, so an effect the user turns on over a preset that had it off runs with
// the intensity already in the profile. The refresh runs even when the volume has no profile.
void GraphicsManager::ApplyUserPostProcessing(const SettingsData& data) {
    if (!_postProcessVolume) return;
    if (const std::shared_ptr<VolumeProfile> profile = _postProcessVolume->sharedProfile) {
        SetActive<Bloom>(*profile, data.bloom);
        SetActive<Vignette>(*profile, data.vignette);
        SetActive<Tonemapping>(*profile, data.colorCorrection);
        SetActive<ColorAdjustments>(*profile, data.colorCorrection);
        SetActive<FullScreenFog>(*profile, data.fog);
    }
    RefreshVolume();
}

}  // namespace rf
