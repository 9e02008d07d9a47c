/*
 * Exercises GraphicsManager from its inputs to their visible ends: the pipeline settings, shader
 * keywords and globals, volume profile, cameras, log and drawn picture. ManagerRig wires a manager
 * to a camera and a volume, and Yard adds a small scene to photograph. Settings go in through
 * ApplyUserSettings and presets through the ApplyPreset calls. The pipeline, the scene lighting,
 * the shader globals and the rasterise switch are reached statically rather than through the rig,
 * so tests set the starting values they depend on and remove the features they installed.
 */
#include <gmock/gmock.h>

#include "Graphics/GraphicsManager.h"
#include "Graphics/IGrassSettings.h"
#include "foundation/settings/SettingsData.h"
#include "platform/core/Assets.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/FullScreenFogRendererFeature.h"
#include "platform/render/Gl.h"
#include "platform/render/Graphics.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderFeature.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/Video.h"
#include "platform/render/Volume.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "support/Matchers.h"
#include "support/TestMeshes.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Stands in for a pass of the given class name.
template <int N>
class NamedFeature : public RenderFeature {
public:
    void Execute(RenderContext&) override {}
};
// The number is not used by the base's body. It makes each base class a type of its own.
class VoxelFogRenderFeature final : public NamedFeature<0> {};
class HeightFogFeature final : public NamedFeature<2> {};
class UnderwaterRenderFeature final : public NamedFeature<3> {};

// Records the last distance it was given. It starts at -1, which no test passes in, so a call that
// never came shows up as a wrong value.
class Grass : public Component, public IGrassSettings {
public:
    float distance = -1.0f;
    void SetRenderDistance(float metres) override { distance = metres; }
};

/// A manager with the shipped presets, a camera and a volume whose profile has every effect.
struct ManagerRig {
    // Declared first, so that the world exists before the constructor body creates scene objects
    // in it, and is destroyed after the other members.
    TestWorld world;
    GraphicsManager* manager = nullptr;
    Camera* camera = nullptr;
    Volume* volume = nullptr;
    std::shared_ptr<VolumeProfile> profile = std::make_shared<VolumeProfile>();

    // Without arguments the rig has no display, which is enough for checking values. Tests that
    // draw or read GL state ask for an offscreen one.
    explicit ManagerRig(Display display = Display::None, Int2 size = {64, 48})
        : world(EngineOptions{.display = display, .size = size}) {
        camera = &SceneObject::Create("Camera").Add<Camera>();
        volume = &SceneObject::Create("Volume").Add<Volume>();
        profile->Add<Bloom>();
        profile->Add<Vignette>();
        profile->Add<Tonemapping>();
        profile->Add<ColorAdjustments>();
        profile->Add<DepthOfField>();
        profile->Add<FullScreenFog>();
        volume->sharedProfile = profile;
        manager = &world.Spawn<GraphicsManager>();
        manager->_settingsOverride = Assets::Load<GraphicsSettingsSO>(GraphicsSettingsSO::authoredName);
        manager->_camera = camera;
        manager->_postProcessVolume = volume;
    }

    // The bounds-checked at() turns a wrong index in a test into an exception instead of undefined
    // behaviour.
    const GraphicsPresetSO& Preset(int index) const { return *manager->Settings()->presets.at(size_t(index)); }
};

