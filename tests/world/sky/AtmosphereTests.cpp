/*
 * Renders whole offscreen frames of the sky and judges them by published shader globals, draw call
 * counts and captured pixels. A test builds its SkyView first, since that makes the world and the
 * camera that everything else joins, and then places the sun and steps the world so that the
 * change reaches the picture. Shader globals are shared beyond one feature or material, so the
 * values that a test writes there are set back to zero or null at its end. Pictures are compared
 * as mean colours with wide margins, or pixel by pixel where two of them have to match exactly.
 */
#include <gtest/gtest.h>

#include "SkyRig.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Lighting.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Video.h"
#include "world/sky/AtmosphereRenderFeature.h"
#include "world/sky/LensFlare.h"
#include "world/sky/SkyDayNightDriver.h"
#include "world/sky/SkyTable.h"

namespace rf {
namespace {

/// An offscreen engine that draws every frame, with a camera at the origin looking up into the sky.
struct SkyView {
    // Members are initialised in the order they are declared, so the world has to stand before the
    // camera that is created in it.
    TestWorld world{EngineOptions{.display = Display::Offscreen, .size = {48, 32}}};
    Camera& camera = SceneObject::Create("Camera").Add<Camera>();

    SkyView() {
        Video::SetRasteriseAlways(true);
        camera.Owner().tag = "MainCamera";
        camera.Owner().SetRotation(Euler(-50.0f, 0.0f, 0.0f));
    }
    // The switch is static and would stay on after the view is gone, so the destructor turns it
    // off even when an assertion ends the test early.
    ~SkyView() { Video::SetRasteriseAlways(false); }

    /// The mean colour of the next frame, each channel 0 to 1.
    Vec3 MeanColour() {
        // The step comes before the capture, so whatever the test changed since the last frame is
        // in the picture.
        world.Step();
        const Picture image = Screenshot::Capture();
        Vec3 sum(0.0f);
        for (const Color32 pixel : image.pixels) sum += pixel.ToColor().Rgb();
        return sum / static_cast<float>(image.pixels.size());
    }
};

// The height y is the sine of the sun's elevation and must lie within -1 to 1, or the root is not
// a number. A height of 0.6 gives (0.8, 0.6, 0), which has length 1.
Vec3 AtHeight(float y) {
    return {std::sqrt(1.0f - y * y), y, 0.0f};
}

TEST(AtmosphereFeature, PublishesTheTableWithOrWithoutItsInputsAndFollowsAReplacedTable) {
    SkyView view;
    AtmosphereRenderFeature& feature = AtmosphereRenderFeature::Install();
    EXPECT_EQ(&AtmosphereRenderFeature::Install(), &feature) << "installed once";
    ASSERT_EQ(Lighting::Pipeline().features.front().get(), &feature) << "the first pass of the frame";
    ASSERT_TRUE(feature.m_transmittanceLut && feature.m_multiScatteringLut) << "the baked tables";

    // Without its tables, and then without its material, the pass still publishes the table.
    for (const bool withMaterial : {true, false}) {
        SCOPED_TRACE(withMaterial);
        feature.m_transmittanceLut = feature.m_multiScatteringLut = nullptr;
        // Nothing puts the material back, so the case with a material has to run first, and the
        // rest of this test runs without one.
        if (!withMaterial) feature.skyViewLutMaterial = nullptr;
        view.world.Step();
        const RenderTexturePtr& table = feature.Pass().SkyViewLut();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->Size(), Int2(192, 100));
        EXPECT_EQ(table->name, "_skyViewLut_Persistent");
        EXPECT_EQ(Shader::Globals().GetTexture("_skyViewLut"), table);
        EXPECT_EQ(Shader::Globals().GetVector("_AerialPerspectiveVoxelSize"), Vec4(32, 32, 32, 0));
    }

