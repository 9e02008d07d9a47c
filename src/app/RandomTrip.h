#pragma once

#include <deque>
#include <functional>

#include "app/RandomActivity.h"
#include "platform/math/Random.h"

namespace rf {

class RectTransform;
class SceneObject;

/// How a step of a trip stands after a frame.
enum class StepState { Going, Done, Failed };

/// One step of a trip: called once a frame, with its own frame count from 0, while it is going.
using TripStep = std::function<StepState(int frame)>;

/// Finds the control that a step presses, as the screen shows it now; null while there is none.
using ControlFinder = std::function<RectTransform*()>;

/// An activity that looks before each move, as a player does: steps one after another, each tried every frame until
/// it is done. A step that fails or takes too long ends the trip, as a player gives up on what will not come; the
/// hand is lifted then, so that nothing stays pressed.
class Trip final : public Activity {
public:
    static constexpr int defaultPatience = 240;

    Trip& Then(TripStep step, int patience = defaultPatience);
    /// The other trip's steps after these.
    Trip& Then(Trip&& other);

    bool Step(int frame) override;

private:
    struct Planned {
        TripStep step;
        int patience;
    };

    std::deque<Planned> _steps;
    int _stepStart = 0;
};

/// The steps that trips are made of.
namespace Steps {

TripStep Wait(int frames);
TripStep WaitUntil(std::function<bool()> ready);
TripStep Do(std::function<void()> action);
/// Down, and up two frames later, which every reader of the key sees as one press.
TripStep TapKey(Key key);

/// Waits for the control, scrolls it into sight when a scroll view hides it, and clicks or taps its centre.
TripStep Press(ControlFinder find);

/// Presses the control at `from` of its width, slides to `to`, and lets go: how a slider is dragged.
TripStep Slide(ControlFinder find, float from, float to);

}  // namespace Steps

/// Where a trip's hand is: the cursor on a desktop, a finger on a touch screen.
namespace Hand {

void Down(const Vec2& at);
void MoveTo(const Vec2& at);
void Up(const Vec2& at);
/// Lifts the hand if it still presses.
void LetGo();

/// Turns the view a step towards the target by mouse motion alone, as a hand on the mouse would.
void TurnTowards(const SceneObject& view, const Vec3& target);

}  // namespace Hand

}  // namespace rf
