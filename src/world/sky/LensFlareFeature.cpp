/*
 * Projects the source of each enabled flare's light onto the screen and draws one full-screen pass
 * for each that lands on or near it. Create has to make the material first; without it Execute
 * draws nothing.
 */
#include "world/sky/LensFlareFeature.h"

#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/scene/SceneObject.h"
#include "world/sky/LensFlare.h"
#include "world/water/UnderwaterVolume.h"

namespace rf {

void LensFlareFeature::Create() {
    _material = Material::Create("Hidden/Rubblefield/LensFlare");
}

void LensFlareFeature::Execute(RenderContext& context) {
    if (!_material) return;
    const Camera& camera = context.GetCamera();
    if (VolumeStacks::Underwater(camera)) return;
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vec3 eye = camera.Owner().Position();
    for (LensFlare* const flare : LensFlare::AllEnabled()) {
        const Light* const light = flare->Owner().Get<Light>();
        if (!light || !light->IsActiveAndEnabled() || flare->intensity <= 0.0f || !flare->lensData) continue;
        // A directional light's source lies at the far end of the sky, opposite the way it shines.
        const Vec3 source = eye - light->Owner().Forward() * camera.farClip * 0.9f;
        const Vec4 clip = viewProjection * Vec4(source, 1.0f);
        // A point behind the camera has a w of 0 or less; dividing by it would fail or mirror the
        // source onto the screen.
        if (clip.w <= 0.0f) continue;
        const Vec2 ndc = Vec2(clip) / clip.w;
        // The screen's edges lie at ±1, and the margin keeps the glow of a source just outside:
        // 1.1 still draws, 1.3 does not.
        if (std::fabs(ndc.x) > 1.2f || std::fabs(ndc.y) > 1.2f) continue;
        const LensFlareData& look = *flare->lensData;
        const Color tint = light->color * (flare->intensity * look.strength);
        _material->SetVector("_FlareSource", Vec4(ndc, 0.0f, 0.0f));
        _material->SetVector("_FlareColor", Vec4(tint.r, tint.g, tint.b, 1.0f));
        _material->SetVector("_FlareSizes", Vec4(look.glowSize, look.ghostSize, 0.0f, 0.0f));
        context.DrawFullScreen(*_material);
        ++_drawn;
    }
}

}  // namespace rf