// Each choice is an index into a table and is clamped to its ends, so a stored value out of range
// picks the nearest entry instead of failing.
TEST(GraphicsManager, UserChoicesOverrideThePresetThroughClampedTables) {
    struct Case {
        int fpsLimit, renderScale, shadowQuality, waterQuality, antiAliasing;
        int frameRate;
        float scale;
        bool shadows;
        int resolution;  ///< 777: left as it was.
        bool normals, foam;
        int camera;
    };
    // The second row, traced: frame limit 9 is past the end and gives 300, scale -1 becomes index
    // 0 and gives 0.5, shadow quality 1 gives a 512 map, water quality 1 gives foam without
    // normals, and anti-aliasing 0 leaves the camera at 0. In the last row, shadow quality 8 and
    // water quality 5 are clamped to the top entries, a 2048 map and both water keywords.
    const Case cases[] = {
        {3, 7, 0, 0, 1, 300, 1.0f, false, 777, false, false, 3},
        {9, -1, 1, 1, 0, 300, 0.5f, true, 512, false, true, 0},
        {-2, 1, 3, 2, 2, 30, 0.8f, true, 2048, true, true, 0},
        {0, 2, 8, 5, 0, 30, 1.0f, true, 2048, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fps " << c.fpsLimit << ", shadows " << c.shadowQuality);
        // A new rig for each row, so that neither the camera nor the profile carries anything over
        // from the row before.
        ManagerRig rig;
        SettingsData data;
        data.graphicsPreset = 0;  // No shadows: a user without them keeps whatever map there was.
        data.fpsLimit = c.fpsLimit;
        data.renderScale = c.renderScale;
        data.shadowQuality = c.shadowQuality;
        data.shadowDistance = 33.0f;
        data.waterQuality = c.waterQuality;
        data.antiAliasing = c.antiAliasing;
        data.colorblindMode = 2;
        // Starts at 1, so that the 0 expected below proves that the call wrote it.
        Lighting::Pipeline().vSyncCount = 1;
        // None of the table's resolutions is 777, so finding it afterwards means that the map size
        // was not touched, as in the first row.
        Lighting::Pipeline().shadowResolution = 777;
        rig.manager->ApplyUserSettings(data, nullptr);

        const PipelineSettings& pipeline = Lighting::Pipeline();
        EXPECT_EQ(pipeline.targetFrameRate, c.frameRate);
        EXPECT_EQ(pipeline.vSyncCount, 0);
        EXPECT_EQ(pipeline.renderScale, c.scale);
        EXPECT_EQ(pipeline.mainLightShadows, c.shadows);
        // The user's 33 m counts only with shadows on. Shadow quality 0 forces the distance to 0
        // as well.
        EXPECT_EQ(pipeline.shadowDistance, c.shadows ? 33.0f : 0.0f);
        EXPECT_EQ(pipeline.shadowResolution, c.resolution);
        EXPECT_EQ(Shader::IsKeywordEnabled("_WATER_NORMALS"), c.normals);
        EXPECT_EQ(Shader::IsKeywordEnabled("_WATER_FOAM"), c.foam);
        EXPECT_EQ(rig.camera->antiAliasing, c.camera);
        // The shader global has to agree with the camera: setting 1 becomes camera mode 3 and
        // turns the global on, while settings 0 and 2 leave both at 0.
        EXPECT_EQ(Shader::Globals().GetFloat("_TAAEnabled"), c.camera == 3 ? 1.0f : 0.0f);
        EXPECT_EQ(Shader::Globals().GetInt("_ColorblindMode"), 2);
    }
}

// Follows one switch at a time to all the places it must reach. A switch that reached some of them
// and not others would leave, for instance, a fog pass running over a volume without fog.
TEST(GraphicsManager, UserSwitchesReachTheVolumeTheFogFeaturesAndTheGrass) {
    ManagerRig rig;
    auto volumetric = std::make_shared<VoxelFogRenderFeature>();
    auto fullScreen = std::make_shared<FullScreenFogRendererFeature>();
    Lighting::Pipeline().features = {volumetric, fullScreen};
    Grass& grass = rig.world.Spawn<Grass>();
    // Off comes first, so that the second pass shows the effects being turned on again, and the
    // loop ends with everything on for the checks after it.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        SettingsData data;
        data.graphicsPreset = 3;
        // Four switches drive more than four things: colour correction covers both Tonemapping and
        // ColorAdjustments, and fog covers the volume's FullScreenFog and the two render features.
        data.bloom = data.vignette = data.colorCorrection = data.fog = on;
        data.grassDistance = on ? 42.0f : 7.0f;
        rig.manager->ApplyUserSettings(data, &grass);
        EXPECT_EQ(rig.profile->Get<Bloom>()->active, on);
        EXPECT_EQ(rig.profile->Get<Vignette>()->active, on);
        EXPECT_EQ(rig.profile->Get<Tonemapping>()->active, on);
        EXPECT_EQ(rig.profile->Get<ColorAdjustments>()->active, on);
        EXPECT_EQ(rig.profile->Get<FullScreenFog>()->active, on);
        EXPECT_EQ(volumetric->isActive, on);
        EXPECT_EQ(fullScreen->isActive, on);
        EXPECT_EQ(grass.distance, data.grassDistance);
        // The effects are switched one by one inside the profile. The volume itself stays enabled
        // even when all of these are off.
        EXPECT_TRUE(rig.volume->IsEnabled());
    }
    // What the picture then shows: the preset's bloom and vignette at full weight.
    const PostProcessValues values = ResolveVolumes({});
    // Compared with the preset rather than with fixed numbers: the user's switch decides whether
    // an effect is on, the preset how strong it is.
    EXPECT_EQ(values.bloomIntensity, rig.Preset(3).bloomIntensity);
    EXPECT_EQ(values.vignetteIntensity, rig.Preset(3).vignetteIntensity);
    EXPECT_EQ(values.tonemap, PostProcessValues::Tonemap::Aces);
    // The feature list belongs to the pipeline, not to the rig, so the features are taken out by
    // hand before the test ends.
    Lighting::Pipeline().features.clear();
}