    feature.m_transmittanceLut = std::make_shared<Texture2D>(Int2(2, 2));
    view.world.Step();
    EXPECT_EQ(feature.Pass().TransmittanceHandle(), feature.m_transmittanceLut);
    // Kept only to compare addresses after the next frame, so it needs no share in the ownership.
    const RenderTexture* const table = feature.Pass().SkyViewLut().get();
    // A weak pointer does not keep the table alive, so it expires once the feature, the pass and
    // the shader globals have all moved on to the new one.
    const std::weak_ptr<Texture> old = feature.m_transmittanceLut;
    feature.m_transmittanceLut = std::make_shared<Texture2D>(Int2(2, 2));
    view.world.Step();
    EXPECT_EQ(feature.Pass().TransmittanceHandle(), feature.m_transmittanceLut);
    EXPECT_EQ(Shader::Globals().GetTexture("_transmittanceLut"), feature.m_transmittanceLut);
    EXPECT_EQ(feature.Pass().SkyViewLut().get(), table) << "the table is never made again";
    Shader::SetGlobalTexture("_transmittanceLut", nullptr);
    EXPECT_TRUE(old.expired()) << "the old handle was released";
}

TEST(AtmosphereFeature, DrawsTheTableAgainOnlyWhenTheSunOrItsTablesChange) {
    SkyView view;
    AtmosphereRenderFeature& feature = AtmosphereRenderFeature::Install();
    // Counts the draws of one frame as the difference of a running total, so earlier frames do not
    // matter.
    const auto drawsInAFrame = [&] {
        const uint64_t before = Graphics::Stats().drawCalls;
        view.world.Step();
        return Graphics::Stats().drawCalls - before;
    };
    Shader::SetGlobalVector("_SunDirAstr", Vec4(AtHeight(0.5f), 0.0f));
    // The first frame also sets the light that the table falls back on.
    view.world.Step(2);
    // The count of a frame that leaves the table alone. It is measured and not written down, so
    // other passes may draw as much as they like as long as they do so evenly.
    const uint64_t still = drawsInAFrame();
    EXPECT_EQ(drawsInAFrame(), still) << "nothing changed";
    Shader::SetGlobalVector("_SunDirAstr", Vec4(AtHeight(0.2f), 0.0f));
    // Redrawing the table costs exactly one draw call. The next frame has to fall back to the
    // plain count, which shows that the change is noticed once and then remembered.
    EXPECT_EQ(drawsInAFrame(), still + 1) << "the sun moved";
    EXPECT_EQ(drawsInAFrame(), still);
    feature.m_multiScatteringLut = std::make_shared<Texture2D>(Int2(2, 2));
    EXPECT_EQ(drawsInAFrame(), still + 1) << "a table was replaced";
    EXPECT_EQ(drawsInAFrame(), still);
    Shader::SetGlobalVector("_SunDirAstr", Vec4(0.0f));
    Shader::SetGlobalTexture("_multiScatteringLut", nullptr);
}

TEST(AtmosphereSky, BlueByDayGreyWhenOvercastAndDimmedByNight) {
    SkyView view;
    AtmosphereRenderFeature::Install();
    SkyRig rig([](SunAndSkyController& sky) {
        // Slider 0 is the cloudless end of the sequence. With smoothing off, the later jump to 10
        // does not have to ease through the states between.
        sky.CloudSequenceSlider = 0;
        sky.SmoothSequence = false;
    });
    SceneObject& moonObject = SceneObject::Create("Moon");
    Light& moon = moonObject.Add<Light>();
    rig.sun.AddWith<SkyDayNightDriver>([&](SkyDayNightDriver& driver) {
        driver._sunAndSky = *rig.controller;
        driver._sunLight = rig.light;
        driver._moonLight = moon;
    });
    Lighting::Scene().sun = rig.light;
    // A light looks along its rays, away from the body in the sky, hence the minus. The moon
    // stands where the sun stands by day, so the day and night pictures are lit from the same
    // direction.
    moonObject.SetRotation(LookRotation(-AtHeight(0.6f)));

    rig.PointSunAt(AtHeight(0.6f));
    const Vec3 day = view.MeanColour();
    EXPECT_GT(day.z, day.x + 0.15f) << "a blue sky";
    EXPECT_GT(day.z, 0.5f);

    rig.controller->CloudSequenceSlider = 10;
    view.world.Step(2);
    const Vec3 overcast = view.MeanColour();
    // Grey means that blue and red draw together: if blue leads red by 0.3 by day, it may lead by
    // less than 0.15 here.
    EXPECT_LT(overcast.z - overcast.x, (day.z - day.x) * 0.5f) << "a grey sky";

    // The clouds go first, so that the darker picture that follows comes from the night and not
    // from the cover.
    rig.controller->CloudSequenceSlider = 0;
    rig.PointSunAt(AtHeight(-0.5f));
    const Vec3 night = view.MeanColour();
    // The moon lights the table as the sun would, so only the sky's own dimming makes it night.
    EXPECT_LT(night.z, day.z * 0.4f);
    EXPECT_GE(night.z, night.x) << "a night sky stays blue";
}

/// By day without stars the sky's program leaves its night out, and the picture is the one that the whole program
/// draws with stars too faint to show; at night the stars are drawn.
TEST(AtmosphereSky, LeavesOutItsNightOnlyWhereItAddsNothing) {
    struct Case {
        const char* name;
        float sunHeight;
        float faintExposure;  ///< Keeps the night terms in the program without showing them.
        float exposure;
        // Whether the second picture equals the first, which is also whether the second one is
        // drawn with the night left out.
        bool same;
    };
    // By day, an exposure of 1e-30 keeps the night in the program and 0 takes it out, with equal
    // pictures. At night, even an exposure of 0 keeps it in, and raising that to 4 has to change
    // the picture.
    for (const Case& c : {Case{"day", 0.6f, 1e-30f, 0.0f, true}, Case{"night", -0.5f, 0.0f, 4.0f, false}}) {
        SCOPED_TRACE(c.name);
        SkyView view;
        AtmosphereRenderFeature::Install();
        SkyRig rig([](SunAndSkyController& sky) {
            sky.CloudSequenceSlider = 0;
            sky.SmoothSequence = false;
        });
        rig.PointSunAt(AtHeight(c.sunHeight));
        // No day and night driver is added here, so the test publishes the sun's height itself.
        Shader::SetGlobalFloat("_SunElevSin", c.sunHeight);
        const auto picture = [&](float exposure) {
            rig.material->SetFloat("_Exposure", exposure);
            view.world.Step(2);
            return Screenshot::Capture().pixels;
        };
        const std::vector<Color32> faint = picture(c.faintExposure);
        EXPECT_FALSE(rig.material->IsKeywordEnabled("_NO_NIGHT_SKY"));
        const std::vector<Color32> shown = picture(c.exposure);
        EXPECT_EQ(rig.material->IsKeywordEnabled("_NO_NIGHT_SKY"), c.same);
        EXPECT_EQ(faint == shown, c.same);
        Shader::SetGlobalFloat("_SunElevSin", 0.0f);
    }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(LensFlare, GlowsOverTheSunOnlyWhileNothingHidesIt) {
    SkyView view;
    // On a black background any brightness in the picture has to come from the flare.
    view.camera.clearFlags = ClearFlags::SolidColor;
    view.camera.background = colors::black;
    SceneObject& sun = SceneObject::Create("Sun");
    // The light shines straight against the view, which puts the sun in the middle of the picture.
    sun.SetRotation(LookRotation(-view.camera.Owner().Forward()));
    sun.Add<Light>().color = colors::white;
    LensFlare& flare = sun.Add<LensFlare>();
    ASSERT_TRUE(Lighting::FindFeature("LensFlareFeature")) << "a flare brings its pass";

    const float lit = view.MeanColour().x;
    EXPECT_GT(lit, 0.02f);
    // Without intensity the picture turns black, which proves that the light measured above was
    // the flare's. It has to be raised again before the wall is tested, or the wall would seem to
    // hide a flare that was off.
    flare.intensity = 0.0f;
    EXPECT_LT(view.MeanColour().x, 0.001f);

    flare.intensity = 1.0f;
    SceneObject& wall = SceneObject::Create("Wall");
    // Three units ahead and turned like the camera, the wall reaches one unit to each side of the
    // centre, about 18 degrees, and so covers the sun.
    wall.SetPose(view.camera.Owner().Forward() * 3.0f, view.camera.Owner().Rotation());
    auto quad = std::make_shared<Mesh>();
    std::vector<StandardVertex> corners;
    for (const Vec3& corner : {Vec3(-1, -1, 0), Vec3(-1, 1, 0), Vec3(1, -1, 0), Vec3(1, 1, 0)}) {
        corners.push_back({corner, axis::back, Vec2(0.0f), Color32{255, 255, 255, 255}});
    }
    // The two triangles share the edge between corners 1 and 2.
    quad->Set(std::move(corners), {0, 1, 2, 2, 1, 3});
    wall.Add<MeshFilter>().mesh = quad;
    MaterialPtr black = Material::Create("Rubblefield/Unlit");
    // An unlit black wall adds no brightness of its own, and with culling off it is drawn
    // whichever way its triangles wind.
    black->SetColor("_Color", colors::black);
    black->state.cull = CullMode::Off;
    wall.Add<MeshRenderer>().SetMaterial(black);
    EXPECT_LT(view.MeanColour().x, lit * 0.2f) << "behind the wall";
}

}  // namespace
}  // namespace rf
