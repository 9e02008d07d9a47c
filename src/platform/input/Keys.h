#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rf {

/// Keys by their place on the keyboard. The values are USB usage ids, so a key without a name here still has a value.
// clang-format off
enum class Key : uint16_t {
    None = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Return = 40, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    Semicolon = 51, Apostrophe, Backquote, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert = 73, Home, PageUp, Delete, End, PageDown, Right, Left, Down, Up,
    KeypadEnter = 88,
    LeftControl = 224, LeftShift, LeftAlt, LeftSuper, RightControl, RightShift, RightAlt,
};
// clang-format on
inline constexpr size_t keyCount = 512;

/// By SDL's names: "W", "Space", "Left Shift".
std::optional<Key> KeyFromName(std::string_view name);

enum class MouseButton : uint8_t { Left, Right, Middle };

// clang-format off
enum class PadButton : uint8_t {
    South, East, West, North, Select, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    Up, Down, Left, Right,
};
// clang-format on

/// Sticks run from -1 to 1 with y up, triggers from 0 to 1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

}  // namespace rf
