/*
 * Tests scripted trips through a user interface, and the on-screen checks that go with them, on a
 * clipped list with one button in sight and one far below. A trip is a queue of steps, each with a
 * frame limit, advanced once a frame before the world is stepped. The buttons write their names
 * into a string, which shows what was really clicked.
 */
#include "app/OnScreen.h"
#include "app/RandomTrip.h"
#include "platform/canvas/CanvasFixture.h"
#include "platform/canvas/Masks.h"
#include "platform/canvas/ScrollView.h"
#include "platform/canvas/Selectable.h"
#include "platform/core/Application.h"

namespace rf {
namespace {

/// A clipped scroll view of a long column, with a button far below what it shows and one above it.
struct ScrolledList : testing::Test {
    ScrolledList() {
        RectTransform& view = ui.Add("view", {0, 0}, {500, 500}, {400, 400});
        view.Owner().Add<Image>();
        view.Owner().Add<RectClip>();
        scroll = &view.Owner().Add<ScrollView>();
        content = &ui.Add("content", {0.5f, 1}, {0, 0}, {400, 3000}, &view.Owner());
        content->SetPivot({0.5f, 1});
        scroll->content = content;
        scroll->horizontal = false;
        below = &AddButton("below", -2500);
        above = &AddButton("above", -60);
        ui.world.Step();
    }

    Button& AddButton(const std::string& name, float y) {
        Image& image = ui.AddImage(name, {0, 0}, {300, 100}, &content->Owner());
        image.Frame().SetAnchors({0.5f, 1}, {0.5f, 1});
        image.Frame().SetAnchoredPosition({0, y});
        Button& button = image.Owner().Add<Button>();
        // The name and a space are added at every click, so comparing the whole string proves
        // which button was pressed, and that it was pressed once.
        button.OnClick.Subscribe([this, name] { clicked += name + " "; });
        return button;
    }

    /// Plays the trip to its end, or for at most `frames`; true when it ended.
    bool Play(Trip& trip, int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            // The trip moves before the world, so input it posts is handled in the same frame. The
            // world is stepped even when the trip has just ended, so that its last input still
            // takes effect.
            const bool going = trip.Step(frame);
            ui.world.Step();
            if (!going) return true;
        }
        return false;
    }

    static RectTransform* RectOf(const Button* button) { return button->Owner().Get<RectTransform>(); }

    CanvasFixture ui;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* below = nullptr;
    Button* above = nullptr;
    std::string clicked;
};

TEST_F(ScrolledList, WhatTheViewHidesCannotBePressedAndTheWheelTurnsTowardsIt) {
    EXPECT_TRUE(OnScreen::CanPress(*RectOf(above)));
    EXPECT_FALSE(OnScreen::CanPress(*RectOf(below)));
    EXPECT_EQ(OnScreen::ScrolledAway(*RectOf(above)), nullptr);
    ASSERT_EQ(OnScreen::ScrolledAway(*RectOf(below)), scroll);
    EXPECT_EQ(OnScreen::WheelTowards(*scroll, *RectOf(below)), -1.0f);
    // Moves the content up far enough that the top button leaves the view, so the wheel has to
    // turn the other way.
    content->SetAnchoredPosition({0, 2900});
    ui.world.Step();
    EXPECT_EQ(OnScreen::WheelTowards(*scroll, *RectOf(above)), 1.0f);
}

// The mouse turns the wheel, a finger flicks the list: either way the hidden button comes into sight and is pressed,
// and only it.
TEST_F(ScrolledList, APressScrollsTheHiddenControlIntoSightAndClicksIt) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        Application::Device().isTouchDevice = touch;
        // Back to the top, or the touch pass would find the button already in sight from the mouse
        // pass and need no scrolling.
        content->SetAnchoredPosition({0, 0});
        ui.world.Step();
        clicked.clear();
        Trip trip;
        trip.Then(Steps::Press([this] { return RectOf(below); }), 2000);
        EXPECT_TRUE(Play(trip, 2000));
        // Play also returns true for a trip that gave up, so this is the check that proves the
        // press.
        EXPECT_EQ(clicked, "below ");
    }
    Application::Device().isTouchDevice = false;
}

TEST_F(ScrolledList, ATripThatWaitsTooLongGivesUpWithoutTheStepsAfter) {
    bool later = false;
    Trip trip;
    trip.Then(Steps::WaitUntil([] { return false; }), 30).Then(Steps::Do([&] { later = true; }));
    // The wait gives up after 30 frames, so 40 are enough to see the trip end.
    EXPECT_TRUE(Play(trip, 40));
    EXPECT_FALSE(later);
    Trip next;
    next.Then(Steps::Press([this] { return RectOf(above); })).Then(Steps::Do([&] { later = true; }));
    EXPECT_TRUE(Play(next));
    EXPECT_EQ(clicked, "above ");
    EXPECT_TRUE(later);
}

}  // namespace
}  // namespace rf