// Applies a weak preset and then a strong one, so that each value is seen to go both down and up
// and nothing of the first preset lingers under the second.
TEST(GraphicsManager, APresetSetsThePipelineKeywordsFeaturesAndVolume) {
    ManagerRig rig;
    auto height = std::make_shared<HeightFogFeature>();
    auto fullScreen = std::make_shared<FullScreenFogRendererFeature>();
    auto underwater = std::make_shared<UnderwaterRenderFeature>();
    Lighting::Pipeline().features = {height, fullScreen, underwater};
    int raised = 0;
    rig.manager->OnPresetChanged.Subscribe([&](const GraphicsPresetSO&) { ++raised; });

    // A copy, so that the changes below do not reach the preset held by the loaded settings.
    GraphicsPresetSO potato = rig.Preset(0);
    potato.underwaterEffectEnabled = false;  // Tint and distortion stay on, but without the effect they do nothing.
    potato.underwaterTintEnabled = potato.underwaterDistortionEnabled = true;
    potato.underwaterTintStrength = 0.5f;
    potato.underwaterDistortionAmount = 0.2f;
    auto shared = std::make_shared<GraphicsPresetSO>(potato);
    // A size that the later Ultra preset does not use, so that both leaving it alone and replacing
    // it can be seen.
    Lighting::Pipeline().shadowResolution = 1024;
    rig.manager->ApplyPreset(shared);
    // Applying the preset that is already current still raises the event, which is why two calls
    // count as two.
    rig.manager->ApplyPreset(shared);
    EXPECT_EQ(raised, 2);
    // Compares pointers: the manager keeps the very object it was given, not a copy of it.
    EXPECT_EQ(rig.manager->CurrentPreset, shared);

    const PipelineSettings& pipeline = Lighting::Pipeline();
    EXPECT_EQ(pipeline.renderScale, 0.5f);
    EXPECT_FALSE(pipeline.mainLightShadows);
    EXPECT_EQ(pipeline.shadowDistance, 0.0f);
    EXPECT_EQ(pipeline.shadowResolution, 1024) << "shadows off leave the map alone";
    EXPECT_EQ(pipeline.lodBias, 0.4f);
    EXPECT_EQ(pipeline.globalTextureMipmapLimit, 2);
    EXPECT_FALSE(fullScreen->isActive);
    EXPECT_FALSE(underwater->isActive);
    EXPECT_FALSE(height->isActive);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_POTATO_MODE"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("_MATERIAL_ATLAS"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("_GRASS_WIND"));
    const ShaderProperties& globals = Shader::Globals();
    EXPECT_EQ(globals.GetFloat("_PotatoMode"), 1.0f);
    EXPECT_EQ(globals.GetFloat("_VoxelQualityLevel"), 0.0f);
    // With the effect off, the globals get values that change nothing: white for the tint and 0
    // for both amounts, in spite of the 0.5 and 0.2 set in the preset above.
    EXPECT_THAT(globals.GetVector("_UnderwaterTintColor"), IsNear(Vec4(1.0f), 1e-3f));
    EXPECT_EQ(globals.GetFloat("_UnderwaterTintStrength"), 0.0f);
    EXPECT_EQ(globals.GetFloat("_UnderwaterDistortionAmount"), 0.0f);
    EXPECT_FALSE(rig.profile->Get<Bloom>()->active);
    EXPECT_EQ(rig.profile->Get<Tonemapping>()->mode, PostProcessValues::Tonemap::Neutral);

    // The references taken above, pipeline and globals, refer to the live objects, so the checks
    // below read what this call writes.
    rig.manager->ApplyPresetByName("Ultra");
    EXPECT_EQ(pipeline.shadowResolution, 2048);
    EXPECT_TRUE(pipeline.softShadows);
    EXPECT_TRUE(fullScreen->isActive);
    EXPECT_TRUE(underwater->isActive);
    EXPECT_EQ(globals.GetFloat("_UnderwaterDistortionAmount"), 0.012f);
    EXPECT_EQ(rig.profile->Get<FullScreenFog>()->intensity, 0.65f);
    EXPECT_EQ(rig.profile->Get<Tonemapping>()->mode, PostProcessValues::Tonemap::Aces);
    EXPECT_EQ(rig.camera->farClip, 1200.0f);
    // Applying by name raises the event as well: twice for the shared preset and once here.
    EXPECT_EQ(raised, 3);
    Lighting::Pipeline().features.clear();
}

