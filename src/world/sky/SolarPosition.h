#pragma once

#include "platform/core/DateTime.h"

// A low-precision model of where the sun stands, good to about a degree over this century.
namespace rf::Solar {

/// Where the sun stands for an observer, in degrees.
struct Position {
    double azimuth = 0.0;        ///< From north, towards the east.
    double altitude = 0.0;       ///< Above the horizon.
    float siderealAngle = 0.0f;  ///< The sky's turn, for the stars.
};

/// Days since 2000-01-01 12:00, in single precision: the model was tuned on that, so it stays.
float GetJulianDate(const DateTime& time);

/// For latitude north-positive and longitude east-positive, in degrees.
Position CalculateSunPosition(float dayNumber, float latitude, float longitude);

}  // namespace rf::Solar
