#include <gmock/gmock.h>

#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

TEST(Input, ATapWithinOneFrameIsSeenOnce) {
    TestWorld world;
    Input::Post(KeyEvent{Key::Space, true});
    Input::Post(KeyEvent{Key::Space, false});
    world.Step();
    EXPECT_TRUE(Input::KeyDown(Key::Space) && Input::KeyUp(Key::Space) && !Input::KeyHeld(Key::Space));
    world.Step();
    EXPECT_FALSE(Input::KeyDown(Key::Space));
}

TEST(Input, LosingFocusReleasesEverything) {
    TestWorld world;
    Input::Post(KeyEvent{Key::W, true});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    Input::Post(TouchEvent{4, TouchPhase::Began, {1, 1}});
    world.Step();
    EXPECT_EQ(Input::Axis("Vertical"), 1);
    Input::Post(FocusEvent{false});
    world.Step();
    EXPECT_TRUE(Input::Axis("Vertical") == 0 && Input::MouseUp(MouseButton::Left));
    EXPECT_THAT(Input::PointerEvents().size(), 2);
    world.Step();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST(Input, TypedKeysDoNotReachTheGame) {
    TestWorld world;
    Input::SetTextEntry(true);
    Input::Post(KeyEvent{Key::W, true});
    world.Step();
    Input::SetTextEntry(false);
    EXPECT_FALSE(Input::KeyDown(Key::W) || Input::KeyHeld(Key::W));
    EXPECT_EQ(Input::Typing().size(), 1);
}

TEST(Input, OnATouchDeviceTheMouseIsAFinger) {
    TestWorld world({.touch = true});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    world.Step();
    Input::Post(MouseMoveEvent{{30, 0}});
    world.Step();
    ASSERT_EQ(Input::Touches().size(), 1);
    EXPECT_TRUE(Input::Touches()[0].phase == TouchPhase::Moved && Input::Touches()[0].delta.x == 30);
    EXPECT_FALSE(Input::MouseHeld(MouseButton::Left));
}

}  // namespace
}  // namespace rf
