/*
 * Drives tweens and sequences through a TestWorld whose frame lasts 100 ms, so a step count stands
 * for a known time: Step(3) is 0.3 s. The fixture's Track builds a tween on its own value member,
 * which the tests also write directly to show when a tween reads its start. Other tests tween
 * scene objects, then destroy or kill them part-way and step far past the planned end, so a
 * completion that should not come would have had time to.
 */
#include <gmock/gmock.h>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTweens.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

struct Tweening : testing::Test {
    Tweening() { world.frameTime = 100ms; }

    TestWorld world;
    float value = 0.0f;
    Tween Track(float end, float duration) {
        // Reading through a getter instead of passing a number lets the tween fetch its start when
        // it begins.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(Tweening, TakesItsStartWhenItBeginsAndLandsExactlyOnItsEnd) {
    Track(1.0f, 0.3f).SetDelay(0.2f).SetEase(Ease::Linear);
    value = 0.4f;  // Set after the tween was made but before its delay ran out.
    world.Step(2);
    EXPECT_FLOAT_EQ(value, 0.4f);
    // The 0.2 s delay is spent after two steps, so this step covers a third of the 0.3 s: 0.4 +
    // 0.6 / 3 = 0.6.
    world.Step();
    EXPECT_NEAR(value, 0.4f + 0.6f / 3.0f, 1e-5f);
    world.Step(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, TheDefaultEaseIsOutQuadAndEveryEaseEndsExactly) {
    Track(10.0f, 1.0f);
    world.Step(5);
    // Halfway through, out-quad has 0.5 * 0.5 = 0.25 of the way left, giving 7.5.
    EXPECT_NEAR(value, 10.0f * (1.0f - 0.25f), 1e-4f);
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutBack); ++ease) {
        SCOPED_TRACE(ease);
        EXPECT_EQ(Evaluate(static_cast<Ease>(ease), 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(static_cast<Ease>(ease), 1.0f), 1.0f);
    }
    // OutBack runs past its end before settling, so a setter can receive values beyond the target.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
}

TEST_F(Tweening, ScaledTweensHaltAtTimeScaleZeroAndUnscaledOnesGoOn) {
    float unscaled = 0.0f;
    Track(1.0f, 0.5f);
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUnscaled();
    Time::SetScale(0.0f);
    world.Step(6);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(Tweening, ATweenDiesWithItsTargetWithoutCompleting) {
    SceneObject& object = SceneObject::Create("Panel");
    auto& group = object.Add<CanvasGroup>();
    bool completed = false;
    Tweens::Fade(group, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    world.Step(3);
    EXPECT_TRUE(Tweens::IsTweening(group));
    object.Destroy();
    world.Step(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, KillingATargetKillsTheSequencesThatHoldItAndCanComplete) {
    SceneObject& button = SceneObject::Create("Button");
    std::string journal;
    Tween sequence = Tweens::Sequence();
    sequence.Append(Tweens::Scale(button, 2.0f, 0.5f))
        .Join(Track(5.0f, 0.5f))
        .AppendCallback([&] { journal += "called "; })
        .OnComplete([&] { journal += "complete "; });
    world.Step(2);
    EXPECT_GT(button.LocalScale().x, 1.0f);
    // One tween is counted: the sequence holding the scale, not its parts.
    EXPECT_EQ(Tweens::Kill(button), 1);
    EXPECT_FALSE(sequence.IsActive());
    world.Step(10);
    EXPECT_EQ(journal, "");
    EXPECT_LT(button.LocalScale().x, 2.0f);

    Tween second = Tweens::Sequence().Append(Tweens::Scale(button, 3.0f, 0.5f)).AppendInterval(1.0f).OnComplete([&] {
        journal += "complete ";
    });
    world.Step();
    // Passing true finishes the sequence at once: the scale jumps to 3 and OnComplete runs
    // although the 1 s interval has hardly begun.
    EXPECT_EQ(Tweens::Kill(button, true), 1);
    EXPECT_EQ(button.LocalScale(), Vec3(3.0f));
    EXPECT_EQ(journal, "complete ");
}

TEST_F(Tweening, ASequenceKilledByOneOfItsOwnCallbacksGoesNoFurther) {
    SceneObject& panel = SceneObject::Create("Panel");
    bool completed = false;
    Tween sequence = Tweens::Sequence();
    sequence.Append(Tweens::Scale(panel, 2.0f, 0.1f))
        .AppendCallback([&] { Tweens::Kill(panel); })
        .AppendCallback([&] { value = 1.0f; })
        .OnComplete([&] { completed = true; });
    world.Step(5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(panel.LocalScale(), Vec3(2.0f));
}

TEST_F(Tweening, ASequenceRunsItsPartsInTurnEachFromWhereTheValueThenIs) {
    std::vector<float> seen;
    Tween sequence = Tweens::Sequence();
    sequence.Append(Track(1.0f, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { value = 10.0f; })
        .Append(Track(20.0f, 0.2f).SetEase(Ease::Linear))
        .OnUpdate([&] { seen.push_back(value); });
    EXPECT_NEAR(sequence.TotalDuration(), 0.4f, 1e-6f);
    // Step one gives 0.5. Step two ends the first tween and runs the callback, so the update sees
    // 10. The second tween starts from that 10, passes 15 and lands on 20. The fifth step adds no
    // update.
    world.Step(5);
    EXPECT_THAT(seen,
                testing::ElementsAre(testing::FloatNear(0.5f, 1e-5f), 10.0f, testing::FloatNear(15.0f, 1e-4f), 20.0f));
}

TEST_F(Tweening, ADelayedCallCanBeKilledAndAFailingTweenIsLogged) {
    int calls = 0;
    Tween call = Tweens::DelayedCall(0.25f, [&] { ++calls; });
    Tweens::DelayedCall(0.25f, [&] { ++calls; });
    Tweens::DelayedCall(0.05f, [] { throw std::runtime_error("boom"); });
    call.Kill();
    // At 0.3 s both 0.25 s delays have passed. The throwing call came earlier, and its exception
    // does not stop the remaining one.
    world.Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.log.Take("[Tween] boom"), 1);
}

}  // namespace
}  // namespace rf
