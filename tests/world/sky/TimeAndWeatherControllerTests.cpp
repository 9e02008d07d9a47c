/*
 * Steps a small world with a sun rig and checks how the time controller turns the sun, the stars
 * and the clouds. The fixture hands the rig to the controller before the first step. That step
 * puts the sun in place at once, while a later change of mode eases it over many frames unless
 * SetPositionQuick is called. Expected angles are fixed numbers or come from Target, which works
 * them out from the controller's current time and place.
 */
#include <gmock/gmock.h>

#include "SkyRig.h"
#include "world/sky/TimeAndWeatherController.h"

namespace rf {
namespace {

struct TimeOfDay : testing::Test {
    TestWorld world;
    SkyRig rig;
    TimeAndWeatherController& time = world.Spawn<TimeAndWeatherController>();

    TimeOfDay() { time.Sun = rig.controller; }

    Vec3 Euler() const { return EulerAngles(rig.sun.LocalRotation()); }

    /// Where the current time has the sun.
    Quat Target() const {
        const Solar::Position at = Solar::CalculateSunPosition(time.JulianDate(), time.Latitude, time.Longitude);
        return rf::Euler(static_cast<float>(at.altitude), static_cast<float>(at.azimuth), 0.0f);
    }
};

TEST_F(TimeOfDay, TheFirstFramePutsTheSunWhereTheDayPresetHasIt) {
    world.Step();
    EXPECT_EQ(time.CurrentTime(), DateTime::FromCalendar(2017, 3, 20, 7, 0));
    EXPECT_NEAR(Euler().x, 33.9f, 0.05f);
    EXPECT_NEAR(Euler().y, 238.5f, 0.05f);
    // The light shines away from the sun, so the reversed forward vector points at it, and its
    // height is the sine of the altitude: sin 33.9° is about 0.558.
    EXPECT_NEAR((-rig.sun.Forward()).y, std::sin(33.9f * degToRad), 1e-3f);
    EXPECT_NEAR(rig.controller->StarsRotation, 282.5f, 0.05f);

    // The day again: nothing moves.
    const Quat before = rig.sun.Rotation();
    time.SetDay();
    world.Step(10);
    EXPECT_LT(Angle(rig.sun.Rotation(), before), 1e-3f);
    EXPECT_LT(time.angularSpeed, 1e-5f);
}

TEST_F(TimeOfDay, EachModeShowsItsOwnTimeAndTheCycleShowsTheDay) {
    world.Step();
    const std::pair<void (TimeAndWeatherController::*)(), DateTime> modes[] = {
        {&TimeAndWeatherController::SetEvening, DateTime::FromCalendar(2017, 3, 20, 9, 45)},
        {&TimeAndWeatherController::SetNight, DateTime::FromCalendar(2017, 3, 19, 18, 25)},
        {&TimeAndWeatherController::SetCustom, DateTime::FromCalendar(2017, 3, 19, 20, 0)},
        {&TimeAndWeatherController::SetCycle, DateTime::FromCalendar(2017, 3, 20, 7, 0)},
    };
    for (const auto& [mode, expected] : modes) {
        (time.*mode)();
        EXPECT_EQ(time.CurrentTime(), expected);
    }
    // The clock set here runs seven hours ahead of CurrentTime: 12:30 comes back as 05:30, on the
    // date of the day preset.
    time.SetTime(12, 30, 0);
    EXPECT_EQ(time.CurrentTime(), DateTime::FromCalendar(2017, 3, 20, 5, 30));
}

TEST_F(TimeOfDay, TheSunCoversAHundredAndTwentiethOfTheRemainingTurnEachFrame) {
    world.Step();
    time.SetEvening();
    float remaining = Angle(rig.sun.LocalRotation(), Target());
    for (int frame = 0; frame < 5; ++frame) {
        world.Step();
        const float now = Angle(rig.sun.LocalRotation(), Target());
        // A frame leaves 119/120 of the angle, about 0.9917, so the ratio is the same whatever the
        // starting angle; five frames leave about 0.959.
        EXPECT_NEAR(now / remaining, 1.0f - 1.0f / 120.0f, 2e-4f);
        remaining = now;
    }
    EXPECT_GT(time.angularSpeed, 0.0f);

    // At night the sun stands under the horizon once it settles.
    time.SetNight();
    time.SetPositionQuick();
    // A pitch below zero reads wrapped by a full turn, so 39.7 degrees under the horizon is 320.3.
    EXPECT_NEAR(Euler().x, 360.0f - 39.7f, 0.05f);
    EXPECT_LT((-rig.sun.Forward()).y, -0.5f);
}

TEST_F(TimeOfDay, AFrozenSceneKeepsItsSunAndStarsWhileTheCloudsTurn) {
    time.freezeSunPositionOnThisScene = true;
    time.WindSpeed = 6.0f;
    rig.sun.SetLocalRotation(rf::Euler(50, 10, 0));
    world.Run(1s);
    EXPECT_LT(Angle(rig.sun.LocalRotation(), rf::Euler(50, 10, 0)), 1e-3f);
    EXPECT_EQ(rig.controller->StarsRotation, 0.0f);
    // One second at 6 degrees a second; the tolerance is worth 0.025 s of wind.
    EXPECT_NEAR(rig.controller->CloudsRotation, 6.0f, 0.15f);
}

TEST_F(TimeOfDay, AnUnplaceableSunStillEasesToAFiniteRotation) {
    world.Step();
    // A place that is not a number: the arc functions see it as their end of the range instead of poisoning the sun.
    time.Latitude = std::numeric_limits<float>::quiet_NaN();
    world.Step(30);
    EXPECT_TRUE(IsFinite(rig.sun.LocalRotation()));
    time.Latitude = 37.7749f;
    time.SetPositionQuick();
    EXPECT_NEAR(Euler().x, 33.9f, 0.05f);
}

TEST_F(TimeOfDay, ASecondControllerRemovesItsOwnObject) {
    TimeAndWeatherController& second = world.Spawn<TimeAndWeatherController>();
    // Taken before the step, because the object is gone after it and a plain reference could not
    // be asked about that.
    const Ref<SceneObject> object = &second.Owner();
    world.Step();
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(TimeAndWeatherController::Instance(), &time);
}

}  // namespace
}  // namespace rf
