/*
 * Drives a hold button through simulated presses at its centre and checks its fill image, its
 * flags and two event counters. Hold builds the button and the fill in a UiFixture and counts the
 * events; the tests then press, run world time and lift. State is read between those steps, so
 * their order matters.
 */
#include <gmock/gmock.h>

#include "ui/UiFixture.h"
#include "ui/widgets/UIHoldButton.h"

namespace rf {
namespace {

struct Hold {
    explicit Hold(UiFixture& ui) {
        RectTransform& rect = ui.Add("hold", {0, 0}, {300, 300}, {120, 120});
        rect.Owner().Add<Image>();
        Image& fill = ui.AddImage("fill", {}, {120, 120}, &rect.Owner());
        // The fill covers the whole button, so it must not catch the press itself.
        fill.raycastTarget = false;
        button = &rect.Owner().AddWith<UIHoldButton>([&](UIHoldButton& b) { b._fillIndicator = fill; });
        // The handlers capture this, so a Hold has to stay where it was built.
        button->OnHoldComplete.Subscribe([this] { ++completed; });
        button->OnHoldCancelled.Subscribe([this] { ++cancelled; });
        this->fill = &fill;
    }

    UIHoldButton* button = nullptr;
    Image* fill = nullptr;
    int completed = 0;
    int cancelled = 0;
};

TEST(UIHoldButton, ATapDoesNothingAReleaseDuringTheFillCancelsOnce) {
    UiFixture ui;
    Hold hold(ui);
    EXPECT_FALSE(hold.fill->Owner().IsActiveSelf());
    ui.Press(0, {300, 300});
    ui.world.Run(0.1s);
    ui.Lift(0, {300, 300});
    EXPECT_FALSE(hold.fill->Owner().IsActiveSelf());

    ui.Press(0, {300, 300});
    ui.world.Run(0.65s);
    EXPECT_TRUE(hold.fill->Owner().IsActiveSelf());
    EXPECT_NEAR(hold.fill->FillAmount(), 0.5f, 0.05f);
    ui.Lift(0, {300, 300});
    // A count of one after two presses also shows that the earlier 0.1 s tap raised no cancel.
    EXPECT_EQ(hold.cancelled, 1);
    EXPECT_EQ(hold.fill->FillAmount(), 0.0f);
    EXPECT_FALSE(hold.fill->Owner().IsActiveSelf());
    EXPECT_EQ(hold.completed, 0);
}

TEST(UIHoldButton, AFullHoldCompletesOnceOnScaledTime) {
    UiFixture ui;
    Hold hold(ui);
    ui.Press(0, {300, 300});
    Time::SetScale(0.0f);
    // Two seconds at scale zero add nothing; the same press then completes within 1.2 s of normal
    // time.
    ui.world.Run(2s);
    EXPECT_FALSE(hold.button->IsHolding());
    Time::SetScale(1.0f);
    ui.world.Run(1.2s);
    EXPECT_EQ(hold.completed, 1);
    ui.Lift(0, {300, 300});
    EXPECT_EQ(hold.completed, 1);
    EXPECT_EQ(hold.cancelled, 0);
}

TEST(UIHoldButton, InteractableGatesOnlyThePress) {
    UiFixture ui;
    Hold hold(ui);
    hold.button->SetInteractable(false);
    ui.Press(0, {300, 300});
    EXPECT_FALSE(hold.button->IsPressing());
    ui.Lift(0, {300, 300});
    hold.button->SetInteractable(true);
    ui.Press(0, {300, 300});
    // The press is already under way, so turning the button off does not stop its hold from
    // completing.
    hold.button->SetInteractable(false);
    ui.world.Run(1.3s);
    EXPECT_EQ(hold.completed, 1);
}

}  // namespace
}  // namespace rf
