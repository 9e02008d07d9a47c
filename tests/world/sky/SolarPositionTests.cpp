/*
 * Checks the sun's altitude and azimuth, in degrees, for known times and awkward places. A
 * calendar time first becomes a day number through GetJulianDate, and CalculateSunPosition takes
 * that with the latitude and longitude. These are plain functions, so no world is needed.
 */
#include <gmock/gmock.h>

#include "world/sky/SolarPosition.h"
#include "world/sky/TimeAndWeatherController.h"

namespace rf {
namespace {

constexpr float latitude = 37.7749f, longitude = 122.4194f;

TEST(SolarPosition, PlacesTheSunOfEachPresetTime) {
    struct Case {
        const char* name;
        DateTime time;
        double altitude, azimuth;
    };
    // The times are universal, not local: at 122 degrees east the sun runs about 8 hours and 10
    // minutes ahead, so 7:00 is mid-afternoon with the sun in the southwest, and 18:25 is deep in
    // the night.
    const Case cases[] = {
        {"day", DateTime::FromCalendar(2017, 3, 20, 7, 0), 33.9, 238.5},
        {"evening", DateTime::FromCalendar(2017, 3, 20, 9, 45), 2.9, 267.8},
        {"night", DateTime::FromCalendar(2017, 3, 19, 18, 25), -39.7, 50.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solar::Position sun = Solar::CalculateSunPosition(Solar::GetJulianDate(c.time), latitude, longitude);
        EXPECT_NEAR(sun.altitude, c.altitude, 0.05);
        EXPECT_NEAR(sun.azimuth, c.azimuth, 0.05);
    }
    const float day = Solar::GetJulianDate(DateTime::FromCalendar(2017, 3, 20, 7, 0));
    // The fraction is the 19 hours from noon to 7:00, as days are counted from noon. A float of
    // this size resolves 1/2048 of a day, about 42 seconds.
    EXPECT_FLOAT_EQ(day, 6287.7915f);
    EXPECT_NEAR(Solar::CalculateSunPosition(day, latitude, longitude).siderealAngle, 282.5f, 0.05f);
}

TEST(SolarPosition, StaysFiniteAtThePolesAndWithTheSunOverhead) {
    // At the poles the cosine of the latitude vanishes, and between the tropics the sun can stand
    // overhead, where the azimuth is undefined and rounding can push a sine or cosine past 1.
    for (const float place : {90.0f, -90.0f, 0.0f, 23.44f, -23.44f}) {
        // The uneven step visits many times of day over more than a whole year.
        for (float day = 6000.0f; day < 6400.0f; day += 0.37f) {
            const Solar::Position sun = Solar::CalculateSunPosition(day, place, longitude);
            ASSERT_TRUE(std::isfinite(sun.altitude) && std::isfinite(sun.azimuth)) << place << " " << day;
            ASSERT_THAT(sun.altitude, testing::AllOf(testing::Ge(-90.0), testing::Le(90.0)));
            ASSERT_THAT(sun.azimuth, testing::AllOf(testing::Ge(0.0), testing::Le(360.0)));
        }
    }
}

TEST(SolarPosition, TheSmallHelpersWrapAsTheyShould) {
    // The fraction is taken from the next lower whole number, so a negative input still gives a
    // result from 0 up to 1.
    EXPECT_FLOAT_EQ(TimeAndWeatherController::Frac(-0.25f), 0.75f);
    EXPECT_NEAR(TimeAndWeatherController::CorrectAngle(-1.0), 2.0 * std::numbers::pi - 1.0, 1e-12);
    EXPECT_NEAR(TimeAndWeatherController::CorrectAngle(7.0), 7.0 - 2.0 * std::numbers::pi, 1e-12);
    EXPECT_EQ(TimeAndWeatherController::CorrectAngle(3.0), 3.0);
}

}  // namespace
}  // namespace rf
