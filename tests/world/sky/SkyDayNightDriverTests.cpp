/*
 * Moves the sun and the moon and checks what the driver makes of them: the choice of day or night,
 * which light is on and serves as the scene's sun, the fog, the exposure and the directions given
 * to the sky. The fixture leaves the driver out until AddDriver is called, because a new driver
 * takes its first values from where the sun stands then. Tests therefore place the sun first, add
 * the driver, and step the world before they look.
 */
#include <gmock/gmock.h>

#include "SkyRig.h"
#include "world/sky/SkyDayNightDriver.h"

namespace rf {
namespace {

/// A unit direction at height y, towards +x.
Vec3 AtHeight(float y) {
    return {std::sqrt(1.0f - y * y), y, 0.0f};
}

struct DayAndNight : testing::Test {
    TestWorld world;
    SkyRig rig;
    SceneObject& moonObject = SceneObject::Create("Moon");
    Light& moon = moonObject.Add<Light>();
    // Null until AddDriver has run; the rig's sun object owns the component.
    SkyDayNightDriver* driver = nullptr;

    void AddDriver(bool withMoon = true) {
        driver = &rig.sun.AddWith<SkyDayNightDriver>([&](SkyDayNightDriver& d) {
            // Reset comes first, so that it cannot undo the lights assigned after it.
            d.Reset();
            d._sunLight = rig.light;
            if (withMoon) d._moonLight = moon;
        });
    }
    void PointMoonAt(const Vec3& towardsMoon) { moonObject.SetRotation(LookRotation(-towardsMoon)); }
};

TEST_F(DayAndNight, NightBeginsAtTheHorizonAndDayOnlyWellAboveIt) {
    rig.PointSunAt(AtHeight(0.3f));
    PointMoonAt(AtHeight(0.5f));
    AddDriver();
    // The order of the heights matters, since the answer depends on the state before. Coming down,
    // 0.02 is still day; after 0.00 has brought the night, the same 0.02 and even 0.04 stay night
    // until 0.05 ends it. The gap keeps a sun near the horizon from flickering between the two.
    const std::pair<float, bool> heights[] = {{0.10f, false}, {0.02f, false}, {0.00f, true}, {0.02f, true},
                                              {0.04f, true},  {0.05f, false}, {0.03f, false}};
    for (const auto& [height, night] : heights) {
        SCOPED_TRACE(height);
        rig.PointSunAt(AtHeight(height));
        world.Step();
        EXPECT_EQ(driver->IsNight(), night);
        EXPECT_EQ(rig.controller->IsNight, night);
        EXPECT_EQ(Shader::Globals().GetFloat("_IsNight"), night ? 1.0f : 0.0f);
        EXPECT_EQ(rig.light.IsEnabled(), !night);
        // The scene's sun is whichever light is in charge, so at night it is the moon.
        EXPECT_EQ(Lighting::Scene().sun.Get(), night ? &moon : &rig.light);
    }
}

TEST_F(DayAndNight, TheFogFadesAThirtiethOfTheWayEachFrameAndJumpsWhenEnabled) {
    rig.PointSunAt(AtHeight(-0.5f));
    AddDriver();
    world.Step();
    // The driver was enabled by night, so the fog is at 0 in the first frame instead of fading
    // there.
    EXPECT_EQ(driver->FogMultiplier(), 0.0f);
    EXPECT_FLOAT_EQ(rig.material->GetFloat("_Exposure"), 1.25f);
    rig.PointSunAt(AtHeight(0.5f));
    // The first frame of day moves each value by its own share: the fog rises from 0 to 1/30,
    // while the exposure loses 3/60 of 1.25 and stands at 1.1875. The intensity of the stars is 0
    // at once.
    world.Step();
    EXPECT_FLOAT_EQ(driver->FogMultiplier(), 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(rig.material->GetFloat("_Exposure"), 1.25f * (1.0f - 3.0f / 60.0f));
    EXPECT_EQ(Shader::Globals().GetFloat("_NightStarsIntensity"), 0.0f);
}

TEST_F(DayAndNight, TheMoonShinesOnlyHighEnoughAndUncovered) {
    struct Case {
        float height, cover, intensity;
        bool lit;
    };
    // At height 0.15 the fade is a half, so an intensity of 0.04 just reaches the threshold of 0.02.
    const Case cases[] = {{-0.1f, 0, 1, false},
                          {0.15f, 0, 0.04f, true},
                          {0.15f, 0, 0.039f, false},
                          {0.6f, 1, 1, false},
                          {0.6f, 0.5f, 1, true}};
    // Between the clear end and the last state, so that there are clouds whose cover can hide the
    // moon.
    rig.controller->CloudSequenceSlider = 5;
    rig.PointSunAt(AtHeight(-0.5f));
    AddDriver();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.cover);
        // The cover is read when a cube map is made, so maps already loaded keep their old alpha.
        // The new loader and the switch off and on make the controller load them again with this
        // case's cover.
        rig.cover = c.cover;
        rig.controller->SetCubemapLoader([&](const std::string& path) { return rig.Make(path); });
        rig.controller->SetEnabled(false);
        rig.controller->SetEnabled(true);
        moon.intensity = c.intensity;
        PointMoonAt(AtHeight(c.height));
        world.Step();
        EXPECT_EQ(moon.IsEnabled(), c.lit);
    }
}

TEST_F(DayAndNight, AtNightTheSkySunTurnsTowardsTheMoon) {
    rig.PointSunAt(AtHeight(0.5f));
    AddDriver(false);
    rig.PointSunAt(AtHeight(-0.3f));
    world.Step();
    // Without a moon light the sky keeps the sun, and the moon stands opposite.
    EXPECT_TRUE(NearlyEqual(Vec3(Shader::Globals().GetVector("_SunDirAstr")), AtHeight(-0.3f)));
    EXPECT_TRUE(NearlyEqual(Vec3(Shader::Globals().GetVector("_MoonDirAstr")), -AtHeight(-0.3f)));

    // An opposite moon: the sky's sun goes up through the sky, a quarter turn halfway.
    const Vec3 sun = AtHeight(-0.105f);
    // The straight blend of two opposite directions is zero at the middle and cannot be
    // normalised, so this is the case that could give values that are not finite. The turn has to
    // pass overhead, not through the ground.
    const Vec3 halfway = SkyDayNightDriver::SkySunDirection(sun, -sun, -0.105f);
    EXPECT_TRUE(IsFinite(halfway));
    EXPECT_NEAR(Length(halfway), 1.0f, 1e-5f);
    EXPECT_NEAR(Angle(sun, halfway), 90.0f, 0.01f);
    EXPECT_GT(halfway.y, 0.9f);
    EXPECT_TRUE(NearlyEqual(SkyDayNightDriver::SkySunDirection(sun, -sun, -0.2f), -sun));
    EXPECT_TRUE(NearlyEqual(SkyDayNightDriver::SkySunDirection(sun, -sun, -0.02f), sun));
}

}  // namespace
}  // namespace rf