TEST(GraphicsManager, ViewDistanceGoesToTheVirtualCamerasOfTheLoadedScene) {
    ManagerRig rig;
    // Differs from the 500 that Low sets, so that the write can be seen.
    rig.camera->farClip = 100.0f;
    rig.manager->ApplyPresetByName("Low");
    EXPECT_EQ(rig.camera->farClip, 500.0f) << "without virtual cameras the camera itself";

    VirtualCamera& onFoot = SceneObject::Create("On foot").Add<VirtualCamera>();
    SceneObject& inCar = SceneObject::Create("In the car");
    // An inactive object, as for a camera that is not in use yet. It must get the view distance
    // too, or the view would be wrong once it is switched on.
    inCar.SetActive(false);
    VirtualCamera& driving = inCar.Add<VirtualCamera>();
    // Raised after both virtual cameras exist. The manager keeps a list of them, and the Low
    // preset above was applied when there were none.
    Scenes::OnLoaded->Raise("Next");
    rig.manager->ApplyPresetByName("High");
    EXPECT_EQ(onFoot.lens.farClip, 1000.0f);
    EXPECT_EQ(driving.lens.farClip, 1000.0f);
    // Once there are virtual cameras the distance goes to their lenses, and the camera's own value
    // stays at the 500 from before.
    EXPECT_EQ(rig.camera->farClip, 500.0f);

    // A cached camera that has been destroyed since is passed over, not followed.
    inCar.Destroy();
    // Gives the destruction a frame to be carried out before the list is used again.
    rig.world.Step();
    rig.manager->ApplyPresetByName("Ultra");
    EXPECT_EQ(onFoot.lens.farClip, 1200.0f);
    // The list itself has lost the destroyed camera, so it does not gather dead entries.
    EXPECT_THAT(rig.manager->VCams(), testing::ElementsAre(&onFoot));
}

