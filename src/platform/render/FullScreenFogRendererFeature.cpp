/*
 * Adds a fog pass to the render pipeline and draws it over the full screen for game cameras. The
 * settings are resolved from the volumes at the camera's position on every Execute, so they follow
 * the camera as it moves.
 */
#include "platform/render/FullScreenFogRendererFeature.h"

#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Volume.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// At the far plane the fog's exponent reaches this: 95 % of its intensity.
constexpr float farExponent = 3.0f;

}  // namespace

FullScreenFogRendererFeature& FullScreenFogRendererFeature::Install() {
    if (auto* found =
            dynamic_cast<FullScreenFogRendererFeature*>(Lighting::FindFeature("FullScreenFogRendererFeature")))
        return *found;
    // The pipeline's list shares ownership, which keeps the returned reference valid while the
    // feature stays listed.
    auto feature = std::make_shared<FullScreenFogRendererFeature>();
    Lighting::Pipeline().features.push_back(feature);
    return *feature;
}

void FullScreenFogRendererFeature::Create() {
    _material = Material::Create("Hidden/Rubblefield/FullScreenFog");
}

void FullScreenFogRendererFeature::Execute(RenderContext& context) {
    const Camera& camera = context.GetCamera();
    if (camera.kind != CameraKind::Game) return;
    const PostProcessValues values = ResolveVolumes(camera.Owner().Position());
    if (!_material || values.fogIntensity <= 0.0f) return;
    // The floor of 1 keeps the division below finite and positive when the fog starts at or beyond
    // the far plane.
    const float reach = std::max(camera.farClip - values.fogStart, 1.0f);
    _material->SetVector("_FogSettings",
                         Vec4(glm::clamp(values.fogIntensity, 0.0f, 1.0f), values.fogStart, farExponent / reach, 0.0f));
    context.DrawFullScreen(*_material);
}

}  // namespace rf
