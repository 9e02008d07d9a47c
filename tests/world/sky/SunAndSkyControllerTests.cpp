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
    const Vec3 table = GroundTransmittance(*rig.controller->TransmittanceTex, 0.6f);
    EXPECT_EQ(rig.controller->cloudsmask, 1.0f);
    EXPECT_TRUE(NearlyEqual(rig.controller->sunColTarget, table));

    // Only the clear-sky factor changes here: the refresh must still see it.
    rig.controller->CloudSequenceSlider = 10;
    world.Step(2);
    const float overcast = rig.controller->OvercastAmount();
    EXPECT_GT(overcast, 0.95f);
    const float shadow = rig.controller->GetEffectiveCloudShadow();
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
    world.Step(3);
    EXPECT_EQ(rig.controller->exposureVal, -1.0f);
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
    EXPECT_EQ(SunAndSkyController::ReflectionIndex(0.0f, 3), 1);
    EXPECT_EQ(SunAndSkyController::ReflectionIndex(1.0f, 3), 2);
    EXPECT_EQ(SunAndSkyController::ReflectionIndex(-1.0f, 3), 0);
    EXPECT_EQ(SunAndSkyController::ReflectionIndex(0.3f, 1), 0);
}

TEST(SunAndSky, ASunUnderTheHorizonCastsNoShadows) {
    TestWorld world;
    SkyRig rig;
    rig.PointSunAt(AtHeight(0.5f));
    world.Step();
    EXPECT_TRUE(rig.light.hardShadows);
    EXPECT_GT(rig.controller->LensFlareIntensity(), 0.0f);
    rig.PointSunAt(AtHeight(-0.2f));
    world.Run(1s);
    EXPECT_LE(rig.light.color.r, 0.01f);
    EXPECT_FALSE(rig.light.hardShadows);
    EXPECT_EQ(rig.controller->LensFlareIntensity(), 0.0f);
}

}  // namespace
}  // namespace rf
