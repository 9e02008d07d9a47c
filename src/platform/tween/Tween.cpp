/*
 * Creates tweens, keeps them in one shared list and advances them on each Update. The factories
 * wrap typed getters and setters in closures on a TweenState, so the stepping code needs no value
 * type. A handle holds only a weak reference; the list or a sequence keeps the state alive. Ending
 * a tween only sets a flag, and the next Update sweeps it out of the list.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenState.h"

namespace rf {
namespace {

using StatePtr = std::shared_ptr<TweenState>;

/// The top-level tweens in order of creation. Ended ones are dropped after each update.
Static<std::vector<StatePtr>> running;

// Going to this time passes any ordinary delay and length in one step.
constexpr float endOfTime = std::numeric_limits<float>::max();

// The list must take its share of the state here: the handle keeps a weak one, so the tween would
// otherwise be gone as soon as the factory returned.
Tween Start(StatePtr state) {
    running->push_back(state);
    return Tween(std::move(state));
}

// The start value lives in shared storage because begin writes it and apply reads it later. The
// end is set directly by land rather than interpolated, which keeps rounding out of the final
// value.
template <class T>
Tween Between(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto state = std::make_shared<TweenState>();
    auto start = std::make_shared<T>();
    state->duration = duration;
    state->begin = [get = std::move(get), start] { *start = get(); };
    state->apply = [set, start, end](float share) { set(LerpUnclamped(*start, end, share)); };
    state->land = [set, end] { set(end); };
    return Start(std::move(state));
}

// Completing goes through Goto, so a tween that has not begun still reads its start, lands and
// runs its callbacks. A plain kill sets the flag alone and calls nothing.
void Finish(TweenState& state, bool complete) {
    if (complete && !state.ended) state.Goto(endOfTime);
    state.ended = true;
}

// A standard exception from a getter, setter or callback ends this tween only; the rest of the
// list still advances in the same frame.
void Guarded(TweenState& state, float time) {
    try {
        state.Goto(time);
    } catch (const std::exception& failure) {
        state.ended = true;
        Log::Error("[Tween] {}", failure.what());
    }
}

}  // namespace

// Null for an empty handle, a freed state and an ended one alike. The returned pointer also keeps
// the state alive while the caller works on it.
std::shared_ptr<TweenState> Tween::Live() const {
    StatePtr state = _state.lock();
    return state && !state->ended ? state : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (const StatePtr state = Live()) {
        state->ease = ease;
        // A curve takes precedence over the ease, so one set earlier must go or the new ease would
        // have no effect.
        state->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    if (const StatePtr state = Live()) state->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (const StatePtr state = Live()) state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (const StatePtr state = Live()) state->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (const StatePtr state = Live()) state->target = Ref<const Object>(target);
    return *this;
}

Tween& Tween::LinkTo(const Object& owner) {
    if (const StatePtr state = Live()) state->link = Ref<const Object>(owner);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (const StatePtr state = Live()) state->onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    if (const StatePtr state = Live()) state->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::Insert(float time, const Tween& tween) {
    const StatePtr sequence = Live();
    const StatePtr part = tween.Live();
    // Only a live sequence can take a part, and a part can have only one sequence. Anything else
    // leaves both unchanged.
    if (!sequence || !sequence->isSequence || !part || part == sequence || part->nested) return *this;
    part->nested = true;
    // The part may already have run by itself. Its clock restarts, and clearing begun makes it
    // read its start value again when the sequence reaches it.
    part->time = 0.0f;
    part->begun = false;
    sequence->parts.push_back({std::max(time, 0.0f), part});
    // Insert moves the anchor for Join too, not only Append.
    sequence->lastStart = std::max(time, 0.0f);
    return *this;
}

// The start is the sequence's length before the new part is added, with the delays of its parts
// counted: after parts that end at 1 and 1.5 seconds, the next begins at 1.5.
Tween& Tween::Append(const Tween& tween) {
    const StatePtr sequence = Live();
    return sequence && sequence->isSequence ? Insert(sequence->Length(), tween) : *this;
}

// After appending parts of 1 and then 2 seconds, a joined tween starts at 1, beside the second.
Tween& Tween::Join(const Tween& tween) {
    const StatePtr sequence = Live();
    return sequence && sequence->isSequence ? Insert(sequence->lastStart, tween) : *this;
}

// The pause is a tween whose setter does nothing, so it lengthens the sequence like any other
// part, and a following Join starts together with the pause.
Tween& Tween::AppendInterval(float seconds) {
    return Append(Tweens::Value(0.0f, 0.0f, std::max(seconds, 0.0f), [](float) {}));
}

Tween& Tween::AppendCallback(std::function<void()> action) {
    // With zero length, it completes on the first step that reaches its start.
    return Append(Tweens::Value(0.0f, 0.0f, 0.0f, [](float) {}).OnComplete(std::move(action)));
}

void Tween::Kill(bool complete) {
    if (const StatePtr state = Live()) Finish(*state, complete);
}

float Tween::TotalDuration() const {
    // Locks the reference directly instead of using Live, so an ended tween still reports its
    // duration until its state is freed; after that the result is 0.
    const StatePtr state = _state.lock();
    return state ? state->Total() : 0.0f;
}

namespace Tweens {

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Between<float>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Between<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Between<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Between<Color>(std::move(get), std::move(set), end, duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> set) {
    return To([from] { return from; }, std::move(set), to, duration);
}

Tween Sequence() {
    auto state = std::make_shared<TweenState>();
    state->isSequence = true;
    return Start(std::move(state));
}

Tween DelayedCall(float seconds, std::function<void()> action) {
    // The tween itself has no length, so the delay carries the whole wait.
    return Value(0.0f, 0.0f, 0.0f, [](float) {}).SetDelay(seconds).OnComplete(std::move(action));
}

int Kill(const Object& target, bool complete) {
    int killed = 0;
    // Copied: completing one may start or kill others.
    for (const StatePtr& state : std::vector<StatePtr>(*running)) {
        // Ended is tested inside the loop because completing an earlier tween may have ended this
        // one. Parts are skipped since their sequence is killed as a whole, and counts once.
        if (state->ended || state->nested || !state->Holds(target.Id())) continue;
        Finish(*state, complete);
        ++killed;
    }
    return killed;
}

bool IsTweening(const Object& target) {
    return std::ranges::any_of(
        *running, [&](const StatePtr& state) { return !state->ended && !state->nested && state->Holds(target.Id()); });
}

int ActiveCount() {
    return static_cast<int>(
        std::ranges::count_if(*running, [](const StatePtr& state) { return !state->ended && !state->nested; }));
}

void Update() {
    const float scaled = Time::Delta();
    const float unscaled = Time::UnscaledDelta();
    // Tweens made by a callback during this update wait for the next frame.
    const size_t count = running->size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index and copied: a callback may add to the list and move its storage, and the
        // copy keeps this state alive through its step.
        const StatePtr state = (*running)[i];
        if (state->ended || state->nested) continue;
        // Tested before the step, so that a setter is not called for an object already destroyed.
        if (state->IsOrphaned()) {
            state->ended = true;
            continue;
        }
        Guarded(*state, state->time + (state->unscaled ? unscaled : scaled));
    }
    // Sweeping after the loop keeps its indices valid. A nested tween loses only the list's share
    // here; its sequence still holds it.
    std::erase_if(*running, [](const StatePtr& state) { return state->ended || state->nested; });
}

}  // namespace Tweens

}  // namespace rf