// Goes through the ways in which a preset can be missing. Each must log its own warning exactly
// once and leave the manager usable for the next call.
TEST(GraphicsManager, FailuresWarnAndTheRestGoesOn) {
    ManagerRig rig;
    SettingsData data;
    data.graphicsPreset = 9;
    data.renderDistance = 321.0f;
    rig.manager->ApplyUserSettings(data, nullptr);
    EXPECT_EQ(rig.world.log.Take("[GraphicsManager] Preset index 9 is out of range."), 1);
    // The bad preset index did not end the call: the user's own render distance was still applied.
    EXPECT_EQ(rig.camera->farClip, 321.0f);

    rig.manager->ApplyPreset(nullptr);
    EXPECT_EQ(rig.world.log.Take("[GraphicsManager] ApplyPreset called with null preset."), 1);
    rig.manager->ApplyPresetByName("Toaster");
    EXPECT_EQ(rig.world.log.Take("[GraphicsManager] Preset 'Toaster' not found."), 1);
    rig.manager->_editorPresetName = "Medium";
    rig.manager->EditorApplyPresetByName();
    EXPECT_EQ(rig.world.log.Take("[GraphicsManager] Applied preset: Medium"), 1);

    // Without a profile there is nowhere to write the effects, so the call has to warn instead of
    // following the null pointer.
    rig.volume->sharedProfile = nullptr;
    rig.manager->ApplyDefaultPreset();
    EXPECT_EQ(rig.world.log.Take("[GraphicsManager] _postProcessVolume has no profile assigned."), 1);
    // One past the end: the five presets have the indices 0 to 4.
    rig.manager->_settingsOverride->defaultPresetIndex = 5;
    rig.manager->ApplyDefaultPreset();
    EXPECT_EQ(rig.world.log.Take("[GraphicsManager] Default preset is null or index out of range."), 1);
    // The settings came from Assets::Load rather than being made here, so the index goes back to 0
    // before the test lets go of them.
    rig.manager->_settingsOverride->defaultPresetIndex = 0;

    EXPECT_THAT(rig.manager->GetPresetNames(), testing::ElementsAre("Potato", "Low", "Medium", "High", "Ultra"));
    // Without settings the list of names is empty, and no call may follow the null pointer. The
    // two calls below word their warnings differently, so each is checked by its own text.
    rig.manager->_settingsOverride = nullptr;
    EXPECT_TRUE(rig.manager->GetPresetNames().empty());
    rig.manager->ApplyDefaultPreset();
    EXPECT_EQ(rig.world.log.Take("[GraphicsManager] GraphicsSettingsSO not assigned."), 1);
    rig.manager->EditorApplyPresetByName();
    EXPECT_EQ(rig.world.log.Take("[GraphicsManager] No GraphicsSettingsSO assigned."), 1);
}

