/*
 * Turns a share of time into a share of the way. Evaluate settles both ends itself and passes only
 * times strictly between 0 and 1 to Shape, which picks the formula. The power, back and
 * exponential in-out eases join half-size copies of their in and out curves at t = 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Scalar.h"

namespace rf {
namespace {

constexpr float backOvershoot = 1.70158f;

float InPower(float t, int power) {
    float result = 1.0f;
    for (int i = 0; i < power; ++i) result *= t;
    return result;
}

float OutPower(float t, int power) {
    // An even power of the negative t - 1 comes out positive and must be subtracted. At t = 0.5,
    // power 2 gives 1 - 0.25 = 0.75, and power 3 gives 1 - 0.125 = 0.875.
    const float sign = power % 2 == 0 ? -1.0f : 1.0f;
    return 1.0f + sign * InPower(t - 1.0f, power);
}

float InOutPower(float t, int power) {
    return t < 0.5f ? 0.5f * InPower(2.0f * t, power) : 0.5f + 0.5f * OutPower(2.0f * t - 1.0f, power);
}

float InBack(float t) {
    // Negative until t reaches about 0.63, which is the pull backwards: t = 0.5 gives about
    // -0.088.
    return t * t * ((backOvershoot + 1.0f) * t - backOvershoot);
}

float OutBack(float t) {
    return 1.0f - InBack(1.0f - t);
}

float InOutBack(float t) {
    return t < 0.5f ? 0.5f * InBack(2.0f * t) : 0.5f + 0.5f * OutBack(2.0f * t - 1.0f);
}

float InExpo(float t) {
    // The power alone would give about 0.001 at t = 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float InOutExpo(float t) {
    return t < 0.5f ? 0.5f * InExpo(2.0f * t) : 0.5f + 0.5f * OutExpo(2.0f * t - 1.0f);
}

float Shape(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::OutSine: return std::sin(t * pi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * pi));
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutExpo(t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutBack(t);
        case Ease::InOutBack: return InOutBack(t);
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Shape(ease, t);
}

}  // namespace rf
