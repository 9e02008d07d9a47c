/*
 * Checks rotations, scalar helpers, curves and random ranges against values worked out by hand or
 * against properties that must hold. Rotations are compared by their effect, because different
 * angles can describe the same turn. Random inputs come from fixed seeds, so a failure can be
 * repeated.
 */
#include "platform/math/Curve.h"
#include "platform/math/Random.h"
#include "support/Matchers.h"

namespace rf {
namespace {

TEST(Rotation, IsLeftHandedAndAppliesRollThenPitchThenYaw) {
    EXPECT_THAT(Euler(0, 90, 0) * axis::forward, IsNear(axis::right, 1e-6f));
    EXPECT_THAT(Euler(90, 0, 0) * axis::forward, IsNear(axis::down, 1e-6f));
    // Roll takes right to up, pitch takes up to forward, and yaw takes forward back to right.
    EXPECT_THAT(Euler(90, 90, 90) * axis::right, IsNear(axis::right, 1e-6f));
}

TEST(Rotation, EulerAnglesReadBackWithinOneTurn) {
    EXPECT_THAT(EulerAngles(Euler(-30, -100, 20)), IsNear(Vec3(330, 260, 20), 1e-3f));
    Random random(1);
    for (int i = 0; i < 500; ++i) {
        // The first 20 look straight up or down, where yaw and roll turn about the same axis and
        // the angles are not unique. That is why the rotation is compared below, not the angles.
        const Quat rotation = i < 20 ? Euler(i % 2 ? 90 : -90, i * 17.0f, i * 5.0f) : random.Rotation();
        const Vec3 angles = EulerAngles(rotation);
        EXPECT_TRUE(MinComponent(angles) >= 0.0f && MaxComponent(angles) < 360.0f);
        EXPECT_THAT(Euler(angles), IsTurnedLike(rotation, 0.01f));
    }
}

TEST(Rotation, DegenerateDirectionsStayFiniteAndRight) {
    const std::array directions{axis::up, axis::down, axis::back, Vec3(), Vec3(1e-7f, 1, 0), Vec3(3, -4, 1)};
    for (const Vec3& a : directions) {
        for (const Vec3& b : directions) {
            ASSERT_TRUE(IsFinite(LookRotation(a, b)) && IsFinite(FromToRotation(a, b)) && IsFinite(Slerp(a, b, 0.5f)));
            // A zero direction has no right answer, so a finite result is enough.
            if (NearlyZero(a) || NearlyZero(b)) continue;
            EXPECT_THAT(LookRotation(a, b) * axis::forward, IsNear(Normalized(a), 1e-4f));
            EXPECT_THAT(FromToRotation(a, b) * Normalized(a), IsNear(Normalized(b), 1e-4f));
            EXPECT_NEAR(Angle(a, Slerp(a, b, 0.5f)), Angle(a, b) / 2, 0.01f);
        }
    }
}

TEST(Scalar, ConversionsRoundToEvenAndSaturate) {
    EXPECT_THAT((std::array{RoundToInt(0.5), RoundToInt(1.5), RoundToInt(-2.5)}), testing::ElementsAre(0, 2, -2));
    // Converting such values with a plain cast is undefined in C++, so NaN must be given 0 and the
    // rest the nearest limit.
    EXPECT_THAT((std::array{ToInt(NAN), ToInt(infinity), FloorToInt(-1e30)}),
                testing::ElementsAre(0, INT32_MAX, INT32_MIN));
}

TEST(Scalar, SmoothDampArrivesWithoutOvershoot) {
    float value = 0, velocity = 0;
    // The assignment inside the check carries the value on. The steps add up to two seconds,
    // against a smoothing time of 0.1.
    for (int i = 0; i < 100; ++i) ASSERT_LE(value = SmoothDamp(value, 1, velocity, 0.1f, 0.02f), 1.0f);
    EXPECT_NEAR(value, 1, 1e-4);
}

TEST(Curve, FollowsItsTangentsAndHoldsItsEnds) {
    const Curve line = Curve::Linear(1, 2, 3, 6);
    // The line runs from 2 at time 1 to 6 at time 3, so its value is twice the time; outside, it
    // stays at 2 or 6.
    for (const float time : {0.0f, 1.0f, 1.3f, 2.9f, 3.0f, 9.0f})
        EXPECT_NEAR(line.Evaluate(time), 2 * Clamp(time, 1.0f, 3.0f), 1e-5);
    // An ease with flat ends is 3t² - 2t³, and at 0.25 that is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
}

TEST(Random, IntegerRangesAreHalfOpen) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(random.Range(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    // An empty range gives its start.
    EXPECT_EQ(random.Range(5, 5), 5);
    // The width of this range does not fit in an `int`, so it must not be computed as one.
    EXPECT_LT(random.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

}  // namespace
}  // namespace rf