// The opposite direction to ApplyUserSettings: a preset's values are turned back into the indices
// that the settings store.
TEST(GraphicsManager, APresetCopiedIntoTheSettingsWritesOnlyItsGraphicsChoices) {
    GraphicsSettingsSO settings;
    auto& preset = *settings.presets.emplace_back(std::make_shared<GraphicsPresetSO>());
    // A null entry at index 1, for the failing calls below. The reference above stays good if the
    // list reallocates, because it refers to the preset and not to the pointer in the list.
    settings.presets.emplace_back();
    preset.shadowsEnabled = false;
    preset.shadowResolution = 2048;
    preset.debrisShadowsEnabled = true;
    preset.renderScale = 0.7f;
    preset.aaMode = 3;
    preset.waterNormalsEnabled = false;
    SettingsData data;
    data.graphicsPreset = 4;
    data.fpsLimit = 3;
    ASSERT_TRUE(GraphicsManager::TryApplyPresetToSettingsData(&settings, 0, data));
    // Shadows off wins over the 2048 map, and over the debris shadows checked next.
    EXPECT_EQ(data.shadowQuality, 0);
    EXPECT_FALSE(data.debrisShadows);
    // The preset's 0.7 is not in the table of 0.5, 0.8 and 1.0, so it becomes index 1, the
    // nearest.
    EXPECT_EQ(data.renderScale, 1);
    // The preset holds the camera's mode 3, which is index 1 in the settings. This is the reverse
    // of the mapping in the first test.
    EXPECT_EQ(data.antiAliasing, 1);
    EXPECT_EQ(data.waterQuality, 1);
    // The preset index and the frame limit are not among the copied values, so the 4 and the 3 set
    // above survive.
    EXPECT_EQ(data.graphicsPreset, 4);
    EXPECT_EQ(data.fpsLimit, 3);

    preset.shadowsEnabled = true;
    // Smaller than the smallest map in the table. It must still give quality 1, because 0 would
    // turn the shadows off.
    preset.shadowResolution = 256;
    ASSERT_TRUE(GraphicsManager::TryApplyPresetToSettingsData(&settings, 0, data));
    EXPECT_EQ(data.shadowQuality, 1);
    EXPECT_TRUE(data.debrisShadows);

    const SettingsData before = data;
    // Before the list, at the null entry, and one past the end.
    for (const int index : {-1, 1, 2})
        EXPECT_FALSE(GraphicsManager::TryApplyPresetToSettingsData(&settings, index, data));
    EXPECT_FALSE(GraphicsManager::TryApplyPresetToSettingsData(nullptr, 0, data));
    // A failed call leaves the data whole, so a caller may ignore the result without ending up
    // with half a preset.
    EXPECT_EQ(data, before);

    // For 0.7 the distances are 0.2 to 0.5 and 0.1 to 0.8, so index 1 wins. Values outside the
    // table, 0.1 and 3.0, fall to its ends.
    const std::pair<float, int> scales[] = {{0.5f, 0}, {0.8f, 1}, {1.0f, 2}, {0.7f, 1}, {0.1f, 0}, {3.0f, 2}};
    for (const auto& [scale, index] : scales) EXPECT_EQ(GraphicsManager::NearestRenderScaleIndex(scale), index);
}

