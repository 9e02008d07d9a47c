#include "app/RandomTrip.h"

#include "app/OnScreen.h"
#include "platform/canvas/ScrollView.h"
#include "platform/input/Input.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Apart from the fingers of the other activities.
constexpr int handFinger = 9;
/// Whether the hand presses: its finger on the glass, or the mouse's button.
bool handDown = false;
Vec2 handAt{0.0f};
/// Frames between two turns of the wheel or two flicks, for the view to settle.
constexpr int scrollPause = 6;
/// A flick of the finger on the wheel.
constexpr float wheelNotches = 3.0f;

/// One turn of the wheel over the view on a desktop; on a touch screen, a short flick of a finger across it.
class Scroller {
public:
    bool IsFlicking() const { return _flickFrom >= 0; }

    /// Nothing while the last turn or flick is too recent for the view to have settled.
    void Start(const ScrollView& view, float wheel, int frame) {
        if (frame < _next) return;
        _next = frame + scrollPause;
        const Vec2 centre = OnScreen::Centre(*view.Owner().Get<RectTransform>());
        if (!OnScreen::IsTouchScreen()) {
            Hand::MoveTo(centre);
            Input::Post(WheelEvent{wheel * wheelNotches});
            return;
        }
        // The finger drags the content the way it moves: down to show what lies above.
        _flickFrom = frame;
        _flickStart = centre;
        _flickStep = Vec2(0.0f, -wheel * 40.0f);
        Hand::Down(centre);
    }

    void Continue(int frame) {
        const int step = frame - _flickFrom;
        const Vec2 at = _flickStart + _flickStep * static_cast<float>(step);
        if (step < 4) return Hand::MoveTo(at);
        Hand::Up(at);
        _flickFrom = -1;
        _next = frame + scrollPause;
    }

private:
    int _next = 0;
    int _flickFrom = -1;
    Vec2 _flickStart{0.0f};
    Vec2 _flickStep{0.0f};
};

/// Scrolls the control into sight if a scroll view hides it; true once a player could press it.
bool Reach(const RectTransform& control, Scroller& scroller, int frame) {
    // A finger that flicks the list finishes the flick before it presses anything.
    if (scroller.IsFlicking()) {
        scroller.Continue(frame);
        return false;
    }
    if (OnScreen::CanPress(control)) return true;
    if (const ScrollView* const view = OnScreen::ScrolledAway(control)) {
        scroller.Start(*view, OnScreen::WheelTowards(*view, control), frame);
    }
    return false;
}

}  // namespace

Trip& Trip::Then(TripStep step, int patience) {
    _steps.push_back({std::move(step), patience});
    return *this;
}

Trip& Trip::Then(Trip&& other) {
    for (Planned& planned : other._steps) _steps.push_back(std::move(planned));
    other._steps.clear();
    return *this;
}

bool Trip::Step(int frame) {
    if (_steps.empty()) return false;
    Planned& current = _steps.front();
    const int own = frame - _stepStart;
    const StepState state = own > current.patience ? StepState::Failed : current.step(own);
    if (state == StepState::Going) return true;
    _steps.pop_front();
    _stepStart = frame + 1;

    if (state == StepState::Done) return !_steps.empty();
    Hand::LetGo();
    return false;
}

namespace Steps {

TripStep Wait(int frames) {
    return [frames](int frame) { return frame + 1 >= frames ? StepState::Done : StepState::Going; };
}

TripStep WaitUntil(std::function<bool()> ready) {
    return [ready = std::move(ready)](int) { return ready() ? StepState::Done : StepState::Going; };
}

TripStep Do(std::function<void()> action) {
    return [action = std::move(action)](int) {
        action();
        return StepState::Done;
    };
}

TripStep TapKey(Key key) {
    return [key](int frame) {
        if (frame == 0) Input::Post(KeyEvent{key, true});
        if (frame < 2) return StepState::Going;
        Input::Post(KeyEvent{key, false});
        return StepState::Done;
    };
}

TripStep Press(ControlFinder find) {
    return [find = std::move(find), scroller = Scroller(), pressedAt = -1, at = Vec2()](int frame) mutable {
        if (pressedAt >= 0) {
            // Once the hand is on its way it finishes the press, whatever the control does meanwhile.
            if (frame == pressedAt + 1) Hand::Down(at);
            if (frame < pressedAt + 3) return StepState::Going;
            Hand::Up(at);
            return StepState::Done;
        }
        const RectTransform* const control = find();
        if (!control || !Reach(*control, scroller, frame)) return StepState::Going;
        at = OnScreen::Centre(*control);
        Hand::MoveTo(at);
        pressedAt = frame;
        return StepState::Going;
    };
}

TripStep Slide(ControlFinder find, float from, float to) {
    constexpr int slideFrames = 8;
    return [find = std::move(find), from, to, scroller = Scroller(), startedAt = -1, start = Vec2(),
            end = Vec2()](int frame) mutable {
        if (startedAt < 0) {
            const RectTransform* const control = find();
            if (!control || !Reach(*control, scroller, frame)) return StepState::Going;
            const Rect rect = control->ScreenRect();
            const auto along = [&](float share) { return Vec2(rect.min.x + rect.Width() * share, rect.Center().y); };
            start = along(from);
            end = along(to);
            Hand::MoveTo(start);
            startedAt = frame;
            return StepState::Going;
        }
        const int step = frame - startedAt;
        if (step == 1) Hand::Down(start);
        if (step > 1 && step <= slideFrames + 1) {
            Hand::MoveTo(start + (end - start) * (static_cast<float>(step - 1) / slideFrames));
        }
        if (step <= slideFrames + 2) return StepState::Going;
        Hand::Up(end);
        return StepState::Done;
    };
}

}  // namespace Steps

namespace Hand {

void Down(const Vec2& at) {
    handDown = true;
    handAt = at;
    if (OnScreen::IsTouchScreen()) return Input::Post(TouchEvent{handFinger, TouchPhase::Began, at});
    Input::Post(MouseMoveEvent{at});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
}

void MoveTo(const Vec2& at) {
    // A finger that is not on the glass has nowhere to be.
    handAt = at;
    if (OnScreen::IsTouchScreen()) {
        if (handDown) Input::Post(TouchEvent{handFinger, TouchPhase::Moved, at});
        return;
    }
    Input::Post(MouseMoveEvent{at});
}

void Up(const Vec2& at) {
    handDown = false;
    if (OnScreen::IsTouchScreen()) return Input::Post(TouchEvent{handFinger, TouchPhase::Ended, at});
    Input::Post(MouseMoveEvent{at});
    Input::Post(MouseButtonEvent{MouseButton::Left, false});
}

// A share of the error each frame converges whatever the look's sensitivity, so it needs no knowledge of its scale.
void TurnTowards(const SceneObject& view, const Vec3& target) {
    const Vec3 to = target - view.Position();
    const Vec3 forward = view.Forward();
    const float yawError = DeltaAngle(std::atan2(forward.x, forward.z) * radToDeg, std::atan2(to.x, to.z) * radToDeg);
    const float flat = std::max(std::hypot(to.x, to.z), 0.01f);
    const float pitchError =
        std::atan2(to.y, flat) * radToDeg - std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * radToDeg;
    const Vec2 pixels = glm::clamp(Vec2(yawError, pitchError) * 1.5f, Vec2(-40.0f), Vec2(40.0f));
    Input::Post(MouseLookEvent{pixels});
}

void LetGo() {
    if (handDown) Up(handAt);
}

}  // namespace Hand

}  // namespace rf
