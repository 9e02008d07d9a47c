/*
 * Builds the online screens on a 1920 by 1080 canvas and drives them as a player does. A test
 * opens Online::Prompt or Online::Card, steps the world so that the view can follow, then taps a
 * button at its screen position. It checks both ends of the path: the panel's visibility and the
 * callback handed to Open.
 */
#include <gtest/gtest.h>

#include "platform/canvas/Selectable.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/online/Online.h"
#include "platform/scene/SceneObject.h"
#include "services/adverts/OnlineScreenViews.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

struct Screens {
    TestWorld world{{.size = {1920, 1080}}};
    // Must stay below world: members are built in the order of declaration, and the screens need a
    // running world to be created in.
    SceneObject& root = CreateOnlineScreens(SceneObject::Create("Run"));

    /// Taps the middle of a button, as a finger would.
    void Tap(const Button& button) {
        const Rect area = button.Owner().Get<RectTransform>()->ScreenRect();
        const Vec2 middle = (area.min + area.max) * 0.5f;
        // Press and release go into separate frames, so the button sees a touch begin and then
        // end.
        Input::Post(TouchEvent{0, TouchPhase::Began, middle});
        world.Step();
        Input::Post(TouchEvent{0, TouchPhase::Ended, middle});
        world.Step();
    }

    static bool Shown(const Ref<RectTransform>& panel) { return panel->Owner().IsActive(); }
};

TEST(OnlineScreenViews, TheConsentFormShowsUntilAnsweredAndGivesTheAnswer) {
    for (const bool agree : {true, false}) {
        Screens screens;
        ConsentPromptView& view = *screens.root.GetInChildren<ConsentPromptView>();
        screens.world.Step();
        EXPECT_FALSE(Screens::Shown(view._panel));
        std::optional<bool> answer;
        Online::Prompt().Open([&](bool consented) { answer = consented; });
        screens.world.Step();
        EXPECT_TRUE(Screens::Shown(view._panel));
        screens.Tap(agree ? *view._agree : *view._decline);
        // The optional starts empty, and an empty optional is not equal to false, so declining
        // passes just when the callback really ran.
        EXPECT_EQ(answer, agree);
        EXPECT_FALSE(Screens::Shown(view._panel));
    }
}

TEST(OnlineScreenViews, TheAdvertCardCoversTheGameUntilClosedAndNamesItsNetwork) {
    Screens screens;
    AdvertCardView& view = *screens.root.GetInChildren<AdvertCardView>();
    screens.world.Step();
    bool closed = false;
    Online::Card().Open("Local network", [&] { closed = true; });
    screens.world.Step();
    EXPECT_TRUE(Screens::Shown(view._panel));
    // The open card holds game time at 0, and closing it must bring the scale back to 1, or the
    // game would stay frozen.
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_NE(view._network->Text().find("Local network"), std::string::npos);
    screens.Tap(*view._close);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Screens::Shown(view._panel));
    EXPECT_EQ(Time::Scale(), 1.0f);
}

}  // namespace
}  // namespace rf