// Applying the same settings again must not create GPU resources anew, or each visit to the
// settings would cost textures, buffers and shader compiles.
TEST(GraphicsManager, ApplyingUnchangedSettingsRemakesNothing) {
    ManagerRig rig(Display::Offscreen);
    Video::SetRasteriseAlways(true);
    rig.camera->Owner().tag = "MainCamera";
    SettingsData data;
    data.graphicsPreset = 4;
    data.antiAliasing = 1;
    // The statistics are running totals, so two calls are compared by whether a total has grown
    // between them.
    const auto applyAndDraw = [&] {
        rig.manager->ApplyUserSettings(data, nullptr);
        rig.world.Step(3);
        return Graphics::Stats();
    };
    (void)applyAndDraw();
    // The result of the first call was dropped, because that one builds the targets and shaders.
    // From here on the totals for resources should stand still.
    const Graphics::Statistics settled = applyAndDraw();
    const Graphics::Statistics again = applyAndDraw();
    EXPECT_EQ(again.texturesCreated, settled.texturesCreated);
    EXPECT_EQ(again.targetStorage, settled.targetStorage);
    EXPECT_EQ(again.buffersCreated, settled.buffersCreated);
    EXPECT_EQ(again.shaderCompiles, settled.shaderCompiles);
    // Guards the equalities above: if nothing had been drawn, they would hold for no good reason.
    EXPECT_GT(again.drawCalls, settled.drawCalls);

    data.renderScale = 0;  // A real change does re-make the targets of the new size.
    EXPECT_GT(applyAndDraw().targetStorage, again.targetStorage);
    // The switch is not tied to the rig, so it is put back by hand.
    Video::SetRasteriseAlways(false);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

/// A small lit yard: a ground, a box 12 m away whose shadow falls to its side, a lamp brighter than white, a red post
/// for the colours and a far wall between two view distances.
struct Yard {
    // Offscreen, because Show captures the drawn image. At 128 by 96 a picture has 12288 pixels,
    // which gives the scale for the thresholds used below.
    ManagerRig rig{Display::Offscreen, Int2(128, 96)};
    Grass* grass = nullptr;

    Yard() {
        Video::SetRasteriseAlways(true);
        FullScreenFogRendererFeature::Install();
        Lighting::Scene().fog = false;
        Lighting::Scene().fogColor = colors::white;
        SceneObject& eye = rig.camera->Owner();
        eye.tag = "MainCamera";
        // The eye stands at z = -4, so the box at z = 12 is 16 m away along z and the post at z =
        // 5 is 9 m away. Both lie beyond the 6 m shadow distance that one of the controls sets.
        eye.SetPose({0.0f, 3.0f, -4.0f}, Euler(20.0f, 0.0f, 0.0f));
        SceneObject& sun = SceneObject::Create("Sun");
        sun.SetRotation(Euler(35.0f, 70.0f, 0.0f));
        Lighting::Scene().sun = sun.Add<Light>();
        Add("Ground", {0.0f, -0.5f, 20.0f}, {60.0f, 1.0f, 60.0f}, Color::Hex(0x7da35a));
        Add("Box", {0.0f, 1.0f, 12.0f}, Vec3(2.0f), Color::Hex(0xb0b0b0));
        Add("Post", {-2.5f, 1.0f, 5.0f}, {0.6f, 2.0f, 0.6f}, Color::Hex(0xd03020));
        Add("Lamp", {2.5f, 1.5f, 6.0f}, Vec3(0.5f), Color(4.0f, 3.5f, 2.0f));
        // Its near face is 603 m from the eye along z, beyond the 500 m of the render distance
        // control and within the 1200 m of Ultra, so changing that one value makes the wall
        // disappear.
        Add("Far wall", {0.0f, 40.0f, 600.0f}, {400.0f, 120.0f, 2.0f}, Color::Hex(0x404a80));
        grass = &rig.world.Spawn<Grass>();
    }

    // The size is the scale of a unit cube and the position is its centre: the ground, 1 m thick
    // at -0.5, has its top at 0, and the box, 2 m high at 1, stands on it. Each object gets its
    // own material, since the colour is set on the material.
    void Add(const std::string& name, const Vec3& at, const Vec3& size, const Color& color) {
        SceneObject& object = SceneObject::Create(name);
        object.SetPosition(at);
        object.SetLocalScale(size);
        object.Add<MeshFilter>().mesh = UnitCube();
        MaterialPtr material = Material::Create("Rubblefield/Lit");
        material->SetColor("_Color", color);
        object.Add<MeshRenderer>().SetMaterial(material);
    }

    // The whole way from settings to image. The capture is taken after four frames with the new
    // settings, not straight after applying them.
    Picture Show(const SettingsData& data) {
        rig.manager->ApplyUserSettings(data, grass);
        rig.world.Step(4);
        return Screenshot::Capture();
    }

    // Undoes what outlives the rig. This body runs before the members are destroyed, so the world
    // still exists while the features are removed.
    ~Yard() {
        Video::SetRasteriseAlways(false);
        Lighting::Pipeline().features.clear();
    }
};

// Counts the pixels whose red, green and blue differences add up to more than 6, so tiny rounding
// differences do not count: 2 in each channel is 6 and passes as equal, 3, 2 and 2 is 7 and
// counts. Alpha is ignored. Both pictures must have the same size, as the loop follows the first
// one.
int DifferingPixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6;
    }
    return count;
}

