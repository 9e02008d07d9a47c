#pragma once

#include <functional>
#include <span>

#include "platform/input/InputEvent.h"

namespace rf {

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;  ///< Since the last frame.
};

/// The state of the devices in this frame. "Down" and "Up" mean in this frame, and hold for every reader. What went
/// down in this frame is held for the whole of it, also when it went up again: so a tap shorter than a frame reaches
/// every reader of the frame, its physics steps too.
namespace Input {

/// The id of the mouse among the pointers, and of the finger that it stands in for on a touch device.
inline constexpr int mousePointerId = -1;

/// Takes effect when the next frame begins. Losing focus releases everything that is held.
void Post(InputEvent event);

bool KeyDown(Key key);
bool KeyHeld(Key key);
bool KeyUp(Key key);

/// On a touch device these stay false: the left button is a finger there.
bool MouseDown(MouseButton button);
bool MouseHeld(MouseButton button);
bool MouseUp(MouseButton button);

Vec2 MousePosition();
Vec2 MouseMotion();
float Wheel();

/// "Horizontal" and "Vertical" (WASD or the arrows, unsmoothed), "Mouse X" and "Mouse Y" (a tenth for each pixel),
/// and "Mouse ScrollWheel" (a tenth for each notch).
float Axis(std::string_view name);

/// The fingers that are down or were lifted in this frame.
std::span<const Touch> Touches();

/// This frame's presses, moves and releases of the fingers and of the free mouse, in order, for the canvas.
/// The mouse also moves while it is not pressed.
std::span<const TouchEvent> PointerEvents();

bool PadConnected();
bool PadDown(PadButton button);
bool PadHeld(PadButton button);
float PadValue(PadAxis axis);

/// Shakes the pad, each motor from 0 to 1, for some seconds. Nothing happens without one.
void Rumble(float lowFrequency, float highFrequency, float seconds);

/// For the window: what Rumble calls.
void SetRumbleHandler(std::function<void(float, float, float)> handler);

/// While a text field has the keyboard, the key queries and key axes above report nothing.
void SetTextEntry(bool active);
bool IsTextEntry();

/// This frame's key presses (with repeats) and typed text, in order, whether or not text entry is on.
std::span<const std::variant<Key, std::string>> Typing();

/// A captured cursor is hidden and stays in the window, and the mouse is then no pointer.
void SetCursorCaptured(bool captured);
bool IsCursorCaptured();

/// For the frame loop.
void BeginFrame();

}  // namespace Input

/// The size of the picture, in pixels.
namespace Screen {

Int2 Size();
void SetSize(const Int2& size);

}  // namespace Screen

}  // namespace rf
