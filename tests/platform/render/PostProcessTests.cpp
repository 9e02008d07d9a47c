/*
 * Renders simple scenes with and without post-processing and compares pixels at fixed places, with
 * (48, 32) serving as the centre of the picture. AddGlobalVolume gives a test a profile to fill,
 * and components added to it are expected to show in the next frame. The volume blending test
 * reads weights and resolved values directly, without rendering.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/math/Rotation.h"
#include "platform/render/FullScreenFogRendererFeature.h"
#include "platform/render/Lighting.h"
#include "platform/render/Shader.h"
#include "platform/render/Volume.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// A global volume whose profile the test fills.
VolumeProfile& AddGlobalVolume() {
    Volume& volume = SceneObject::Create("Volume").Add<Volume>();
    volume.sharedProfile = std::make_shared<VolumeProfile>();
    // The volume shares ownership of the profile, so the reference stays good while that volume
    // keeps it.
    return *volume.sharedProfile;
}

/// A wall of one colour that fills the view.
void AddWall(RenderFixture& fixture, const Color& color) {
    // Centred at z = 15 and 20 across, the cube has its near face at z = 5.
    fixture.AddCube({0.0f, 0.0f, 15.0f}, RenderFixture::Unlit(color), 20.0f);
}

TEST(PostProcess, VignetteAndToneCurvesShapeThePictureAndDefaultsLeaveItAlone) {
    RenderFixture fixture;
    AddWall(fixture, Color(0.5f, 0.5f, 0.5f));
    const Picture plain = fixture.Frame();
    const Color32 centre = plain.At(48, 32);

    VolumeProfile& profile = AddGlobalVolume();
    profile.Add<Tonemapping>().mode = PostProcessValues::Tonemap::Neutral;
    const Picture toned = fixture.Frame();
    EXPECT_EQ(toned.At(48, 32), centre) << "midtones keep their brightness under the neutral curve";

    profile.Add<Vignette>().intensity = 1.0f;
    const Picture darkened = fixture.Frame();
    // The vignette has to take more than 40 steps off the corner yet leave the centre within 3.
    EXPECT_LT(darkened.At(1, 1).r + 40, centre.r);
    EXPECT_NEAR(darkened.At(48, 32).r, centre.r, 3);

    // Inactive, a component does nothing at all.
    profile.Get<Vignette>()->active = false;
    EXPECT_EQ(fixture.Frame().At(1, 1), plain.At(1, 1));
}

TEST(PostProcess, BrightLightGlowsBeyondItsEdges) {
    RenderFixture fixture;
    // An sRGB value above 1 is a linear light several times white.
    fixture.AddCube({0.0f, 0.0f, 6.0f}, RenderFixture::Unlit(Color(1.6f, 1.6f, 1.6f)), 1.0f);
    const Picture plain = fixture.Frame();
    const int beside = 48 + 12;  // Left of the cube's right edge by a few pixels more than its half width.
    ASSERT_EQ(plain.At(beside, 32).r, 0);
    ASSERT_EQ(plain.At(48, 32).r, 255);

    VolumeProfile& profile = AddGlobalVolume();
    profile.Add<Bloom>().intensity = 1.0f;
    profile.Add<Tonemapping>().mode = PostProcessValues::Tonemap::Aces;
    const Picture glowing = fixture.Frame();
    EXPECT_GT(glowing.At(beside, 32).r, 10);
    EXPECT_LT(glowing.At(88, 32).r, glowing.At(beside, 32).r) << "the glow fades with distance";
}

TEST(PostProcess, EachColourBlindModeShiftsRedIntoTheChannelsItsViewersSee) {
    RenderFixture fixture;
    AddWall(fixture, Color(0.9f, 0.1f, 0.1f));
    std::vector<Color32> seen;
    for (const int mode : {0, 1, 2, 3}) {
        Shader::SetGlobalInt("_ColorblindMode", mode);
        seen.push_back(fixture.Frame().At(48, 32));
    }
    // The mode is a global shader value, not a setting of the fixture, so it is put back; drawing
    // once more shows that mode 0 returns unchanged.
    Shader::SetGlobalInt("_ColorblindMode", 0);
    EXPECT_EQ(seen[0], fixture.Frame().At(48, 32));
    for (size_t mode = 1; mode < seen.size(); ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_GT(seen[mode].g + seen[mode].b, seen[0].g + seen[0].b + 30);
        // Modes must also differ from one another, not just from normal sight.
        for (size_t other = 1; other < mode; ++other) EXPECT_NE(seen[mode], seen[other]);
    }
}

TEST(PostProcess, FullScreenFogThickensTowardsTheFarPlane) {
    RenderFixture fixture;
    fixture.camera->farClip = 60.0f;
    Lighting::Scene().fogColor = colors::white;
    FullScreenFogRendererFeature::Install();
    // Black cubes, so any brightness seen on them is fog. With the far plane at 60, one stands
    // near and the other most of the way out.
    fixture.AddCube({-1.0f, 0.0f, 3.0f}, RenderFixture::Unlit(colors::black), 1.0f);
    fixture.AddCube({25.0f, 0.0f, 50.0f}, RenderFixture::Unlit(colors::black), 10.0f);
    AddGlobalVolume().Add<FullScreenFog>().intensity = 1.0f;
    const Picture fogged = fixture.Frame();
    const Color32 near = fogged.At(32, 32), far = fogged.At(80, 32);
    EXPECT_LT(near.r, 130);
    EXPECT_GT(far.r, near.r + 80);
    EXPECT_EQ(fogged.At(48, 4).r, 0) << "the background is no surface to fog";

    Lighting::FindFeature("FullScreenFogRendererFeature")->isActive = false;
    EXPECT_LT(fixture.Frame().At(80, 32).r, 5);
    Lighting::Pipeline().features.clear();
}

TEST(PostProcess, TemporalAntiAliasingSoftensEdgesAndHoldsStillPicturesStill) {
    RenderFixture fixture;
    SceneObject& cube = fixture.AddCube({0.0f, 0.0f, 6.0f}, RenderFixture::Unlit(colors::white), 2.0f);
    // Tilted so that its edges cross the pixel grid and show steps for the smoothing to work on.
    cube.SetRotation(Euler(0.0f, 0.0f, 17.0f));
    // Counts pixels between black and white, 31 to 224 in red, which on this white cube means
    // edges covered in part.
    const auto partial = [](const Picture& image) {
        return std::ranges::count_if(image.pixels, [](Color32 c) { return c.r > 30 && c.r < 225; });
    };
    const Picture hard = fixture.Frame();
    fixture.camera->antiAliasing = 3;
    // Temporal smoothing gathers its result over past frames, so the history is given 16 frames to
    // settle before the picture is compared.
    for (int i = 0; i < 16; ++i) fixture.Frame();
    const Picture soft = fixture.Frame();
    EXPECT_GT(partial(soft), partial(hard) + 20);
    EXPECT_EQ(soft.At(48, 32), hard.At(48, 32)) << "inside the cube nothing moves";
    EXPECT_EQ(soft.At(2, 2), hard.At(2, 2));
}

TEST(Volumes, LocalVolumesFadeInOverTheirBlendDistanceAndHigherPrioritiesWin) {
    TestWorld world;
    SceneObject& box = SceneObject::Create("Pool");
    box.SetPosition({10.0f, 0.0f, 0.0f});
    Volume& local = box.Add<Volume>();
    local.isGlobal = false;
    local.size = Vec3(2.0f);
    local.blendDistance = 4.0f;
    local.priority = 1.0f;
    local.sharedProfile = std::make_shared<VolumeProfile>();
    local.sharedProfile->Add<Vignette>().intensity = 1.0f;
    Volume& global = SceneObject::Create("Everywhere").Add<Volume>();
    global.sharedProfile = std::make_shared<VolumeProfile>();
    global.sharedProfile->Add<Vignette>().intensity = 0.2f;

    // The box reaches to x = 11. At 13 the distance is 2 of the 4 units of blending, giving weight
    // 0.5 and a vignette of 0.2 + 0.8 * 0.5 = 0.6; at 20 the point is 9 away and the weight is
    // zero.
    const std::pair<Vec3, float> cases[] = {
        {{10.0f, 0.5f, 0.0f}, 1.0f}, {{13.0f, 0.0f, 0.0f}, 0.5f}, {{20.0f, 0.0f, 0.0f}, 0.0f}};
    for (const auto& [where, weight] : cases) {
        SCOPED_TRACE(where.x);
        EXPECT_FLOAT_EQ(local.WeightAt(where), weight);
        EXPECT_FLOAT_EQ(ResolveVolumes(where).vignetteIntensity, 0.2f + 0.8f * weight);
    }
    local.priority = -1.0f;  // Now the global one blends over it, at full weight.
    EXPECT_FLOAT_EQ(ResolveVolumes({10.0f, 0.0f, 0.0f}).vignetteIntensity, 0.2f);
}

}  // namespace
}  // namespace rf
