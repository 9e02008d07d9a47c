/*
 * Steps the controller through sun heights, cloud states and noise, and reads its results from its
 * own fields and from the light and flare beside it. Since it skips its refresh while little has
 * changed, a test has to move something far enough, and then step, before it sees new values. The
 * factors and the choice of reflection are static functions and are checked without a world.
 */
#include <gmock/gmock.h>

#include "SkyRig.h"

namespace rf {
namespace {

Vec3 AtHeight(float y) {
    return {std::sqrt(1.0f - y * y), y, 0.0f};
}

TEST(SunAndSky, AClearSkyGivesTheSunTheTablesColourAndOvercastDimsIt) {
    TestWorld world;
    SkyRig rig([](SunAndSkyController& sky) {
        sky.CloudSequenceSlider = 0;
        sky.SmoothSequence = false;
    });
    rig.PointSunAt(AtHeight(0.6f));
    ASSERT_TRUE(rig.controller->TransmittanceTex);
    world.Step();
    const Vec3 table = GetValFromLut(*rig.controller->TransmittanceTex, 0.6f);
    EXPECT_EQ(rig.controller->cloudsmask, 1.0f);
    EXPECT_TRUE(NearlyEqual(rig.controller->sunColTarget, table));

    // Only the clear-sky factor changes here: the refresh must still see it.
    rig.controller->CloudSequenceSlider = 10;
    world.Step(2);
    const float overcast = rig.controller->OvercastAmount();
    EXPECT_GT(overcast, 0.95f);
    const float shadow = rig.controller->GetEffectiveCloudShadow();
    // The overcast amount counts squared, so thin cloud dims little: with a shadow of 0.8, half
    // overcast leaves 0.8 of the light and full overcast 0.2.
    EXPECT_NEAR(rig.controller->cloudsmask, 1.0f - shadow * overcast * overcast, 1e-6f);
    EXPECT_TRUE(NearlyEqual(rig.controller->sunColTarget, table * rig.controller->cloudsmask));
}

TEST(SunAndSky, RefreshesOnlyWhenSomethingMovedBeyondItsThreshold) {
    TestWorld world;
    SkyRig rig;
    rig.PointSunAt(AtHeight(0.5f));
    world.Step(3);
    // A refresh recomputes the exposure: spoil it and watch whether it comes back.
    rig.controller->exposureVal = -1.0f;
    // Idle frames must leave the spoiled value alone.
    world.Step(3);
    EXPECT_EQ(rig.controller->exposureVal, -1.0f);
    // This turns the sun by about 0.07 degrees, which is too little. The move to 0.51 comes to
    // about 0.7 degrees and has to trigger the refresh.
    rig.PointSunAt(AtHeight(0.501f));
    world.Step();
    EXPECT_EQ(rig.controller->exposureVal, -1.0f);
    rig.PointSunAt(AtHeight(0.51f));
    world.Step();
    EXPECT_EQ(rig.controller->exposureVal, 1.0f);
}

TEST(SunAndSky, TheSunsHeightPicksTheFactorsAndTheReflection) {
    EXPECT_EQ(SunAndSkyController::ComputeNightFactor(-0.5f), 1.0f);
    EXPECT_EQ(SunAndSkyController::ComputeDuskFactor(-0.5f), 0.0f);
    EXPECT_EQ(SunAndSkyController::ComputeNightFactor(0.0f), 0.0f);
    EXPECT_EQ(SunAndSkyController::ComputeDuskFactor(0.0f), 1.0f);
    // Heights from -1 to 1 spread over the reflections, so the horizon picks the middle one of
    // three. With a single reflection the index stays 0 at any height.
    EXPECT_EQ(SunAndSkyController::ReflectionIndex(0.0f, 3), 1);
    EXPECT_EQ(SunAndSkyController::ReflectionIndex(1.0f, 3), 2);
    EXPECT_EQ(SunAndSkyController::ReflectionIndex(-1.0f, 3), 0);
    EXPECT_EQ(SunAndSkyController::ReflectionIndex(0.3f, 1), 0);
}

TEST(SunAndSky, ASunUnderTheHorizonCastsNoShadows) {
    TestWorld world;
    SkyRig rig;
    LensFlare& flare = rig.sun.Add<LensFlare>();
    rig.PointSunAt(AtHeight(0.5f));
    world.Step();
    EXPECT_EQ(rig.light.shadows, LightShadows::Hard);
    EXPECT_GT(flare.intensity, 0.0f);
    rig.PointSunAt(AtHeight(-0.2f));
    // The colour is given a second to fade and is only required to be nearly black, while the
    // shadows and the flare have to be off entirely.
    world.Run(1s);
    EXPECT_LE(rig.light.color.r, 0.01f);
    EXPECT_EQ(rig.light.shadows, LightShadows::None);
    EXPECT_EQ(flare.intensity, 0.0f);

    LensFlareSwitch& swap = rig.sun.Add<LensFlareSwitch>();
    swap.lenflare = flare;
    swap.Original = std::make_shared<LensFlareData>(LensFlareData{"Sun"});
    swap.Alternative = std::make_shared<LensFlareData>(LensFlareData{"Moon"});
    // False selects the alternative. It goes first, so that the return to the original is a
    // visible change too.
    swap.ReplaceFlare(false);
    EXPECT_EQ(flare.lensData, swap.Alternative);
    swap.ReplaceFlare(true);
    EXPECT_EQ(flare.lensData, swap.Original);
}

TEST(SunAndSky, NoiseWhereTheSunStandsPicksTheWeather) {
    TestWorld world;
    // The same value everywhere, so neither the sun's position nor the octaves can alter the
    // sample.
    const auto even = std::make_shared<NoiseVolume>(NoiseVolume{2, 2, 2, std::vector<float>(8, 0.55f)});
    SkyRig rig([&](SunAndSkyController& sky) {
        sky.UseDynamicNoise = true;
        sky.CloudNoiseTex = even;
        sky.NoiseRemapLow = 0.9f;  // Swapped back when created.
        sky.NoiseRemapHigh = 0.1f;
        sky.NoiseOctaves = 3;
    });
    // The share is 0.5625, and 1 + 9 * 0.5625 = 6.0625, which ends on the whole state 6.
    world.Step();
    // (0.55 - 0.1) / 0.8 of the way from state 1 to 10.
    EXPECT_EQ(rig.controller->CloudSequenceSlider, 6.0f);

    // Three values along x put coordinate 1 at index 2: 0.25 falls on 0.5 and goes to index 0,
    // 0.75 falls on 1.5 and goes to index 2. Coordinates outside 0 to 1 are held at the ends, so 7
    // reads the last value.
    const auto ramp = std::make_shared<NoiseVolume>(NoiseVolume{3, 1, 1, {0.0f, 0.5f, 1.0f}});
    rig.controller->CloudNoiseTex = ramp;
    // Sampling reads a cached copy, so a new volume counts only after a rebuild.
    rig.controller->RebuildNoiseCache();
    // Halves go to the even index.
    EXPECT_EQ(rig.controller->SampleNoiseNearest({0.25f, 0, 0}), 0.0f);
    EXPECT_EQ(rig.controller->SampleNoiseNearest({0.75f, 0, 0}), 1.0f);
    EXPECT_EQ(rig.controller->SampleNoiseNearest({7.0f, -3.0f, 0}), 1.0f);

    rig.controller->CloudNoiseTex = std::make_shared<NoiseVolume>(NoiseVolume{2, 2, 2, {}, false});
    // Two rebuilds with an unreadable volume log the complaint once, and sampling then falls back
    // to the neutral 0.5.
    for (int i = 0; i < 2; ++i) rig.controller->RebuildNoiseCache();
    EXPECT_EQ(world.log.Take("[SunAndSkyController] CloudNoiseTex must be Read/Write enabled for CPU sampling."), 1);
    EXPECT_EQ(rig.controller->SampleNoiseNearest({0.3f, 0.3f, 0.3f}), 0.5f);
}

}  // namespace
}  // namespace rf
