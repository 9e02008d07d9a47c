/*
 * Turns queued device events into input state for each frame. Post only queues; BeginFrame first
 * clears what lasts a single frame, then visits each queued event with the Devices overload for
 * its type. Those overloads update the buttons, axes and touches, which the query functions read.
 * Mouse and fingers also feed one shared list of pointer events, so a reader of that list can
 * treat them alike.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <array>
#include <bitset>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

// The held bits last from press to release, while the down and up bits mark changes and last until
// BeginFrame. A tap within one frame sets both down and up and leaves held clear; in the next
// frame all three are clear.
template <class Button, size_t Count>
class Buttons {
public:
    bool Down(Button button) const { return Test(_down, button); }
    /// A press released within its frame is still held for that frame, or a slow frame would lose every quick tap.
    bool Held(Button button) const { return Test(_held, button) || Test(_down, button); }
    bool Up(Button button) const { return Test(_up, button); }

    /// Returns whether that changed anything.
    bool Set(Button button, bool down) {
        const auto index = static_cast<size_t>(button);
        // Codes outside the set are ignored, and a second press without a release between is no
        // new press.
        if (index >= Count || _held[index] == down) return false;
        _held[index] = down;
        (down ? _down : _up).set(index);
        return true;
    }

    // Everything held gets an up mark. The marks are merged in, so that releases already seen in
    // this frame are kept.
    void ReleaseAll() { _up |= std::exchange(_held, {}); }
    void BeginFrame() { _down = _up = {}; }

private:
    static bool Test(const std::bitset<Count>& bits, Button button) {
        return static_cast<size_t>(button) < Count && bits[static_cast<size_t>(button)];
    }

    std::bitset<Count> _down, _held, _up;
};

// A lifted touch stays in the list until the next BeginFrame, so that readers get to see its last
// phase.
bool IsLifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
}

struct Devices {
    std::vector<InputEvent> posted;
    Buttons<Key, keyCount> keys;
    Buttons<MouseButton, 3> mouse;
    Buttons<PadButton, 16> pad;
    std::array<float, 6> padAxes{};
    Vec2 mousePosition;
    Vec2 mouseMotion;
    float wheel = 0.0f;
    std::vector<Touch> touches;
    std::vector<TouchEvent> pointerEvents;
    std::vector<std::variant<Key, std::string>> typing;
    bool padConnected = false;
    bool textEntry = false;
    bool cursorCaptured = false;

    void BeginFrame() {
        keys.BeginFrame();
        mouse.BeginFrame();
        pad.BeginFrame();
        mouseMotion = {};
        wheel = 0.0f;
        pointerEvents.clear();
        typing.clear();
        // Must come before the loop below, which would turn a lifted touch back into a stationary
        // one that nothing ends.
        std::erase_if(touches, IsLifted);
        // Only id and position carry over, so the motion summed in delta starts afresh.
        for (Touch& touch : touches) touch = {touch.id, TouchPhase::Stationary, touch.position};
    }

    void operator()(const KeyEvent& event) {
        // Repeats are included, so a key held in a text field keeps acting. This list is filled
        // whether or not text entry is active.
        if (event.down) typing.emplace_back(event.key);
        // A repeat is never a press. A key that went down into a text field stays the field's while it is held, also
        // after the field lets go of the keyboard: the Escape that closes the console would otherwise open the pause
        // menu as soon as it repeats.
        if (!textEntry && !event.repeat) keys.Set(event.key, event.down);
    }

    void operator()(const MouseButtonEvent& event) {
        const TouchEvent asPointer{Input::mousePointerId, event.down ? TouchPhase::Began : TouchPhase::Ended,
                                   mousePosition};
        const bool isLeft = event.button == MouseButton::Left;
        // On a touch device the left button plays a finger and the other buttons do nothing.
        // Elsewhere a left click becomes a pointer event only if it changed the button's state.
        // With the cursor captured, a press is held back but a release still passes, so a pointer
        // pressed before the capture does not stay down.
        if (Application::Device().isTouchDevice) {
            if (isLeft) (*this)(asPointer);
        } else if (mouse.Set(event.button, event.down) && isLeft && !(cursorCaptured && event.down)) {
            pointerEvents.push_back(asPointer);
        }
    }

    void operator()(const MouseMoveEvent& event) {
        mousePosition = event.position;
        const TouchEvent asPointer{Input::mousePointerId, TouchPhase::Moved, mousePosition};
        // As a finger, the mouse moves only while its button is down: without a live touch of its
        // id the overload below drops the event.
        if (Application::Device().isTouchDevice) {
            (*this)(asPointer);
        } else if (!cursorCaptured) {
            pointerEvents.push_back(asPointer);
        }
    }

    void operator()(const TouchEvent& event) {
        // Lifted touches don't match, so an id that ends and begins again within one frame gets a
        // second entry.
        const auto touch =
            std::ranges::find_if(touches, [&](const Touch& t) { return t.id == event.id && !IsLifted(t); });
        const bool begins = event.phase == TouchPhase::Began;
        // A touch must begin exactly once before it can move or end. A second beginning, or a move
        // of an unknown finger, is dropped before it reaches the pointer events.
        if (begins != (touch == touches.end())) return;
        pointerEvents.push_back(event);
        if (begins) return touches.push_back({event.id, event.phase, event.position});
        // The exchange stores the new position and yields the old one, so moves add up: from x =
        // 10 to 14 and then 17 gives 4 + 3 = 7.
        touch->delta += event.position - std::exchange(touch->position, event.position);
        // A touch that begins and moves in the same frame still reads as Began, or readers that
        // look once a frame would miss its start. An end or a cancel does replace Began.
        if (event.phase != TouchPhase::Moved || touch->phase != TouchPhase::Began) touch->phase = event.phase;
    }

    void operator()(const MouseLookEvent& event) { mouseMotion += event.motion; }
    void operator()(const WheelEvent& event) { wheel += event.notches; }
    void operator()(const TextEvent& event) { typing.emplace_back(event.text); }
    void operator()(const PadButtonEvent& event) { pad.Set(event.button, event.down); }
    // An axis keeps its value until the next event, as BeginFrame leaves it alone. An axis out of
    // range throws.
    void operator()(const PadAxisEvent& event) { padAxes.at(static_cast<size_t>(event.axis)) = event.value; }

    void operator()(const PadConnectionEvent& event) {
        padConnected = event.connected;
        // Done on both connecting and disconnecting, so no button or stick position is left over
        // from a pad that has gone.
        ReleasePad();
    }

    void operator()(const FocusEvent& event) {
        // Without focus the release of a key may never be reported, and the key would stay held.
        // This comes before the listeners are told, so they already find everything released.
        if (!event.focused) ReleaseAll();
        Log::Guarded("Input", [&] { Application::OnFocusChanged->Raise(event.focused); });
    }

    void ReleasePad() {
        pad.ReleaseAll();
        padAxes = {};
    }

    void ReleaseAll() {
        // Away from touch devices the mouse has no entry among the touches, so its pointer is
        // cancelled here. On a touch device this button is never set and the loop below covers the
        // pointer.
        if (mouse.Held(MouseButton::Left))
            pointerEvents.push_back({Input::mousePointerId, TouchPhase::Cancelled, mousePosition});
        // Cancelling changes a touch in place and adds none, so the list does not grow under this
        // loop.
        for (const Touch& touch : touches) (*this)(TouchEvent{touch.id, TouchPhase::Cancelled, touch.position});
        keys.ReleaseAll();
        mouse.ReleaseAll();
        ReleasePad();
    }
};

Static<Devices> devices;
Static<std::function<void(float, float, float)>> rumble;
Static<Int2> screenSize({1280, 720});

float KeyAxis(Key negative, Key otherNegative, Key positive, Key otherPositive) {
    const auto either = [](Key a, Key b) { return Input::KeyHeld(a) || Input::KeyHeld(b) ? 1.0f : 0.0f; };
    // Opposite keys cancel out: A with D gives 0. Two keys for the same direction still give 1.
    return either(positive, otherPositive) - either(negative, otherNegative);
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // Copied into a string because SDL needs a terminating null, which a view need not have.
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    // The cast relies on the values of Key being SDL scancodes.
    return code == SDL_SCANCODE_UNKNOWN ? std::nullopt : std::optional(static_cast<Key>(code));
}

Int2 Screen::Size() {
    return screenSize;
}
void Screen::SetSize(const Int2& size) {
    // At least 1 each way, so that a size of 0 by 0 can't lead to a division by zero.
    screenSize = glm::max(size, Int2(1));
}

namespace Input {

void Post(InputEvent event) {
    devices->posted.push_back(std::move(event));
}

void BeginFrame() {
    // Last frame's marks have to go before the new events are applied, or the new presses would be
    // wiped as well.
    devices->BeginFrame();
    // The queue is taken out first. An event posted by a listener during this loop waits for the
    // next frame and does not disturb the iteration.
    for (const InputEvent& event : std::exchange(devices->posted, {})) std::visit(*devices, event);
}

bool KeyDown(Key key) {
    return devices->keys.Down(key);
}
bool KeyHeld(Key key) {
    return devices->keys.Held(key);
}
bool KeyUp(Key key) {
    return devices->keys.Up(key);
}
bool MouseDown(MouseButton button) {
    return devices->mouse.Down(button);
}
bool MouseHeld(MouseButton button) {
    return devices->mouse.Held(button);
}
bool MouseUp(MouseButton button) {
    return devices->mouse.Up(button);
}
Vec2 MousePosition() {
    return devices->mousePosition;
}
Vec2 MouseMotion() {
    return devices->mouseMotion;
}
float Wheel() {
    return devices->wheel;
}
std::span<const Touch> Touches() {
    // The span looks into the live list, which BeginFrame edits, so it should not be kept across
    // frames. The same goes for PointerEvents and Typing.
    return devices->touches;
}
std::span<const TouchEvent> PointerEvents() {
    return devices->pointerEvents;
}
bool PadConnected() {
    return devices->padConnected;
}
bool PadDown(PadButton button) {
    return devices->pad.Down(button);
}
bool PadHeld(PadButton button) {
    return devices->pad.Held(button);
}
float PadValue(PadAxis axis) {
    return devices->padAxes.at(static_cast<size_t>(axis));
}
void Rumble(float lowFrequency, float highFrequency, float seconds) {
    // Does nothing until a handler is set and a pad is connected.
    if (*rumble && devices->padConnected) (*rumble)(lowFrequency, highFrequency, seconds);
}
void SetRumbleHandler(std::function<void(float, float, float)> handler) {
    rumble = std::move(handler);
}
bool IsTextEntry() {
    return devices->textEntry;
}
std::span<const std::variant<Key, std::string>> Typing() {
    return devices->typing;
}
void SetCursorCaptured(bool captured) {
    devices->cursorCaptured = captured;
}
bool IsCursorCaptured() {
    return devices->cursorCaptured;
}

void SetTextEntry(bool active) {
    devices->textEntry = active;
    // Key events stop reaching this set during text entry, so a key held at the start would seem
    // held throughout. Replacing the set, unlike ReleaseAll, reports no key as released.
    if (active) devices->keys = {};
}

float Axis(std::string_view name) {
    if (name == "Horizontal") return KeyAxis(Key::A, Key::Left, Key::D, Key::Right);
    if (name == "Vertical") return KeyAxis(Key::S, Key::Down, Key::W, Key::Up);
    // Motion is scaled by a tenth: 30 units within a frame give 3. Unlike the key axes, this is
    // not limited to [-1, 1].
    if (name == "Mouse X") return 0.1f * MouseMotion().x;
    if (name == "Mouse Y") return 0.1f * MouseMotion().y;
    if (name == "Mouse ScrollWheel") return 0.1f * Wheel();
    throw std::invalid_argument("There is no input axis named '" + std::string(name) + "'.");
}

}  // namespace Input
}  // namespace rf
