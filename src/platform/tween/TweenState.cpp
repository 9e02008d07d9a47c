/*
 * Moves one tween or sequence to a point in time. Goto takes off the delay and runs begin once,
 * then Advance sets the value or drives the parts, and calls the callbacks. Sequences recurse,
 * each part receiving the time since its own start.
 */
#include "platform/tween/TweenState.h"

#include <algorithm>

#include "platform/tween/Ease.h"

namespace rf {

float TweenState::Length() const {
    if (!isSequence) return std::max(duration, 0.0f);
    float end = 0.0f;
    // A part at 1 with a delay of 0.5 and a duration of 2 ends at 3.5.
    for (const Part& part : parts) end = std::max(end, part.at + part.tween->Total());
    return end;
}

bool TweenState::Holds(uint64_t targetId) const {
    if (target && target->Id() == targetId) return true;
    return std::ranges::any_of(parts, [targetId](const Part& part) { return part.tween->Holds(targetId); });
}

bool TweenState::IsOrphaned() const {
    if ((target && target->Expired()) || (link && link->Expired())) return true;
    return std::ranges::any_of(parts, [](const Part& part) { return part.tween->IsOrphaned(); });
}

float TweenState::Shaped(float share) const {
    if (curve) return curve->Evaluate(share);
    return Evaluate(ease, share);
}

void TweenState::Goto(float newTime) {
    if (ended) return;
    time = newTime;
    if (time < delay) return;
    const float local = time - delay;
    if (!begun) {
        begun = true;
        if (begin) begin();
    }
    Advance(local);
}

void TweenState::Advance(float local) {
    const float length = Length();
    const bool done = local >= length;
    if (isSequence) {
        // Copied, since a part's callback may append to this sequence.
        const std::vector<Part> current = parts;
        for (const Part& part : current) {
            // Finished parts ignore the call. The check on ended stops the remaining parts once a
            // callback kills this sequence.
            if (local >= part.at && !ended) part.tween->Goto(local - part.at);
        }
    } else if (done) {
        if (land) land();
    } else if (apply) {
        // The length is above zero here, since local is at least 0 and below it; zero-length
        // tweens took the landing branch.
        apply(Shaped(local / length));
    }
    // A callback of this step may have killed the tween.
    if (ended) return;
    if (onUpdate) onUpdate();
    if (!done || ended) return;
    // Set before the callback, so that the handle already reads as inactive inside it and a Kill
    // from there does nothing.
    ended = true;
    if (onComplete) onComplete();
}

}  // namespace rf
