#pragma once

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rf {

inline constexpr int toneRate = 48000;

/// A steady sine, so that any stretch of the mix has the same level.
inline AudioClipPtr Tone(float seconds = 1.0f, float frequency = 500.0f, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(seconds * toneRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(i) /
                                          static_cast<float>(toneRate));
    }
    return AudioClip::FromSamples("tone", samples, 1, toneRate);
}

/// The root-mean-square level of one channel (0 left, 1 right) of an interleaved stereo mix.
inline float Level(std::span<const float> mix, int channel) {
    double sum = 0.0;
    for (size_t i = static_cast<size_t>(channel); i < mix.size(); i += 2) sum += mix[i] * mix[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size() / 2)));
}

}  // namespace rf
