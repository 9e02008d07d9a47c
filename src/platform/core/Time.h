#pragma once

#include <cstdint>

namespace rf {

/// The game's clocks, in seconds. Scaled time follows the time scale; unscaled time is real time, sampled once a frame.
namespace Time {

inline constexpr float physicsStep = 0.02f;

/// Scaled time. Inside a physics step these give the step's own time and length.
float Now();
float Delta();

float UnscaledNow();
float UnscaledDelta();

/// The real clock, read at the moment of the call.
double RealNow();

/// Frames begun so far.
int64_t FrameCount();

float Scale();

/// Refuses, with a logged error, a scale that is negative or not finite. At most 100.
void SetScale(float scale);

/// How far the frame lies between the last physics step and the next, in [0, 1].
float PhysicsStepFraction();

/// Detaches the real clock from the system's: from now on it moves only by AdvanceManualClock.
void UseManualClock();
void AdvanceManualClock(double seconds);

/// For the frame loop: samples the real clock.
void BeginFrame();

/// For the frame loop: enters the next physics step that is due, or leaves the steps and returns false.
bool NextPhysicsStep();

}  // namespace Time

/// Measures on the real clock, from its construction.
class Stopwatch {
public:
    void Restart() { _start = Time::RealNow(); }
    double Seconds() const { return Time::RealNow() - _start; }
    double Milliseconds() const { return Seconds() * 1000.0; }

private:
    double _start = Time::RealNow();
};

}  // namespace rf
