/*
 * Posts raw events and checks what `Input` reports in the frame begun by the next `Step`. Posted
 * events take effect at that step, so several of them can fall within one frame. The tests cover
 * quick taps, loss of focus, keys claimed by a text field, and the mouse standing in for a finger.
 */
#include <gmock/gmock.h>

#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

TEST(Input, ATapWithinOneFrameIsPressedHeldAndReleasedInThatFrameOnly) {
    TestWorld world;
    // Press and release are both queued before the step, so a game that asks just for held keys
    // would miss the tap unless it counted as held for that frame.
    for (const bool down : {true, false}) {
        Input::Post(KeyEvent{Key::W, down});
        Input::Post(MouseButtonEvent{MouseButton::Right, down});
        Input::Post(PadButtonEvent{PadButton::South, down});
    }
    world.Step();
    EXPECT_TRUE(Input::KeyDown(Key::W) && Input::KeyHeld(Key::W) && Input::KeyUp(Key::W));
    EXPECT_EQ(Input::Axis("Vertical"), 1);
    EXPECT_TRUE(Input::MouseDown(MouseButton::Right) && Input::MouseHeld(MouseButton::Right) &&
                Input::MouseUp(MouseButton::Right));
    EXPECT_TRUE(Input::PadDown(PadButton::South) && Input::PadHeld(PadButton::South));
    world.Step();
    EXPECT_FALSE(Input::KeyDown(Key::W) || Input::KeyHeld(Key::W) || Input::KeyUp(Key::W));
    EXPECT_EQ(Input::Axis("Vertical"), 0);
    EXPECT_FALSE(Input::MouseHeld(MouseButton::Right) || Input::PadHeld(PadButton::South));
}

TEST(Input, LosingFocusReleasesEverything) {
    TestWorld world;
    Input::Post(KeyEvent{Key::W, true});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    // The first number is the finger's id.
    Input::Post(TouchEvent{4, TouchPhase::Began, {1, 1}});
    world.Step();
    EXPECT_EQ(Input::Axis("Vertical"), 1);
    Input::Post(FocusEvent{false});
    world.Step();
    EXPECT_TRUE(Input::Axis("Vertical") == 0 && Input::MouseUp(MouseButton::Left));
    // One event for the mouse button and one for the finger, both let go by the loss of focus.
    EXPECT_THAT(Input::PointerEvents().size(), 2);
    // An ended touch stays listed for the frame in which it ended, then goes.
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
    // Still held once the field has let go: its repeats are typing, never a press. The next press is the game's.
    Input::Post(KeyEvent{Key::W, true, true});
    world.Step();
    EXPECT_FALSE(Input::KeyDown(Key::W) || Input::KeyHeld(Key::W));
    EXPECT_EQ(Input::Typing().size(), 1);
    // The release ends the text field's claim on the key, so the press after it reaches the game
    // within the same frame.
    Input::Post(KeyEvent{Key::W, false});
    Input::Post(KeyEvent{Key::W, true});
    world.Step();
    EXPECT_TRUE(Input::KeyDown(Key::W));
}

TEST(Input, OnATouchDeviceTheMouseIsAFinger) {
    TestWorld world({.touch = true});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    world.Step();
    Input::Post(MouseMoveEvent{{30, 0}});
    world.Step();
    ASSERT_EQ(Input::Touches().size(), 1);
    EXPECT_TRUE(Input::Touches()[0].phase == TouchPhase::Moved && Input::Touches()[0].delta.x == 30);
    // The press became a touch and is not reported as a mouse button too.
    EXPECT_FALSE(Input::MouseHeld(MouseButton::Left));
}

}  // namespace
}  // namespace rf
