#include "content/SceneGraphics.h"

#include "Graphics/GraphicsManager.h"
#include "Graphics/IGrassSettings.h"
#include "destruction/VoxelMaterialSettingsSO.h"
#include "foundation/settings/GraphicsSettingsApplier.h"
#include "platform/core/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/FullScreenFogRendererFeature.h"
#include "platform/render/Volume.h"
#include "platform/scene/SceneObject.h"
#include "world/grass/GrassManager.h"

namespace rf {
namespace {

/// The game's look: a gentle glow about what is brighter than white, a touch more colour, and darker corners. The
/// presets and the user's switches set which of these are on and how strong.
std::shared_ptr<VolumeProfile> GameProfile() {
    auto profile = std::make_shared<VolumeProfile>();
    Bloom& bloom = profile->Add<Bloom>();
    bloom.threshold = 0.9f;
    bloom.scatter = 0.65f;
    bloom.tint = Color{1.0f, 0.96f, 0.9f};
    profile->Add<Vignette>().smoothness = 0.45f;
    profile->Add<Tonemapping>();
    ColorAdjustments& colour = profile->Add<ColorAdjustments>();
    // Contrast in stops would darken the night; a little more colour is what the toy world wants.
    colour.saturation = 8.0f;
    profile->Add<DepthOfField>().active = false;
    profile->Add<FullScreenFog>();
    return profile;
}

}  // namespace

GraphicsManager& AddSceneGraphics(Camera& camera, IGrassSettings* grass) {
    FullScreenFogRendererFeature::Install();
    SceneObject& root = SceneObject::Create("Graphics");
    Volume& volume = root.AddChild("Post-process Volume").Add<Volume>();
    volume.sharedProfile = GameProfile();
    GraphicsManager& manager = root.AddWith<GraphicsManager>([&](GraphicsManager& m) {
        m._settingsOverride = Assets::Load<GraphicsSettingsSO>(GraphicsSettingsSO::authoredName);
        m._postProcessVolume = volume;
        m._materialSettings = Assets::Find<VoxelMaterialSettingsSO>("VoxelMaterialSettings");
        m._camera = camera;
    });
    root.AddWith<GraphicsSettingsApplier>([&](GraphicsSettingsApplier& applier) {
        applier._graphicsManager = manager;
        applier._grassManager = grass;
    });
    return manager;
}

GrassManager& AddGrass() {
    return SceneObject::Create("Grass").AddWith<GrassManager>([](GrassManager& grass) {
        grass._settings = Assets::Load<GrassSettingsSO>("world/GrassSettings");
        grass._cullShader = ComputeShader::Find("GrassCull");
    });
}

}  // namespace rf
