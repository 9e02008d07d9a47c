/*
 * Feeds hand-made SDL events through `SdlInput::Translate` and checks what `Input` then reports.
 * Small builders fill in the fields that matter and leave the rest zero, and `Deliver` translates
 * a batch and steps the world once, so the batch counts as one frame. Time stamps matter for mouse
 * motion: they decide whether it came before or after the cursor was captured or the focus
 * returned. Capture is state outside the test world, so a test sets it explicitly before relying
 * on it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

SDL_Event KeyEventOf(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event MotionOf(int dx, int dy, Uint32 timestamp) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.timestamp = timestamp;
    // The position is always the middle of a 200 by 100 window; the tests vary the relative motion
    // and the time.
    event.motion.x = 100;
    event.motion.y = 50;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

SDL_Event FocusOf(bool gained, Uint32 timestamp) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.timestamp = timestamp;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

/// Takes or frees the cursor as the window does at the start of a frame.
void SetCaptured(bool captured) {
    Input::SetCursorCaptured(captured);
    // Setting the flag is just a request; `Sync` applies it, and motion is judged by the time of
    // that change.
    SdlInput::Sync();
}

/// Hands SDL's events over as the window would, and begins the frame in which they count.
void Deliver(TestWorld& world, std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events) SdlInput::Translate(event);
    world.Step();
}

TEST(SdlInput, KeysButtonsWheelAndMotionArriveInTheGamesTerms) {
    TestWorld world({.size = {200, 100}});
    SetCaptured(true);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // In SDL's order: type, time, window, device, button state, x, y, then relative x and y. The
    // time lies one tick ahead so that the motion counts as later than the capture.
    motion.motion = {SDL_MOUSEMOTION, SDL_GetTicks() + 1, 0, 0, 0, 30, 10, 4, 6};
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    Deliver(world, {KeyEventOf(SDL_SCANCODE_W, true), motion, press, wheel});
    EXPECT_TRUE(Input::KeyDown(Key::W));
    EXPECT_EQ(Input::Axis("Vertical"), 1.0f);
    // SDL measures y from the top, so 10 in a window 100 high becomes 90.
    EXPECT_EQ(Input::MousePosition(), Vec2(30, 90)) << "from the bottom left";
    EXPECT_EQ(Input::MouseMotion(), Vec2(4, -6)) << "y up";
    EXPECT_TRUE(Input::MouseDown(MouseButton::Right));
    EXPECT_EQ(Input::Wheel(), 2.0f);
    Deliver(world, {KeyEventOf(SDL_SCANCODE_W, false)});
    EXPECT_TRUE(Input::KeyUp(Key::W));
}

TEST(SdlInput, OnlyMotionOfTheCapturedCursorInTheFocusedWindowTurnsTheView) {
    TestWorld world({.size = {200, 100}});
    // Delivers one frame of events and returns the motion it adds up to.
    const auto look = [&](std::initializer_list<SDL_Event> events) {
        Deliver(world, events);
        return Input::MouseMotion();
    };
    SetCaptured(false);
    EXPECT_EQ(look({MotionOf(40, 0, SDL_GetTicks() + 1)}), Vec2()) << "a free cursor is the pointer";
    EXPECT_EQ(Input::MousePosition(), Vec2(100, 50));
    // What moved the free cursor, or warped it, is still queued when the cursor is taken.
    const Uint32 beforeCapture = SDL_GetTicks();
    SetCaptured(true);
    // The first motion is stamped before the capture and is dropped, large as it is, so 3 is left.
    EXPECT_EQ(look({MotionOf(300, 200, beforeCapture), MotionOf(3, 0, SDL_GetTicks() + 1)}), Vec2(3, 0));
    // The motion comes after the capture but also after the focus was lost, so it does not count.
    EXPECT_EQ(look({FocusOf(false, SDL_GetTicks() + 1), MotionOf(50, 0, SDL_GetTicks() + 2)}), Vec2())
        << "while another window has the focus";
    const Uint32 regained = SDL_GetTicks() + 3;
    // Motion stamped with the very tick of the regained focus is still dropped. The one a tick
    // later counts, with its y turned over.
    EXPECT_EQ(look({FocusOf(true, regained), MotionOf(80, 0, regained), MotionOf(0, 2, regained + 1)}), Vec2(0, -2))
        << "after the focus came back";
    // Frees the cursor again so that the capture does not reach into later tests.
    SetCaptured(false);
}

TEST(SdlInput, FingersAreTheirOwnPointers) {
    TestWorld world({.size = {200, 100}});
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, with y from the top: 0.5 of 200 is
    // 100, and 1 - 0.25 of 100 is 75.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_Event other = finger;
    other.tfinger.fingerId = 9;
    other.tfinger.x = 0.1f;
    Deliver(world, {finger, other});
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].id, 7);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(100, 75));
    finger.type = SDL_FINGERUP;
    // Only finger 7 lifts. It keeps its place at the front of the list for the frame in which it
    // ends.
    Deliver(world, {finger});
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
}

TEST(SdlInput, PadButtonsAndSticksWithYUp) {
    TestWorld world;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // Pushed fully up: SDL counts up as negative, and the game as positive.
    stick.caxis.value = -32767;
    Deliver(world, {button, stick});
    EXPECT_TRUE(Input::PadDown(PadButton::South));
    EXPECT_FLOAT_EQ(Input::PadValue(PadAxis::LeftY), 1.0f);
}

TEST(SdlInput, AKeyThatWentToATextFieldRepeatsAsTypingOnly) {
    TestWorld world;
    Input::SetTextEntry(true);
    Deliver(world, {KeyEventOf(SDL_SCANCODE_ESCAPE, true)});
    // The field lets go while the key is still down, so the repeat below must not look like a
    // fresh press.
    Input::SetTextEntry(false);
    Deliver(world, {KeyEventOf(SDL_SCANCODE_ESCAPE, true, true)});
    EXPECT_FALSE(Input::KeyDown(Key::Escape));
    // Typing is kept for one frame: the first press is gone and the repeat alone is listed.
    ASSERT_EQ(Input::Typing().size(), 1u);
    // An entry holds either a key or a piece of text, and `std::get` throws on the wrong one.
    EXPECT_EQ(std::get<Key>(Input::Typing()[0]), Key::Escape);
}

TEST(SdlInput, TextArrivesAsTyping) {
    TestWorld world;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Six bytes and the terminator, well within the fixed buffer of SDL's text event.
    std::strcpy(text.text.text, "жук");
    Deliver(world, {text});
    ASSERT_EQ(Input::Typing().size(), 1u);
    EXPECT_EQ(std::get<std::string>(Input::Typing()[0]), "жук");
}

TEST(SdlInput, LosingFocusReleasesWhatIsHeld) {
    TestWorld world;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    Deliver(world, {KeyEventOf(SDL_SCANCODE_LSHIFT, true), press});
    ASSERT_TRUE(Input::KeyHeld(Key::LeftShift));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Deliver(world, {focus});
    EXPECT_FALSE(Input::KeyHeld(Key::LeftShift));
    // No key-up event was sent; the release comes from the loss of focus alone.
    EXPECT_TRUE(Input::KeyUp(Key::LeftShift));
    EXPECT_FALSE(Input::MouseHeld(MouseButton::Left));
}

}  // namespace
}  // namespace rf
