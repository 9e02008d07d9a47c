/*
 * Works out the sun's rotation from the Julian date and the coordinates, and passes star and cloud
 * angles to the sky controller. SetTime stores the time together with the Julian date that
 * TargetRotation reads. OnStart places the sun at once, and OnUpdate eases it from there. The wind
 * steps before the sun in a frame, so it uses the angular speed left by the previous sun step.
 */
#include "world/sky/TimeAndWeatherController.h"

#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "world/sky/SunAndSkyController.h"

namespace rf {
namespace {

Static<Ref<TimeAndWeatherController>> instance;

}  // namespace

TimeAndWeatherController* TimeAndWeatherController::Instance() {
    return *instance;
}

DateTime TimeAndWeatherController::Preset(int hour, int minute) {
    // The shift can cross midnight: 3:00 on 20 March becomes 20:00 on 19 March.
    return DateTime::FromCalendar(StartYear, StartMonth, StartDay, hour, minute, StartSecond).AddHours(TimeZoneFix);
}

DateTime TimeAndWeatherController::CustomTime() const {
    return Preset(3, 0);
}

void TimeAndWeatherController::SetTime(const DateTime& time) {
    _currentTime = time;
    _julianDate = Solar::GetJulianDate(_currentTime);
}

void TimeAndWeatherController::SetTime(int hour, int minutes, int seconds) {
    const DateTime date = _currentTime.Date();
    SetTime(
        DateTime::FromCalendar(date.Year(), date.Month(), date.Day(), hour, minutes, seconds).AddHours(TimeZoneFix));
}

Vec3 TimeAndWeatherController::QuaternionToAngularVelocity(const Quat& rotation) {
    const AxisAngle turn = ToAxisAngle(rotation);
    float radians = turn.degrees * Deg2Rad;
    // More than half a turn counts as a turn the other way: 350 degrees becomes -10, in radians.
    if (radians > PI) radians -= 2.0f * PI;
    return turn.axis * radians;
}

double TimeAndWeatherController::CorrectAngle(double angleInRadians) {
    constexpr double turn = 2.0 * std::numbers::pi;
    // A quarter turn below zero, -π/2, becomes 3π/2; exact negative full turns give 2π, not 0.
    if (angleInRadians < 0.0) return turn - std::fmod(std::fabs(angleInRadians), turn);
    return angleInRadians > turn ? std::fmod(angleInRadians, turn) : angleInRadians;
}

void TimeAndWeatherController::OnCreated() {
    TimeAndWeatherController* const live = *instance;
    if (live && live != this) {
        Owner().Destroy();
        return;
    }
    *instance = this;
}

void TimeAndWeatherController::OnStart() {
    _currentTime = Preset(StartHour, StartMinute);
    _dayTime = Preset(DayTimeHours, 0);
    _eveningTime = Preset(EveningTimeHours, 45);
    _nightTime = Preset(NightTimeHours, 25);
    SetTime(_currentTime);
    // A frozen scene keeps the start preset as its time; otherwise the day preset replaces it
    // before the sun is placed.
    if (freezeSunPositionOnThisScene) return;
    SetDay();
    SetPositionQuick();
}

void TimeAndWeatherController::OnUpdate() {
    StepWind();
    SetPositionSmooth();
}

Quat TimeAndWeatherController::TargetRotation(Solar::Position& position) const {
    // The position is handed back too, since callers need its sidereal angle for the stars.
    position = Solar::CalculateSunPosition(_julianDate, Latitude, Longitude);
    return Euler(static_cast<float>(position.altitude), static_cast<float>(position.azimuth), 0.0f);
}

void TimeAndWeatherController::SetPositionQuick() {
    if (!Sun) return;
    Solar::Position position;
    SceneObject& sun = Sun->Owner();
    sun.SetLocalRotation(TargetRotation(position));
    // A jump is not a turn: with the speed at 0 and previousRotation renewed below, StepWind does
    // not swing the clouds by it.
    angularSpeed = 0.0f;
    Sun->StarsRotation = position.siderealAngle;
    previousRotation = sun.Rotation();
}

void TimeAndWeatherController::SetPositionSmooth() {
    if (!Sun || freezeSunPositionOnThisScene) return;
    Solar::Position position;
    const Quat target = TargetRotation(position);
    SceneObject& sun = Sun->Owner();
    // Half the remaining way per second, about 0.0083 of it in a frame of 1/60 s. The clamp stops
    // frames longer than 2 s at the target.
    const float step = Clamp01(0.5f * Time::Delta());
    const Quat eased = Lerp(sun.LocalRotation(), target, step);
    // A rotation that went bad would stay bad, as each step starts from the last: start again from the target.
    sun.SetLocalRotation(IsFinite(eased) ? eased : target);

    angularSpeed = Length(QuaternionToAngularVelocity(Normalized(sun.Rotation() * Inverse(previousRotation))));
    // DeltaAngle takes the short way: from 350 to 10 the stars go 20 forward, not 340 back.
    Sun->StarsRotation += step * DeltaAngle(Sun->StarsRotation, position.siderealAngle);
    previousRotation = sun.Rotation();
}

void TimeAndWeatherController::StepWind() {
    // The layer swings back against the sun's own turn while the sun eases.
    _windAccum = Frac((_windAccum + Time::Delta() * WindSpeed + angularSpeed * -60.0f) / 360.0f) * 360.0f;
    if (Sun) Sun->CloudsRotation = _windAccum;
}

}  // namespace rf
