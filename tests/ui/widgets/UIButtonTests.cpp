/*
 * Exercises UIButton and its HUD variant: click cooldown, ripple and haptics, selection, entrance
 * and press reporting. Some tests raise OnClick on the platform Button beneath, which leaves out
 * the pointer, while others tap or press through the fixture to go through input handling as well.
 * Fields are set in the AddButton callback, and the tests then let time pass to watch the
 * animations.
 */
#include <gmock/gmock.h>

#include "platform/canvas/Masks.h"
#include "ui/UiFixture.h"
#include "ui/widgets/UIButton_HUD.h"

namespace rf {
namespace {

TEST(UIButton, TheCooldownRunsOnRealTimeAndSwallowsTheClickButNotItsSound) {
    // `gap` is the real time between two clicks, and `handled` is how many of them should reach
    // the button's subscribers.
    struct Case {
        const char* name;
        float cooldown;
        double gap;
        float timeScale;
        int handled;
    };
    // The second row waits exactly as long as the cooldown, which already lets the click through.
    // The third does the same with game time stopped.
    const Case cases[] = {
        {"0.3 s apart", 0.35f, 0.3, 1.0f, 1},
        {"0.35 s apart", 0.35f, 0.35, 1.0f, 2},
        {"0.35 s apart while paused", 0.35f, 0.35, 0.0f, 2},
        {"no cooldown", 0.0f, 0.0, 1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture ui;
        UIButton& button = ui.AddButton("button", {300, 300}, [&](UIButton& b) {
            b._mode = ButtonMode::Selectable;
            b._clickCooldown = c.cooldown;
        });
        int clicks = 0;
        button.OnClick.Subscribe([&] { ++clicks; });
        Time::SetScale(c.timeScale);
        ui.world.Step();
        Button& control = *button.Owner().Get<Button>();
        // Raised directly, so that the wait below is the whole gap between the two clicks.
        control.OnClick.Raise();
        UiFixture::Wait(c.gap);
        control.OnClick.Raise();
        EXPECT_EQ(clicks, c.handled);
        // A handled click flips the selection: one leaves the button selected, two bring it back
        // to unselected.
        EXPECT_EQ(button.IsSelected(), c.handled == 1);
        // The swallowed click still makes its sound, so there are two in each case.
        EXPECT_EQ(ui.ClickSounds(), 2);
    }
}

TEST(UIButton, APressRipplesAndBuzzesOnlyWhileTheControlTakesInput) {
    UiFixture ui;
    HapticRecorder haptics;
    UIButton& button = ui.AddButton("button", {300, 300}, [](UIButton& b) { b._playIntroOnStart = false; });
    ui.world.Step();
    SceneObject& ripples = *button.Owner().FindChild("RippleContainer");
    EXPECT_NE(ripples.Get<RectClip>(), nullptr);
    // The last child is drawn over its siblings, which puts the ripples on top of the button's
    // other content.
    EXPECT_EQ(button.Owner().Children().back(), &ripples);

    ui.Press(0, {350, 320});
    ASSERT_EQ(ripples.Children().size(), 1u);
    const RectTransform& ripple = *ripples.Children()[0]->Get<RectTransform>();
    // The ripple starts under the finger: a press at (350, 320) on a button at (300, 300) is 50
    // right and 20 up from it.
    EXPECT_EQ(ripple.AnchoredPosition(), Vec2(50, 20));
    // The medium pattern, after stopping whatever played.
    EXPECT_THAT(haptics.motors, testing::ElementsAre(std::pair(0.0f, 0.0f), std::pair(0.0f, 0.55f)));
    ui.Lift(0, {350, 320});
    ui.world.Run(0.3s);
    // It grows to 2.2 times the button's diagonal.
    EXPECT_GT(ripples.Children()[0]->LocalScale().x, 10.0f);
    // By 0.6 s after the lift the ripple has removed itself, so repeated presses do not pile up
    // children.
    ui.world.Run(0.3s);
    EXPECT_TRUE(ripples.Children().empty());

    // Forgets the first press, so that the checks below see just the one on the disabled button.
    haptics.motors.clear();
    button.SetInteractable(false);
    ui.Tap({350, 320});
    EXPECT_TRUE(ripples.Children().empty());
    EXPECT_TRUE(haptics.motors.empty());
}

TEST(UIButton, ASelectableButtonFlipsItsLooksAndBuzzesOnlyWhenTurningOn) {
    UiFixture ui;
    HapticRecorder haptics;
    RectTransform* normal = nullptr;
    RectTransform* activated = nullptr;
    UIButton& button = ui.AddButton("button", {300, 300}, [&](UIButton& b) {
        // The two looks are made inside the callback because they have to be children of the
        // button, which exists by then, and must be in its fields when it sets itself up.
        normal = &ui.Add("default", {0.5f, 0.5f}, {}, {200, 80}, &b.Owner());
        activated = &ui.Add("activated", {0.5f, 0.5f}, {}, {200, 80}, &b.Owner());
        b._mode = ButtonMode::Selectable;
        b._defaultState = normal;
        b._activatedState = activated;
        b._playIntroOnStart = false;
        // Without a cooldown the second click, 0.3 s after the first, cannot be swallowed.
        b._clickCooldown = 0.0f;
    });
    CanvasGroup& normalGroup = *normal->Owner().Get<CanvasGroup>();
    CanvasGroup& activatedGroup = *activated->Owner().Get<CanvasGroup>();
    EXPECT_EQ(normalGroup.Alpha(), 1.0f);
    EXPECT_EQ(activatedGroup.Alpha(), 0.0f);
    ui.world.Step();
    Button& control = *button.Owner().Get<Button>();
    control.OnClick.Raise();
    EXPECT_TRUE(button.IsSelected());
    // The look being turned on jumps to the larger scale at once and settles back to 1 while it
    // fades in.
    EXPECT_EQ(activated->Owner().LocalScale().x, 1.15f);
    ui.world.Run(0.3s);
    EXPECT_EQ(normalGroup.Alpha(), 0.0f);
    EXPECT_EQ(activatedGroup.Alpha(), 1.0f);
    EXPECT_EQ(activated->Owner().LocalScale().x, 1.0f);
    control.OnClick.Raise();
    EXPECT_FALSE(button.IsSelected());
    ui.world.Run(0.3s);
    EXPECT_EQ(normalGroup.Alpha(), 1.0f);
    EXPECT_EQ(activatedGroup.Alpha(), 0.0f);
    // The select pattern starts at 0.12 on the high motor; each pattern ends with both motors at rest.
    EXPECT_EQ(std::ranges::count(haptics.High(), 0.12f), 1);
}

TEST(UIButton, TheEntranceHidesTheButtonUntilItHasPlayed) {
    UiFixture ui;
    UIButton& intro = ui.AddButton("intro", {300, 300}, [](UIButton& b) { b._introDelay = 0.1f; });
    UIButton& still = ui.AddButton("still", {600, 300}, [](UIButton& b) { b._playIntroOnStart = false; });
    UIButton& skipped = ui.AddButton("skipped", {900, 300});
    // Called before a frame has passed, so the entrance is dropped before it can begin.
    skipped.SkipIntro();
    CanvasGroup& group = *intro.Owner().Get<CanvasGroup>();
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(intro.Owner().LocalScale().x, 1.15f);
    // A button that plays no entrance gets no canvas group at all, so code that looks for one must
    // expect null.
    EXPECT_EQ(still.Owner().Get<CanvasGroup>(), nullptr);
    // The 0.1 s delay is over and the fade is under way, but the button takes no input until the
    // fade has ended.
    ui.world.Run(0.25s);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.interactable);
    ui.world.Run(0.25s);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.interactable && group.blocksRaycasts);
    EXPECT_EQ(intro.Owner().LocalScale(), Vec3(1.0f));
    EXPECT_EQ(skipped.Owner().Get<CanvasGroup>()->Alpha(), 1.0f);

