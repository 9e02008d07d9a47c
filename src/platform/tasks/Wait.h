#pragma once

#include "platform/tasks/Task.h"

namespace rf {

/// What a coroutine can wait for: `co_await Wait::Seconds(2)`.
class [[nodiscard]] Wait {
public:
    /// These four go on after the updates of a later frame, never of this one.
    static Wait NextFrame() { return Frames(1); }
    static Wait Frames(int count);
    static Wait Seconds(float scaledSeconds);
    static Wait RealSeconds(float seconds);

    /// Checks once a frame, and does not wait at all if the condition already holds.
    /// Name a lambda in a local before passing it (see Task).
    static Wait Until(std::function<bool()> condition);

    /// After the next step's simulation and contacts.
    static Wait PhysicsStep() { return {ResumePoint::PhysicsStep, nullptr}; }

    /// After this frame is drawn.
    static Wait EndOfFrame() { return {ResumePoint::EndOfFrame, nullptr}; }

    bool await_ready() const { return _isDue && _isDue(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        frame.promise().state->WaitAt(_point, std::move(_isDue));
    }
    void await_resume() const {}

private:
    Wait(ResumePoint point, std::function<bool()> isDue) : _point(point), _isDue(std::move(isDue)) {}

    ResumePoint _point;
    std::function<bool()> _isDue;
};

}  // namespace rf
