/*
 * Lays out input ahead of time as callbacks keyed by frame, then plays them back. Each builder
 * ends in Call, which fills the map that Step reads. Step looks up one exact frame, so its caller
 * has to pass the frames one by one: input due in a skipped frame is never posted.
 */
#include "app/RandomActivity.h"

#include "platform/input/Input.h"

namespace rf {

Timeline& Timeline::Post(int frame, InputEvent event) {
    return Call(frame, [event = std::move(event)] { Input::Post(event); });
}

Timeline& Timeline::Call(int frame, std::function<void()> action) {
    _due.emplace(frame, std::move(action));
    return *this;
}

// Even with `frames` at 0 or below, the release comes one frame after the press.
Timeline& Timeline::Hold(Key key, int from, int frames) {
    return Post(from, KeyEvent{key, true}).Post(from + std::max(frames, 1), KeyEvent{key, false});
}

Timeline& Timeline::Hold(MouseButton button, int from, int frames) {
    return Post(from, MouseButtonEvent{button, true}).Post(from + std::max(frames, 1), MouseButtonEvent{button, false});
}

Timeline& Timeline::Look(Vec2 pixels, int from, int frames) {
    frames = std::max(frames, 1);
    for (int frame = 0; frame < frames; ++frame)
        Post(from + frame, MouseLookEvent{pixels / static_cast<float>(frames)});
    return *this;
}

Timeline& Timeline::Swipe(int finger, Vec2 start, Vec2 end, int from, int frames) {
    frames = std::max(frames, 1);
    Post(from, TouchEvent{finger, TouchPhase::Began, start});
    for (int frame = 1; frame <= frames; ++frame) {
        const Vec2 at = start + (end - start) * (static_cast<float>(frame) / static_cast<float>(frames));
        Post(from + frame, TouchEvent{finger, TouchPhase::Moved, at});
    }
    // The lift has a frame of its own: a swipe of 10 frames from 0 moves in 1 to 10 and lifts in
    // 11.
    return Post(from + frames + 1, TouchEvent{finger, TouchPhase::Ended, end});
}

Timeline& Timeline::Click(Vec2 position, int at) {
    Post(at, MouseMoveEvent{position});
    return Post(at + 1, MouseButtonEvent{MouseButton::Left, true})
        .Post(at + 2, MouseButtonEvent{MouseButton::Left, false});
}

Timeline& Timeline::TypeLine(std::string line, int from) {
    Tap(Key::Backquote, from);
    Post(from + 3, TextEvent{std::move(line)});
    return Tap(Key::Return, from + 4);
}

bool Timeline::Step(int frame) {
    // Actions of the same frame run in the order they were added.
    for (auto [action, end] = _due.equal_range(frame); action != end; ++action) action->second();
    return frame + 1 < Length();
}

}  // namespace rf
