#include "world/sky/SolarPosition.h"

#include <cmath>

namespace rf::Solar {
namespace {

// The single-precision conversion factors, widened, as the model's figures were worked out with them.
constexpr double degToRad = 0.01745329238474369;
constexpr double radToDeg = 57.295780181884766;
constexpr double fullTurn = 6.2831854820251465;

/// Rounding can push the arguments of the arc functions just past ±1, and an observer at a pole or a sun overhead
/// divides zero by zero: either would make the sun NaN for good.
double UnitRange(double value) {
    return std::isnan(value) ? 1.0 : std::fmax(-1.0, std::fmin(1.0, value));
}

/// The sun's right ascension (degrees) and declination (radians) on that day.
struct Equatorial {
    double rightAscension;
    double declination;
};

Equatorial SunOnTheSky(double d) {
    const double meanAnomaly = (357.5291 + 0.98560028 * d) * degToRad;
    const double longitude = std::fmod(280.46646 + 0.98564736 * d + 1.9148 * std::sin(meanAnomaly) +
                                           0.02 * std::sin(2.0 * meanAnomaly) + 0.0003 * std::sin(3.0 * meanAnomaly),
                                       360.0) *
                             degToRad;
    const double obliquity = (23.4393 - 0.0000003563 * d) * degToRad;
    const double ascension =
        std::fmod(std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)) * radToDeg, 360.0);
    return {ascension, std::asin(UnitRange(std::sin(obliquity) * std::sin(longitude)))};
}

}  // namespace

float GetJulianDate(const DateTime& time) {
    const auto year = static_cast<float>(time.Year());
    const auto month = static_cast<float>(time.Month());
    const float yearsFromMarch = std::floor((month + 9.0f) / 12.0f);
    const float days = 367.0f * year - std::floor((year + yearsFromMarch) * 7.0f * 0.25f) +
                       std::floor(275.0f * month / 9.0f) + static_cast<float>(time.Day());
    const float hours = static_cast<float>(time.Minute()) / 60.0f + static_cast<float>(time.Hour()) +
                        static_cast<float>(time.Second()) / 3600.0f;
    return days - 730531.5f + hours / 24.0f;
}

Position CalculateSunPosition(float dayNumber, float latitude, float longitude) {
    const double d = dayNumber;
    const auto [ascension, declination] = SunOnTheSky(d);
    const double sidereal = std::fmod(280.16 + 360.9856235 * d, 360.0);
    const double hourAngle = std::fmod(sidereal + double{longitude} - ascension, 360.0) * degToRad;
    const double phi = latitude * 0.017453292f;

    const double altitude = std::asin(
        UnitRange(std::sin(phi) * std::sin(declination) + std::cos(phi) * std::cos(declination) * std::cos(hourAngle)));
    const double fromNorth = std::acos(
        UnitRange((std::sin(declination) - std::sin(phi) * std::sin(altitude)) / (std::cos(phi) * std::cos(altitude))));
    const double azimuth = std::sin(hourAngle) > 0.0 ? fullTurn - fromNorth : fromNorth;
    return {azimuth * radToDeg, altitude * radToDeg, static_cast<float>(sidereal)};
}

}  // namespace rf::Solar
