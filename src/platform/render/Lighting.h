#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace rf {

class Material;
class Cubemap;
class RenderFeature;

enum class LightShadows : uint8_t { None, Hard, Soft };

/// A directional light: the sun, or the moon. It shines along its object's +z.
class Light : public Component {
public:
    Color color = colors::white;
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 1.0f;
    float shadowBias = 0.02f;  ///< Metres along the light.
    float normalBias = 0.03f;  ///< Metres along the surface normal.

    /// The scene's sun when one is set, else the first enabled light.
    static Light* Sun();

    void OnEnable() override;
    void OnDisable() override;
};

/// The scene's light, sky and fog.
struct Environment {
    /// Three-colour ambient light: from above, from the horizon and from below.
    Color ambientSky{0.55f, 0.65f, 0.8f};
    Color ambientEquator{0.45f, 0.45f, 0.45f};
    Color ambientGround{0.25f, 0.22f, 0.2f};
    float ambientIntensity = 1.0f;

    bool fog = true;
    Color fogColor{0.72f, 0.8f, 0.9f};
    float fogDensity = 0.004f;  ///< Exponential squared.

    std::shared_ptr<Material> skybox;  ///< Null for the built-in sky.
    Ref<Light> sun;
    std::shared_ptr<Cubemap> reflection;  ///< Null to reflect the ambient colours.
    float reflectionIntensity = 1.0f;
};

/// What the graphics settings decide, and the render features that later passes plug in.
struct PipelineSettings {
    float renderScale = 1.0f;
    bool mainLightShadows = true;
    bool softShadows = true;
    float shadowDistance = 50.0f;
    int shadowCascades = 2;  ///< 1 to 4.
    int shadowResolution = 1024;
    int msaaSamples = 1;
    int targetFrameRate = 60;  ///< 0 or less: no limit.
    int vSyncCount = 0;
    float lodBias = 1.0f;
    int globalTextureMipmapLimit = 0;

    /// Run in this order at each of their events.
    std::vector<std::shared_ptr<RenderFeature>> features;
};

namespace Lighting {

Environment& Scene();
PipelineSettings& Pipeline();

/// The first feature of that class name, or null.
RenderFeature* FindFeature(std::string_view typeName);

}  // namespace Lighting
}  // namespace rf
