/*
 * Checks which motor values and device vibrations HapticFeedback sends, as captured by a
 * HapticRecorder, with the feature off, without a pad, and when a pattern interrupts a running
 * curve. World time has to run after a call, because curves and the stop of a pattern play out
 * over several frames.
 */
#include <gmock/gmock.h>

#include "ui/UiFixture.h"

namespace rf {
namespace {

TEST(HapticFeedback, StaysSilentWhileSwitchedOffAsItIsFromStartUp) {
    TestWorld world;
    EXPECT_FALSE(HapticFeedback::Enabled);
    HapticRecorder haptics;
    // Has to come after the recorder is made: the other tests get feedback without touching the
    // switch.
    HapticFeedback::Enabled = false;
    for (int type = 0; type <= 4; ++type) HapticFeedback::Play(static_cast<HapticType>(type));
    HapticFeedback::PlayAnimated(HapticFeedback::CurvePop, 0.2f, true);
    world.Run(0.3s);
    EXPECT_TRUE(haptics.motors.empty());
    EXPECT_EQ(haptics.vibrations, 0);
}

TEST(HapticFeedback, WithoutAPadOnlyTheStrongPatternsVibrateTheDevice) {
    TestWorld world;
    HapticRecorder haptics(false);
    // Runs one step past both ends, so -1 and 5 are tried as unknown types. Of the seven calls
    // just two vibrate.
    for (int type = -1; type <= 5; ++type) HapticFeedback::Play(static_cast<HapticType>(type));
    HapticFeedback::PlayAnimated(HapticFeedback::CurvePop, 0.2f, true);
    world.Run(0.3s);
    EXPECT_EQ(haptics.vibrations, 2);
    EXPECT_TRUE(haptics.motors.empty());
}

TEST(HapticFeedback, APatternStopsItselfOnRealTimeAndCutsACurveShort) {
    TestWorld world;
    HapticRecorder haptics;
    HapticFeedback::PlayAnimated(&HapticFeedback::CurveHoldLow, &HapticFeedback::CurveHoldHigh, 1.0f);
    world.Run(0.5s);
    ASSERT_FALSE(haptics.motors.empty());
    // Half-way through the one-second curves, each motor follows its own curve.
    EXPECT_NEAR(haptics.motors.back().first, 0.15f, 0.01f);
    EXPECT_NEAR(haptics.motors.back().second, 0.225f, 0.01f);

    // With game time stopped, the pattern can end only on real time.
    Time::SetScale(0.0f);
    HapticFeedback::Play(HapticType::Heavy);
    EXPECT_EQ(haptics.motors.back(), std::pair(0.55f, 0.85f));
    // Drops the pattern's start, leaving the list to show just what comes afterwards.
    haptics.motors.clear();
    world.Run(0.2s);
    // The curve is gone: nothing moves the motors but the pattern's own stop.
    EXPECT_THAT(haptics.motors, testing::ElementsAre(std::pair(0.0f, 0.0f)));
}

}  // namespace
}  // namespace rf
