#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/tween/Ease.h"

namespace rf {

/// One tween or sequence. The library's list owns the top-level ones; a sequence owns its parts.
struct TweenState {
    struct Part {
        float at = 0.0f;
        std::shared_ptr<TweenState> tween;
    };

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    bool unscaled = false;

    std::function<void()> begin;       ///< Takes the start value.
    std::function<void(float)> apply;  ///< Sets the value at an eased share of the way.
    std::function<void()> land;        ///< Sets the end value exactly.
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    std::optional<Ref<const Object>> target;
    std::optional<Ref<const Object>> link;

    std::vector<Part> parts;  ///< Only in a sequence.
    float lastStart = 0.0f;   ///< Where the part appended last began, for Join.
    bool isSequence = false;

    float time = 0.0f;  ///< Since creation, delay included.
    bool begun = false;
    bool ended = false;
    bool nested = false;

    float Length() const;
    float Total() const { return delay + Length(); }
    bool Holds(uint64_t targetId) const;

    /// A target or an owner of this or of one of its parts is gone.
    bool IsOrphaned() const;

    /// Moves to a time since creation; calls OnComplete when it reaches the end.
    void Goto(float newTime);

private:
    float Shaped(float share) const;
    void Advance(float local);
};

}  // namespace rf
