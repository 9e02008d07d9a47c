#pragma once

#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/math/Curve.h"
#include "platform/tween/Ease.h"

namespace rf {

struct TweenState;

/// A handle to a running tween or sequence. It reads as inactive once the tween has ended or was killed, and every
/// setter on it then does nothing. Setters return the handle, so that a tween is configured in one expression:
///
///     Tweens::Fade(group, 1, 0.3f).SetEase(Ease::OutCubic).SetUnscaled().LinkTo(Owner());
class Tween {
public:
    Tween() = default;

    bool IsActive() const;

    /// The default is out-quad; a curve maps the share of time to the share of the way.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Curve curve);

    /// Waits before beginning. The start value is taken when the wait is over.
    Tween& SetDelay(float seconds);

    /// Runs on real time, also while the game's time scale is zero.
    Tween& SetUnscaled(bool unscaled = true);

    /// What Tweens::Kill finds it by. The tween dies, without completing, when its target is destroyed.
    Tween& SetTarget(const Object& target);

    /// Dies, without completing, when `owner` is destroyed; a sequence bound to a button ends with the button.
    Tween& LinkTo(const Object& owner);

    Tween& OnComplete(std::function<void()> action);

    /// After every step that moved the value.
    Tween& OnUpdate(std::function<void()> action);

    // Sequences. A tween added to one stops running by itself; the sequence drives it from then on.

    /// Starts after everything added so far.
    Tween& Append(const Tween& tween);

    /// Starts together with the last tween appended.
    Tween& Join(const Tween& tween);

    /// Starts at a fixed time from the sequence's beginning.
    Tween& Insert(float time, const Tween& tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> action);

    /// Ends at once: with `complete`, first landing on the end value and calling OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    /// Delay and length together; for a sequence, the end of its last part.
    float TotalDuration() const;

    explicit Tween(std::shared_ptr<TweenState> state) : _state(state) {}

private:
    std::shared_ptr<TweenState> Live() const;

    std::weak_ptr<TweenState> _state;
};

/// The tween library. Tweens advance once a frame, after the updates, by the frame's scaled or real time.
namespace Tweens {

/// Moves a value from what `get` reads when the tween begins to `end`, landing exactly on `end`. Give it a target
/// or an owner when the setter reaches an object: a tween bound to neither outlives whatever its setter points at.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

/// From `from` to `to`, for values that nothing else holds.
Tween Value(float from, float to, float duration, std::function<void(float)> set);

/// An empty sequence, to be filled with Append and Join.
Tween Sequence();

/// Calls `action` after `seconds`, as a tween that can be killed.
Tween DelayedCall(float seconds, std::function<void()> action);

/// Kills the tweens of this target and the sequences that hold one; returns how many were killed.
int Kill(const Object& target, bool complete = false);
bool IsTweening(const Object& target);

/// Tweens that have not ended.
int ActiveCount();

/// For the frame loop.
void Update();

}  // namespace Tweens

}  // namespace rf
