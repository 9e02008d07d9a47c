#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/math/Color.h"

namespace rf {

/// How much the voxel shading may cost. Stored in one byte; a tool may write any value, though only these name a level.
enum class VoxelQualityLevel : uint8_t { Potato, Low, Medium, High, Ultra };
constexpr auto EnumNames(VoxelQualityLevel) {
    return std::array{"Potato", "Low", "Medium", "High", "Ultra"};
}

/// Every graphics choice of one quality level. Authored as "graphics/<Level>.json"; a key left out keeps its default.
/// The ranges in the comments are the authoring ranges; the level tables go below some of them (0 turns a thing off).
struct GraphicsPresetSO {
    // General
    std::string presetName;
    float renderScale = 1.0f;  ///< 0.25 to 2.
    bool useNativeRefreshRate =
        true;  ///< Use the screen's native refresh rate (recommended). Disable to set a fixed cap below.
    int targetFrameRate = 60;
    float renderDistance = 1000.0f;  ///< Metres, 150 to 1500.

    // Shadows
    bool shadowsEnabled = true;
    int shadowResolution = 2048;   ///< Texels: 256, 512, 1024, 2048 or 4096.
    float shadowDistance = 60.0f;  ///< Metres, 10 to 200.
    int shadowCascades = 2;        ///< One of CascadeOptions.
    bool softShadows = false;
    bool debrisShadowsEnabled = false;  ///< Shadows of debris and fragments are costly on phones: meant for Ultra only.

    // Lighting
    int additionalLightsLimit = 2;  ///< 0 to 8.
    bool additionalLightShadows = false;

    // Post Processing
    bool bloomEnabled = true;
    float bloomIntensity = 0.5f;  ///< 0 to 2.
    bool vignetteEnabled = true;
    float vignetteIntensity = 0.25f;  ///< 0 to 1.
    bool dofEnabled = false;
    bool colorGradingHDR = false;

    // Voxel Rendering
    VoxelQualityLevel voxelQuality = VoxelQualityLevel::Medium;
    bool triplanarNormals = true;
    bool materialAtlasEnabled = true;

    // Atmosphere & Fog
    bool depthFogEnabled = true;
    bool heightFogEnabled = false;
    bool fullScreenFogEnabled = true;
    float fullScreenFogIntensity = 0.5f;  ///< 0 to 1.
    float fogHeightBase = 0.0f;           ///< Metres, -50 to 100.
    float fogHeightDensity = 0.05f;       ///< 0 to 0.2.

    // Grass
    bool grassEnabled = true;
    float grassDensityMultiplier = 1.0f;  ///< 0 to 2.
    float grassRenderDistance = 50.0f;    ///< Metres, 10 to 100.
    bool grassWindEnabled = true;
    bool grassShadowsEnabled = false;
    bool grassDepthPassEnabled = true;
    bool grassDepthNormalsPassEnabled = true;

    // Water Surface
    bool waterNormalsEnabled = true;
    bool waterFoamEnabled = true;

    // Underwater Effect, its tint and its distortion
    bool underwaterEffectEnabled = true;
    bool underwaterTintEnabled = true;
    Color underwaterTintColor{0.25f, 0.65f, 0.8f, 1.0f};
    float underwaterTintStrength = 0.35f;
    bool underwaterDistortionEnabled = true;
    float underwaterDistortionAmount = 0.01f;
    float underwaterDistortionSpeed = 1.0f;

    // Anti-Aliasing
    int aaMode = 0;  ///< 0 none, 1 fast approximate, 2 subpixel morphological, 3 temporal.

    /// The cascade counts offered to authors.
    static constexpr std::array CascadeOptions{1, 2, 4};

    void Read(JsonObject& json);
    bool operator==(const GraphicsPresetSO&) const = default;
};

/// The presets of all levels, in level order, so that the user's preset number indexes them.
struct GraphicsSettingsSO {
    /// The shipped list, for scenes without a graphics manager.
    static constexpr std::string_view authoredName = "graphics/GraphicsSettings";

    std::vector<std::shared_ptr<GraphicsPresetSO>> presets;  ///< An entry may be empty.
    int defaultPresetIndex = 0;                              ///< 0 to 4.

    /// Null when the index lies outside the list or its entry is empty.
    GraphicsPresetSO* DefaultPreset() const;

    void Read(JsonObject& json);
};

}  // namespace rf
