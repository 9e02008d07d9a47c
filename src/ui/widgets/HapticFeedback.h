#pragma once

#include <functional>
#include <optional>

#include "platform/core/Static.h"
#include "platform/math/Curve.h"
#include "platform/tween/Tween.h"

namespace rf {

enum class HapticType : int { Select = 0, Light = 1, Medium = 2, Heavy = 3, Release = 4 };

/// Where haptics end up: a pad's two motors, or the device's own vibrator when there is no pad. The platform has
/// neither a rumble nor a vibrator yet, so the motors and the vibrator do nothing unless someone plugs them in.
struct HapticOutput {
    std::function<bool()> hasController;
    std::function<void(float low, float high)> setMotors;
    std::function<void()> vibrate;
};

/// The haptics of the widgets and windows. Off from start-up, and nothing turns it on: while off, Play and
/// PlayAnimated return at once; Stop still runs.
class HapticFeedback {
public:
    static inline Static<bool> Enabled{false};

    /// The window-open pop: up to 0.8 in 0.12 s, then down to 0 at 1.
    static const Curve CurvePop;
    /// The two motors over a hold: straight lines to 0.3 and 0.45.
    static const Curve CurveHoldLow;
    static const Curve CurveHoldHigh;

    /// One pattern of the table; the motors stop by themselves after its duration.
    static void Play(HapticType type);

    /// Drives both motors from two curves over `duration` seconds of real time. A pad only.
    static void PlayAnimated(const Curve* lowCurve, const Curve* highCurve, float duration);

    /// One curve on one motor.
    static void PlayAnimated(const Curve& curve, float duration, bool highFreq);

    /// Ends whatever plays.
    static void Stop();

    /// What the haptics drive; tests and a future platform rumble replace it.
    static HapticOutput& Output();

private:
    struct Pattern {
        float low = 0.0f;
        float high = 0.0f;
        float duration = 0.0f;
    };

    /// All zero for a type outside the table.
    static Pattern GetParams(HapticType type);
    static bool HasController();
    static void SetMotors(float low, float high);

    static inline Static<Tween> _activeTween;
};

}  // namespace rf