    // Turned off and on again half-way through a replay, it snaps to shown.
    intro.PlayIntro(0.0f, 1.0f);
    ui.world.Step();
    intro.Owner().SetActive(false);
    intro.Owner().SetActive(true);
    // Read without stepping the world: the snap happens during the switch itself, and the button
    // cannot stay stuck half transparent.
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(intro.Owner().LocalScale(), Vec3(1.0f));
}

TEST(UIButton, AHudButtonReportsPressAndReleaseAndLetsGoAfterTheHudHid) {
    UiFixture ui;
    auto& hud = ui.AddButton<UIButton_HUD>("fire", {300, 300}, [](UIButton_HUD& b) { b._playIntroOnStart = false; });
    int downs = 0;
    int ups = 0;
    hud.OnDown.Subscribe([&] { ++downs; });
    hud.OnUp.Subscribe([&] { ++ups; });
    ui.world.Step();
    ui.Tap({300, 300});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    ui.Press(1, {300, 300});
    // The group sits on the canvas above the button, so switching it off takes input away from the
    // button while finger 1 still holds it.
    auto& hudGroup = ui.canvas->Owner().Add<CanvasGroup>();
    hudGroup.interactable = false;
    ui.Lift(1, {300, 300});
    // The release has to come through even so, or a held control would stay pressed after the HUD
    // is hidden.
    EXPECT_EQ(ups, 2);

    ui.Tap({300, 300});
    // A new tap is ignored: the two presses counted are the first tap and the held one.
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
}

// In Tab mode the click itself still reaches subscribers, but without a group to choose the tab
// the button does not select itself.
TEST(UIButton, ATabButtonWithoutAGroupOnlyClicks) {
    UiFixture ui;
    UIButton& tab = ui.AddButton("tab", {300, 300}, [](UIButton& b) { b._mode = ButtonMode::Tab; });
    int clicks = 0;
    tab.OnClick.Subscribe([&] { ++clicks; });
    tab.Owner().Get<Button>()->OnClick.Raise();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tab.IsSelected());
}

}  // namespace
}  // namespace rf
