#pragma once

#include "platform/core/Json.h"
#include "platform/render/Material.h"

namespace rf {

/// How grass looks and how much of it there is. Authored as JSON; "grassMaterial" names the shader of its material.
struct GrassSettingsSO {
    // The blade
    int quadCount = 2;          ///< 2 to 3 crossed quads.
    float grassHeight = 0.8f;   ///< Metres, 0.3 to 2.
    float grassWidth = 0.6f;    ///< Metres, 0.3 to 2.
    MaterialPtr grassMaterial;  ///< The instanced grass material.

    // Scattering
    float baseDensity = 2.0f;   ///< Blades per square metre, 0.5 to 10.
    float jitterAmount = 0.4f;  ///< 0 to 1: the share of the grid spacing by which blades move off the grid.
    float minScale = 0.7f;      ///< 0.5 to 1.
    float maxScale = 1.3f;      ///< 1 to 1.5.
    float chunkSize = 8.0f;     ///< 2 to 32; not read.

    // Wind
    float windSpeed = 1.2f;      ///< 0 to 5.
    float windFrequency = 0.8f;  ///< 0 to 3.
    float windStrength = 0.15f;  ///< 0 to 0.5.

    // Drawing
    bool castShadows = false;
    bool receiveShadows = false;
    float maxRenderDistance = 50.0f;  ///< Metres, 10 to 150: the upper cap of the grass distance.
    float fadeStartRatio = 0.8f;      ///< 0.5 to 1: where fading begins, as a share of the grass distance.

    float FadeStartDistance() const { return maxRenderDistance * fadeStartRatio; }

    void Read(JsonObject& json);
};

}  // namespace rf
