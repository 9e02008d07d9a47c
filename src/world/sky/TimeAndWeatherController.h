#pragma once

#include "platform/core/DateTime.h"
#include "platform/math/Rotation.h"
#include "platform/scene/Component.h"
#include "world/sky/SolarPosition.h"

namespace rf {

class SunAndSkyController;

/// Places the sun of an outdoor scene from a date, a time and a place on Earth, eases it there frame by frame, turns
/// the stars with the sky and the clouds with the wind. Time does not pass by itself: the sun moves only when the
/// time is set. One controller lives at a time; a later one removes its own object.
class TimeAndWeatherController : public Component {
public:
    enum class Weather { Clear, Cloudy, Overcast, Fog };

    static constexpr int StartYear = 2017, StartMonth = 3, StartDay = 20;
    static constexpr int StartHour = 6, StartMinute = 0, StartSecond = 0;
    static constexpr int DayTimeHours = 14, EveningTimeHours = 16, NightTimeHours = 1;

    /// Hours added to every preset and to each time set by the clock.
    static constexpr int TimeZoneFix = -7;
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float PI = 3.1415927f;

    Ref<SunAndSkyController> Sun;
    bool freezeSunPositionOnThisScene = false;  ///< Keeps the authored sun; the clouds still turn.
    float Latitude = 37.7749f;                  ///< Degrees, north positive.
    float Longitude = 122.4194f;                ///< Degrees, east positive.
    float WindSpeed = 1.0f;                     ///< Degrees a second of the cloud layer.
    Quat previousRotation;                      ///< The sun's world rotation after the last placement.
    float angularSpeed = 0.0f;                  ///< Radians that the sun turned in the last frame.

    /// The live controller, or null.
    static TimeAndWeatherController* Instance();

    DateTime CurrentTime() const { return _currentTime; }
    DateTime DayTime() const { return _dayTime; }
    DateTime EveningTime() const { return _eveningTime; }
    DateTime NightTime() const { return _nightTime; }
    DateTime CustomTime() const;

    /// Days since 2000-01-01 12:00 of the current time.
    float JulianDate() const { return _julianDate; }

    void SetTime(const DateTime& time);

    /// The current date at this clock time, shifted by TimeZoneFix.
    void SetTime(int hour, int minutes, int seconds);

    void SetDay() { SetTime(_dayTime); }
    void SetEvening() { SetTime(_eveningTime); }
    void SetNight() { SetTime(_nightTime); }
    void SetCustom() { SetTime(CustomTime()); }

    /// The sky does not cycle on its own, so the cycle shows the day.
    void SetCycle() { SetDay(); }
    void SetSkyboxTimeMode(int) { SetDay(); }
    void SetWeather(Weather) {}
    void UpdateTimeHandler() { SetDay(); }

    /// Puts the sun where the current time has it at once.
    void SetPositionQuick();

    /// Moves the sun a step of this frame towards where the current time has it.
    void SetPositionSmooth();

    /// Axis × angle in radians, the angle taken the short way round.
    static Vec3 QuaternionToAngularVelocity(const Quat& rotation);

    static float Frac(float value) { return value - std::floor(value); }

    /// Into [0, 2π].
    static double CorrectAngle(double angleInRadians);

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static DateTime Preset(int hour, int minute);
    Quat TargetRotation(Solar::Position& position) const;
    void StepWind();

    DateTime _currentTime = Preset(StartHour, StartMinute);
    DateTime _dayTime = Preset(DayTimeHours, 0);
    DateTime _eveningTime = Preset(EveningTimeHours, 45);
    DateTime _nightTime = Preset(NightTimeHours, 25);
    float _julianDate = Solar::GetJulianDate(_currentTime);
    float _windAccum = 0.0f;
};

}  // namespace rf
