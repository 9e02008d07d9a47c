/*
 * Translates SDL events into the game's own input events and applies the game's wishes back to
 * SDL. Translate takes one event at a time, converts its coordinates, signs and codes, and posts
 * the result to Input, where it takes effect at the next frame. Sync goes the other way, comparing
 * what Input wants with what was last applied. Both share one state, which holds the open pad, the
 * applied modes and the tick that separates stale mouse motion from real look motion. Open
 * installs the rumble handler and Close removes it.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/input/Input.h"

namespace rf {
namespace {

struct PadState {
    // The one pad in use, or null. It is owned here from OpenPad to ClosePad.
    SDL_GameController* controller = nullptr;
    // This and captured are what Sync last applied to SDL, not what the game wants now.
    bool textEntry = false;
    bool captured = false;
    bool focused = true;
    /// Motion stamped at or before this tick came before the cursor was last taken or the window focused again.
    Uint32 lookAfter = 0;
};

Static<PadState> state;

/// Pixels from the bottom left, as the game counts them.
Vec2 FromTopLeft(float x, float y) {
    // SDL counts y downwards from the top: in a picture 720 high, y = 20 becomes 700.
    return {x, float(Screen::Size().y) - y};
}

std::optional<PadButton> PadButtonOf(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Select;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
        // Buttons without a counterpart in PadButton are dropped by Translate.
        default: return std::nullopt;
    }
}

void PostPadAxis(uint8_t axis, int16_t raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so the lower end is clamped.
    const float value = std::max(float(raw) / 32767.0f, -1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return Input::Post(PadAxisEvent{PadAxis::LeftX, value});
        // SDL's stick y grows downwards and the game's upwards, hence the sign.
        case SDL_CONTROLLER_AXIS_LEFTY: return Input::Post(PadAxisEvent{PadAxis::LeftY, -value});
        case SDL_CONTROLLER_AXIS_RIGHTX: return Input::Post(PadAxisEvent{PadAxis::RightX, value});
        case SDL_CONTROLLER_AXIS_RIGHTY: return Input::Post(PadAxisEvent{PadAxis::RightY, -value});
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return Input::Post(PadAxisEvent{PadAxis::LeftTrigger, value});
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return Input::Post(PadAxisEvent{PadAxis::RightTrigger, value});
        default: return;
    }
}

void OpenPad(int index) {
    // The first pad opened stays in use; others that are plugged in meanwhile are ignored.
    if (state->controller || !SDL_IsGameController(index)) return;
    state->controller = SDL_GameControllerOpen(index);
    // Opening can fail and leave null, and then no connection is announced.
    if (state->controller) Input::Post(PadConnectionEvent{true});
}

void ClosePad() {
    if (!state->controller) return;
    SDL_GameControllerClose(state->controller);
    // Nulled so that a second call does nothing and OpenPad can take the next pad.
    state->controller = nullptr;
    Input::Post(PadConnectionEvent{false});
}

std::optional<MouseButton> MouseButtonOf(uint8_t button) {
    // Mapped by name because the orders differ: SDL numbers the middle button before the right
    // one, MouseButton after it. Side buttons give nothing.
    if (button == SDL_BUTTON_LEFT) return MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return std::nullopt;
}

/// Only motion of a captured cursor in the focused window turns the view. Motion of a free cursor is the pointer's, and
/// what was queued before the capture (with the warp that taking or freeing the cursor may make) would be read as one
/// jump.
bool IsLook(const SDL_MouseMotionEvent& motion) {
    // The signed difference survives the wrap of the 32-bit millisecond counter: a stamp of 0x10
    // against a lookAfter of 0xFFFFFFF0 gives 32, which is later. An equal tick gives 0 and is
    // refused.
    return state->captured && state->focused && Sint32(motion.timestamp - state->lookAfter) > 0;
}

void FollowFocus(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) state->focused = false;
    if (window.event != SDL_WINDOWEVENT_FOCUS_GAINED) return;
    state->focused = true;
    // The event's own stamp is used rather than the current tick, so motion that was queued after
    // the focus gain still turns the view.
    state->lookAfter = window.timestamp;
}

void PostTouch(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    const Int2 size = Screen::Size();
    // Fingers are numbered by SDL with large ids; the game's pointers are small, and the mouse is -1.
    const int id = int(finger.fingerId & 0x7fffffff);
    // SDL gives finger positions as fractions of the window: (0.25, 0.25) in 1280 by 720 becomes
    // (320, 540). The mask on the id clears the sign bit, so no finger can collide with the
    // mouse's -1.
    Input::Post(TouchEvent{id, phase, FromTopLeft(finger.x * float(size.x), finger.y * float(size.y))});
}

}  // namespace

void SdlInput::Open() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // A failure is only logged; keyboard, mouse and touch work without the controller
        // subsystem.
        Log::Warning("[Input] No game controllers: {}", SDL_GetError());
    }
    // Without this SDL also makes mouse events out of touches, and a finger would arrive as two
    // pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Brings SDL in line with textEntry, which starts false; Sync acts on a difference and would
    // not stop it.
    SDL_StopTextInput();
    Input::SetRumbleHandler([](float low, float high, float seconds) {
        // The pad is looked up at each call, so the handler outlives pads that come and go.
        if (!state->controller) return;
        // Scales 0 to 1 onto SDL's 16-bit range, so 0.5 becomes 32767. The duration goes from
        // seconds to milliseconds, with negative ones cut to 0.
        const auto strength = [](float value) { return Uint16(glm::clamp(value, 0.0f, 1.0f) * 65535.0f); };
        SDL_GameControllerRumble(state->controller, strength(low), strength(high),
                                 Uint32(std::max(seconds, 0.0f) * 1000));
    });
}

void SdlInput::Close() {
    ClosePad();
    Input::SetRumbleHandler(nullptr);
}

bool SdlInput::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The cast works because SDL scancodes and Key both follow the USB usage ids.
            Input::Post(KeyEvent{static_cast<Key>(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                                 event.key.repeat != 0});
            return true;
        case SDL_TEXTINPUT: Input::Post(TextEvent{event.text.text}); return true;
        case SDL_MOUSEMOTION:
            // Motion that SDL derived from a finger is swallowed, as the finger events report it
            // already. It still counts as handled.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::Post(MouseMoveEvent{FromTopLeft(float(event.motion.x), float(event.motion.y))});
            // The position is posted in any case, the relative motion only when it may turn the
            // view. Its y is negated because SDL's points down.
            if (IsLook(event.motion))
                Input::Post(MouseLookEvent{Vec2(float(event.motion.xrel), -float(event.motion.yrel))});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (const auto button = MouseButtonOf(event.button.button))
                Input::Post(MouseButtonEvent{*button, event.type == SDL_MOUSEBUTTONDOWN});
            return true;
        case SDL_MOUSEWHEEL:
            Input::Post(
                WheelEvent{event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f)});
            return true;
        case SDL_FINGERDOWN: PostTouch(event.tfinger, TouchPhase::Began); return true;
        case SDL_FINGERMOTION: PostTouch(event.tfinger, TouchPhase::Moved); return true;
        case SDL_FINGERUP: PostTouch(event.tfinger, TouchPhase::Ended); return true;
        case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = PadButtonOf(event.cbutton.button))
                Input::Post(PadButtonEvent{*button, event.type == SDL_CONTROLLERBUTTONDOWN});
            return true;
        case SDL_CONTROLLERAXISMOTION: PostPadAxis(event.caxis.axis, event.caxis.value); return true;
        case SDL_WINDOWEVENT:
            FollowFocus(event.window);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Post(FocusEvent{false});
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::Post(FocusEvent{true});
            // Other window events return false, so the caller can tell that they were not input.
            return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        default: return false;
    }
}

void SdlInput::Sync() {
    if (Input::IsTextEntry() != state->textEntry) {
        state->textEntry = Input::IsTextEntry();
        state->textEntry ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    if (Input::IsCursorCaptured() != state->captured) {
        state->captured = Input::IsCursorCaptured();
        // SDL stamps an event when it takes it from the system, so take in what is waiting before the tick is read.
        SDL_PumpEvents();
        SDL_SetRelativeMouseMode(state->captured ? SDL_TRUE : SDL_FALSE);
        // Read after the pump and the mode switch, so motion stamped up to this point fails IsLook
        // and does not jerk the view.
        state->lookAfter = SDL_GetTicks();
    }
}

}  // namespace rf
