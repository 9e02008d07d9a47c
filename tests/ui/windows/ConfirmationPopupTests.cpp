/*
 * Tests a yes-or-no popup from question to answer: captions, callbacks, closing and the single
 * shared instance. Questions go in through Show, and answers come back through taps on the two
 * buttons or through the window being closed. Answers are gathered in a string or a count, so a
 * callback that ran twice would show.
 */
#include <gmock/gmock.h>

#include "ui/windows/PopupFixture.h"

namespace rf {
namespace {

TEST(ConfirmationPopup, FillsItsCaptionsWithTheDefaultsOnlyWhereNoneWasGiven) {
    UiFixture ui;
    Popup p(ui);
    p.popup->Show("Title", "Message", nullptr, nullptr);
    EXPECT_EQ(p.confirmLabel->Text(), "Confirm");
    EXPECT_EQ(p.cancelLabel->Text(), "Back");
    // A caption passed in as blank is kept; the default is for one that is left out.
    p.popup->Show("Unapplied Changes", "Sure?", nullptr, nullptr, "", "");
    EXPECT_EQ(p.title->Text(), "Unapplied Changes");
    EXPECT_EQ(p.confirmLabel->Text(), "");
    EXPECT_EQ(p.cancelLabel->Text(), "");
}

TEST(ConfirmationPopup, EitherButtonClosesItAndAnswersOnceTheLatestQuestion) {
    UiFixture ui;
    Popup p(ui);
    ui.world.Step();
    std::string answers;
    p.popup->Show(
        "First", "", [&] { answers += "first-yes "; }, [&] { answers += "first-no "; });
    ui.world.Run(0.3s);
    // The second question replaces the first without answering it, so neither of the first
    // callbacks runs.
    p.popup->Show(
        "Second", "", [&] { answers += "second-yes "; }, [&] { answers += "second-no "; }, "Leave", "Stay");
    EXPECT_TRUE(p.window->IsOpen());
    ui.Tap({760, 400});
    EXPECT_EQ(answers, "second-yes ");
    EXPECT_TRUE(p.window->IsTransitioning());
    // Pressing again during the close does nothing: the window takes no pointer then.
    ui.Tap({760, 400});
    ui.world.Run(0.3s);
    EXPECT_FALSE(p.window->IsOpen());
    EXPECT_EQ(answers, "second-yes ");

    p.popup->Show("Third", "", nullptr, nullptr);
    ui.world.Run(0.3s);
    // With null callbacks a button press still closes the window.
    ui.Tap({1160, 400});
    ui.world.Run(0.3s);
    EXPECT_FALSE(p.window->IsOpen());
    EXPECT_EQ(answers, "second-yes ");
}

TEST(ConfirmationPopup, ClosedWithoutAnAnswerItCancels) {
    UiFixture ui;
    Popup p(ui);
    ui.world.Step();
    int cancels = 0;
    p.popup->Show("Leave?", "", nullptr, [&] { ++cancels; });
    ui.world.Run(0.3s);
    // Closing the window directly counts as a cancel.
    p.window->Close(true);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(p.popup->IsAsking());
}

TEST(ConfirmationPopup, ASecondPopupRemovesItselfAndTheFirstStays) {
    UiFixture ui;
    Popup first(ui);
    EXPECT_EQ(ConfirmationPopup::Instance(), first.popup);
    const Ref<SceneObject> second = SceneObject::Create("Second");
    second->Add<ConfirmationPopup>();
    // The extra popup's object is destroyed by the end of this step, which empties the Ref.
    ui.world.Step();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(ConfirmationPopup::Instance(), first.popup);
    first.popup->Owner().Destroy();
    ui.world.Step();
    EXPECT_EQ(ConfirmationPopup::Instance(), nullptr);
}

}  // namespace
}  // namespace rf
