#pragma once

#include <string>
#include <variant>

#include "platform/input/Keys.h"
#include "platform/math/Vector.h"

// What the window, a script or a test posts. Positions are in pixels from the bottom left, motions have y up.
namespace rf {

struct KeyEvent {
    Key key;
    bool down;
    bool repeat = false;  ///< The system repeating a key that is held, not a new press.
};

struct MouseButtonEvent {
    MouseButton button;
    bool down;
};

/// Where the cursor is.
struct MouseMoveEvent {
    Vec2 position;
};

/// How far the mouse moved, also while the cursor is captured.
struct MouseLookEvent {
    Vec2 motion;
};

struct WheelEvent {
    float notches;  ///< Positive away from the user.
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct TouchEvent {
    int id;
    TouchPhase phase;
    Vec2 position;
};

struct TextEvent {
    std::string text;  ///< UTF-8.
};

struct PadConnectionEvent {
    bool connected;
};

struct PadButtonEvent {
    PadButton button;
    bool down;
};

struct PadAxisEvent {
    PadAxis axis;
    float value;
};

struct FocusEvent {
    bool focused;
};

using InputEvent = std::variant<KeyEvent, MouseButtonEvent, MouseMoveEvent, MouseLookEvent, WheelEvent, TouchEvent,
                                TextEvent, PadConnectionEvent, PadButtonEvent, PadAxisEvent, FocusEvent>;

}  // namespace rf