// The limit becomes each texture's GL base level, and it must reach textures that were loaded
// before the preset changed. It is held to the last level a texture has, and render textures keep
// level 0.
TEST(GraphicsManager, ChangingThePresetReappliesTheMipmapLimitToTexturesAlreadyLoaded) {
    ManagerRig rig(Display::Offscreen);
    const auto ground = Assets::Load<Texture2D>("ground_grass");  // A terrain picture, with a chain of eight levels.
    // A 2 by 2 picture has the levels 2 by 2 and 1 by 1, so the highest base level it can take is
    // 1.
    const auto tiny = std::make_shared<Texture2D>(Picture({2, 2}, {90, 90, 90, 255}));
    tiny->mipMaps = true;  // Two levels: a limit of two keeps the last.
    const auto target = std::make_shared<RenderTexture>(Int2(64, 64), TextureFormat::Rgba8);
    const auto baseLevels = [&] {
        std::array<GLint, 3> levels{};
        const std::array<Texture*, 3> textures{ground.get(), tiny.get(), target.get()};
        for (size_t i = 0; i < textures.size(); ++i) {
            // glGetTexParameteriv reads whichever texture is bound at that moment, so the bind has
            // to come directly before the query.
            textures[i]->Bind();
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &levels[i]);
        }
        return levels;
    };
    // High has no limit and gives a known start of 0 for all three textures.
    rig.manager->ApplyPresetByName("High");
    EXPECT_EQ(baseLevels(), (std::array<GLint, 3>{0, 0, 0}));
    // Potato's limit of 2 gives 2 for the ground, 1 for the two-level texture and 0 for the render
    // target. Potato comes again after Ultra, to show that the limit can be raised once more after
    // it has been lifted.
    const std::pair<std::string_view, std::array<GLint, 3>> presets[] = {
        {"Potato", {2, 1, 0}}, {"Low", {1, 1, 0}}, {"Medium", {1, 1, 0}}, {"Ultra", {0, 0, 0}}, {"Potato", {2, 1, 0}}};
    for (const auto& [preset, levels] : presets) {
        SCOPED_TRACE(preset);
        rig.manager->ApplyPresetByName(std::string(preset));
        EXPECT_EQ(baseLevels(), levels);
    }
}

// Guards against a control that is stored but has no effect: each one, changed alone, must alter
// the image, and changing it back must restore the image.
TEST(GraphicsManager, EveryGraphicsControlChangesThePictureOrTheFrameRate) {
    struct Control {
        const char* name;
        // A plain function pointer is enough, because none of the lambdas below captures anything.
        void (*change)(SettingsData&);
    };
    const Control controls[] = {
        {"Graphics Quality", [](SettingsData& d) { d.graphicsPreset = 0; }},
        {"Render Resolution", [](SettingsData& d) { d.renderScale = 0; }},
        {"Shadow Quality", [](SettingsData& d) { d.shadowQuality = 0; }},
        {"Shadow Quality 512", [](SettingsData& d) { d.shadowQuality = 1; }},
        {"Shadow Distance", [](SettingsData& d) { d.shadowDistance = 6.0f; }},
        {"Fog", [](SettingsData& d) { d.fog = false; }},
        {"Bloom", [](SettingsData& d) { d.bloom = false; }},
        {"Vignette", [](SettingsData& d) { d.vignette = false; }},
        {"Color Correction", [](SettingsData& d) { d.colorCorrection = false; }},
        {"Anti-Aliasing", [](SettingsData& d) { d.antiAliasing = 1; }},
        {"Render Distance", [](SettingsData& d) { d.renderDistance = 500.0f; }},
        {"Colorblind Mode", [](SettingsData& d) { d.colorblindMode = 1; }},
    };
    Yard yard;
    SettingsData ultra;
    ultra.graphicsPreset = 4;
    // The preset index is set before this call, as the function is given nothing but the data.
    SyncGraphicsToPreset(ultra);
    const Picture baseline = yard.Show(ultra);
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        // Starts from the full Ultra settings each time, so that exactly one choice differs and
        // the change in the picture is owed to it.
        SettingsData changed = ultra;
        control.change(changed);
        EXPECT_GT(DifferingPixels(yard.Show(changed), baseline), 20);
        // Showing Ultra again also resets the yard for the next control, so the controls do not
        // build on each other.
        EXPECT_EQ(DifferingPixels(yard.Show(ultra), baseline), 0) << "and back, the picture is as it was";
    }

    // What no picture of this yard shows: the frame rate, the grass reach and the water's detail.
    SettingsData changed = ultra;
    changed.fpsLimit = 0;
    changed.grassDistance = 12.0f;
    changed.waterQuality = 0;
    yard.Show(changed);
    // Index 0 of the frame limit table is 30, as in the first test.
    EXPECT_EQ(Lighting::Pipeline().targetFrameRate, 30);
    EXPECT_EQ(yard.grass->distance, 12.0f);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_WATER_FOAM"));
}

}  // namespace
}  // namespace rf
