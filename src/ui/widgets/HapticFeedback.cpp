#include "ui/widgets/HapticFeedback.h"

#include "platform/input/Input.h"

namespace rf {
namespace {

// Every pattern ends by setting the motors to 0; the second is a limit for one that is cut short. A desktop has no
// vibrator.
Static<HapticOutput> output{HapticOutput{
    [] { return Input::PadConnected(); },
    [](float low, float high) { Input::Rumble(low, high, 1.0f); },
    [] {},
}};

}  // namespace

const Curve HapticFeedback::CurvePop{{{0.0f, 0.0f, 0.0f, 7.0f}, {0.12f, 0.8f, 0.0f, -5.0f}, {1.0f, 0.0f, -1.0f, 0.0f}}};
const Curve HapticFeedback::CurveHoldLow = Curve::Linear(0.0f, 0.0f, 1.0f, 0.3f);
const Curve HapticFeedback::CurveHoldHigh = Curve::Linear(0.0f, 0.0f, 1.0f, 0.45f);

HapticOutput& HapticFeedback::Output() {
    return output;
}

HapticFeedback::Pattern HapticFeedback::GetParams(HapticType type) {
    switch (type) {
        case HapticType::Select: return {0.0f, 0.12f, 0.035f};
        case HapticType::Light: return {0.0f, 0.25f, 0.048f};
        case HapticType::Medium: return {0.0f, 0.55f, 0.07f};
        case HapticType::Heavy: return {0.55f, 0.85f, 0.1f};
        case HapticType::Release: return {0.25f, 0.0f, 0.055f};
    }
    return {};
}

bool HapticFeedback::HasController() {
    return output->hasController && output->hasController();
}

void HapticFeedback::SetMotors(float low, float high) {
    if (output->setMotors) output->setMotors(low, high);
}

void HapticFeedback::Play(HapticType type) {
    const int index = static_cast<int>(type);
    if (!Enabled || index < 0 || index > 4) return;
    const Pattern pattern = GetParams(type);
    if (HasController()) {
        Stop();
        SetMotors(pattern.low, pattern.high);
        _activeTween = Tweens::DelayedCall(pattern.duration, [] {
                           SetMotors(0.0f, 0.0f);
                           _activeTween = Tween();
                       }).SetUnscaled();
        return;
    }
    // A phone's vibrator has one length of its own, too long for the light taps.
    if ((type == HapticType::Medium || type == HapticType::Heavy) && output->vibrate) output->vibrate();
}

void HapticFeedback::PlayAnimated(const Curve* lowCurve, const Curve* highCurve, float duration) {
    if (duration <= 0.0f || !Enabled || (!lowCurve && !highCurve)) return;
    // The curves would be lost on the vibrator, which knows no strength.
    if (!HasController()) return;
    Stop();
    // The curves are copied: a caller's curve may not outlive the haptic.
    const Curve low = lowCurve ? *lowCurve : Curve();
    const Curve high = highCurve ? *highCurve : Curve();
    _activeTween =
        Tweens::Value(0.0f, 1.0f, duration, [low, high](float t) { SetMotors(low.Evaluate(t), high.Evaluate(t)); })
            .SetEase(Ease::Linear)
            .SetUnscaled()
            .OnComplete([] {
                SetMotors(0.0f, 0.0f);
                _activeTween = Tween();
            });
}

void HapticFeedback::PlayAnimated(const Curve& curve, float duration, bool highFreq) {
    if (highFreq) {
        PlayAnimated(nullptr, &curve, duration);
    } else {
        PlayAnimated(&curve, nullptr, duration);
    }
}

void HapticFeedback::Stop() {
    _activeTween->Kill();
    _activeTween = Tween();
    if (HasController()) SetMotors(0.0f, 0.0f);
}

}  // namespace rf
