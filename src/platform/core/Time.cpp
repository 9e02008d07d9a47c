/*
 * Keeps real time and scaled time, and cuts the latter into fixed physics steps. BeginFrame
 * samples the real clock once and moves scaled time on; NextPhysicsStep is then called until it
 * returns false. That last call also matters because it clears inStep, which makes Now and Delta
 * answer for the step instead of the frame.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/core/Text.h"

namespace rf::Time {
namespace {

constexpr double stepLength = 0.02;
constexpr double longestFrame = 0.1;
constexpr float highestScale = 100.0f;

struct Clocks {
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    std::optional<double> manualNow;
    double unscaledNow = 0.0;
    double unscaledDelta = 0.0;
    double now = 0.0;
    double delta = 0.0;
    float scale = 1.0f;
    int64_t frames = 0;
    int64_t steps = 0;
    bool inStep = false;

    // Multiplied from the count rather than summed, so rounding errors don't pile up over a long
    // run.
    double StepTime() const { return static_cast<double>(steps) * stepLength; }
};
Static<Clocks> clocks;

}  // namespace

float Now() {
    return static_cast<float>(clocks->inStep ? clocks->StepTime() : clocks->now);
}
float Delta() {
    return clocks->inStep ? physicsStep : static_cast<float>(clocks->delta);
}
float UnscaledNow() {
    return static_cast<float>(clocks->unscaledNow);
}
float UnscaledDelta() {
    return static_cast<float>(clocks->unscaledDelta);
}
int64_t FrameCount() {
    return clocks->frames;
}
float Scale() {
    return clocks->scale;
}
float PhysicsStepFraction() {
    // With now at 0.05 and two steps done, (0.05 - 0.04) / 0.02 gives 0.5. The tolerance in
    // NextPhysicsStep can put the steps slightly ahead of now, hence the clamp.
    return Clamp01(static_cast<float>((clocks->now - clocks->StepTime()) / stepLength));
}

double RealNow() {
    if (clocks->manualNow) return *clocks->manualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clocks->origin).count();
}

void SetScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("[Time] Refused the time scale {}: it must be finite and not negative.", FormatNumber(scale));
        return;
    }
    clocks->scale = std::min(scale, highestScale);
}

void UseManualClock() {
    // Starts at the last frame's sample, so a frame begun without an advance has a delta of zero.
    clocks->manualNow = clocks->unscaledNow;
}
void AdvanceManualClock(double seconds) {
    clocks->manualNow = RealNow() + seconds;
}

void BeginFrame() {
    const double realNow = RealNow();
    clocks->unscaledDelta = realNow - clocks->unscaledNow;
    clocks->unscaledNow = realNow;
    // After a stall the game slows down; catching up in full would only stall the next frame too.
    clocks->delta = std::min(clocks->unscaledDelta, longestFrame) * clocks->scale;
    // A stall of 0.5 seconds at scale 1 adds only 0.1 here, worth five steps, while unscaled time
    // takes all of it.
    clocks->now += clocks->delta;
    ++clocks->frames;
}

bool NextPhysicsStep() {
    // The tolerance keeps frames of exactly one step from alternating between none and two.
    clocks->inStep = clocks->StepTime() + stepLength <= clocks->now + 1e-6;
    // Counted on entry, so Now reads 0.02 during the first step.
    if (clocks->inStep) ++clocks->steps;
    return clocks->inStep;
}

}  // namespace rf::Time
