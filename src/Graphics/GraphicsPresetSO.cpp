/*
 * Copies graphics settings out of JSON objects into the preset and settings structs, and looks up
 * the default preset. Both Read methods tie a key to a member of the same spelling, so renaming a
 * key here cuts off the files already authored with it.
 */
#include "Graphics/GraphicsPresetSO.h"

#include "platform/core/Assets.h"

namespace rf {

void GraphicsPresetSO::Read(JsonObject& json) {
    json.Field("presetName", presetName);
    json.Field("renderScale", renderScale);
    json.Field("useNativeRefreshRate", useNativeRefreshRate);
    json.Field("targetFrameRate", targetFrameRate);
    json.Field("renderDistance", renderDistance);
    json.Field("shadowsEnabled", shadowsEnabled);
    json.Field("shadowResolution", shadowResolution);
    json.Field("shadowDistance", shadowDistance);
    json.Field("shadowCascades", shadowCascades);
    json.Field("softShadows", softShadows);
    json.Field("debrisShadowsEnabled", debrisShadowsEnabled);
    json.Field("additionalLightsLimit", additionalLightsLimit);
    json.Field("additionalLightShadows", additionalLightShadows);
    json.Field("bloomEnabled", bloomEnabled);
    json.Field("bloomIntensity", bloomIntensity);
    json.Field("vignetteEnabled", vignetteEnabled);
    json.Field("vignetteIntensity", vignetteIntensity);
    json.Field("dofEnabled", dofEnabled);
    json.Field("colorGradingHDR", colorGradingHDR);
    // Reading the level sets this one field. It does not pull in that level's table, so the other
    // values stand as authored.
    json.Field("voxelQuality", voxelQuality);
    json.Field("triplanarNormals", triplanarNormals);
    json.Field("materialAtlasEnabled", materialAtlasEnabled);
    json.Field("depthFogEnabled", depthFogEnabled);
    json.Field("heightFogEnabled", heightFogEnabled);
    json.Field("fullScreenFogEnabled", fullScreenFogEnabled);
    json.Field("fullScreenFogIntensity", fullScreenFogIntensity);
    json.Field("fogHeightBase", fogHeightBase);
    json.Field("fogHeightDensity", fogHeightDensity);
    json.Field("grassEnabled", grassEnabled);
    json.Field("grassDensityMultiplier", grassDensityMultiplier);
    json.Field("grassRenderDistance", grassRenderDistance);
    json.Field("grassWindEnabled", grassWindEnabled);
    json.Field("grassShadowsEnabled", grassShadowsEnabled);
    json.Field("grassDepthPassEnabled", grassDepthPassEnabled);
    json.Field("grassDepthNormalsPassEnabled", grassDepthNormalsPassEnabled);
    json.Field("waterNormalsEnabled", waterNormalsEnabled);
    json.Field("waterFoamEnabled", waterFoamEnabled);
    json.Field("underwaterEffectEnabled", underwaterEffectEnabled);
    json.Field("underwaterTintEnabled", underwaterTintEnabled);
    json.Field("underwaterTintColor", underwaterTintColor);
    json.Field("underwaterTintStrength", underwaterTintStrength);
    json.Field("underwaterDistortionEnabled", underwaterDistortionEnabled);
    json.Field("underwaterDistortionAmount", underwaterDistortionAmount);
    json.Field("underwaterDistortionSpeed", underwaterDistortionSpeed);
    // Taken by hand to pass the range 0 to 3, the four modes of the field. Without the key the
    // assignment is skipped and aaMode keeps its value.
    if (const auto value = json.Take("aaMode")) aaMode = static_cast<int>(value->AsInteger(0, 3));
}

GraphicsPresetSO* GraphicsSettingsSO::DefaultPreset() const {
    // The sign is tested before the cast to size_t. With five presets, 4 passes while 5 and -1 do
    // not; an empty list admits no index.
    const bool inside = defaultPresetIndex >= 0 && static_cast<size_t>(defaultPresetIndex) < presets.size();
    // The pointer is borrowed: ownership stays with the shared_ptr in the list, so it must not be
    // deleted or outlive the preset.
    return inside ? presets[static_cast<size_t>(defaultPresetIndex)].get() : nullptr;
}

void GraphicsSettingsSO::Read(JsonObject& json) {
    json.Field("presets", presets);
    // Not compared with the list here; DefaultPreset checks the bounds on each call.
    json.Field("defaultPresetIndex", defaultPresetIndex);
}

}  // namespace rf
