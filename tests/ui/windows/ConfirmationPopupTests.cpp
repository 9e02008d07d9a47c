#include <gmock/gmock.h>

#include "ui/UiFixture.h"
#include "ui/windows/ConfirmationPopup.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

/// A popup with every label and both buttons: confirm at (760, 400) on the screen, cancel at (1160, 400).
struct Popup {
    explicit Popup(UiFixture& ui) {
        SceneObject& root = ui.Add("Popup", {0, 0}, {960, 540}, {800, 400}).Owner();
        root.Add<Image>();
        window = &root.Add<UIWindow>();
        auto label = [&](const char* name) {
            return &ui.Add(name, {0.5f, 0.5f}, {}, {300, 50}, &root).Owner().Add<Label>();
        };
        auto button = [&](const char* name, float x) {
            return &ui.AddButton(
                name, {x - 560.0f, 60}, [](UIButton& b) { b._playIntroOnStart = false; }, &root);
        };
        title = label("title");
        message = label("message");
        confirm = button("confirm", 760);
        cancel = button("cancel", 1160);
        confirmLabel = &ui.Add("caption", {0.5f, 0.5f}, {}, {100, 40}, &confirm->Owner()).Owner().Add<Label>();
        cancelLabel = &ui.Add("caption", {0.5f, 0.5f}, {}, {100, 40}, &cancel->Owner()).Owner().Add<Label>();
        popup = &root.AddWith<ConfirmationPopup>([&](ConfirmationPopup& p) {
            p._window = window;
            p._titleText = title;
            p._messageText = message;
            p._confirmButton = confirm;
            p._cancelButton = cancel;
            p._confirmLabel = confirmLabel;
            p._cancelLabel = cancelLabel;
        });
    }

    ConfirmationPopup* popup = nullptr;
    UIWindow* window = nullptr;
    Label* title = nullptr;
    Label* message = nullptr;
    UIButton* confirm = nullptr;
    UIButton* cancel = nullptr;
    Label* confirmLabel = nullptr;
    Label* cancelLabel = nullptr;
};

TEST(ConfirmationPopup, FillsItsCaptionsWithTheDefaultsOnlyWhereNoneWasGiven) {
    UiFixture ui;
    Popup p(ui);
    p.popup->Show("Title", "Message", nullptr, nullptr);
    EXPECT_EQ(p.confirmLabel->Text(), "Confirm");
    EXPECT_EQ(p.cancelLabel->Text(), "Back");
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
    ui.world.Step();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(ConfirmationPopup::Instance(), first.popup);
    first.popup->Owner().Destroy();
    ui.world.Step();
    EXPECT_EQ(ConfirmationPopup::Instance(), nullptr);
}

}  // namespace
}  // namespace rf
