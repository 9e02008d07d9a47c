/*
 * Adds layers to a sample buffer that the caller has already sized; no layer lengthens it, and
 * what runs past its end is cut. A layer turns its Shape into a sample range with Span, then walks
 * it with time counted from the layer's start, multiplying a sine or band-passed noise by
 * Envelope. Normalize and MakeLoop work on the finished buffer, so they come after the layers.
 */
#include "bake/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rf::synth {
namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float dt = 1.0f / sampleRate;

/// A second-order band-pass, in the usual cookbook form; its state lives in the object.
class BandPass {
public:
    BandPass(float low, float high) { Tune(std::sqrt(low * high), std::max(high - low, 1.0f)); }

    // Replaces the coefficients but keeps the past samples, so AddWhoosh can retune at every
    // sample without restarting the filter. The clamp holds w below pi, which keeps alpha positive
    // and the filter stable.
    void Tune(float centre, float width) {
        const float w = twoPi * std::clamp(centre, 20.0f, 0.45f * sampleRate) * dt;
        const float q = std::max(centre / width, 0.1f);
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        _b0 = alpha / a0;
        _a1 = -2.0f * std::cos(w) / a0;
        _a2 = (1.0f - alpha) / a0;
    }

    float operator()(float x) {
        const float y = _b0 * x - _b0 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    float _b0 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// Where the layer begins and how far its envelope reaches, in samples, within the signal.
std::pair<size_t, size_t> Span(const Signal& signal, const Shape& shape) {
    const auto first = static_cast<size_t>(std::max(shape.start, 0.0f) * sampleRate);
    const auto length = static_cast<size_t>((shape.attack + shape.decay) * sampleRate);
    return {std::min(first, signal.size()), std::min(first + length, signal.size())};
}

float White(Random& random) {
    return random.Range(-1.0f, 1.0f);
}

}  // namespace

Signal Silence(float seconds) {
    return Signal(static_cast<size_t>(seconds * sampleRate), 0.0f);
}

float Envelope(float t, const Shape& shape) {
    if (t < 0.0f) return 0.0f;
    // With zero attack this branch is skipped for t of 0 and up, so nothing divides by zero.
    if (t < shape.attack) return t / shape.attack;
    // -60 dB is a factor of 1000.
    return std::exp(-6.9078f * (t - shape.attack) / shape.decay);
}

void AddModes(Signal& signal, std::span<const Mode> modes, float attack, float start) {
    for (const Mode& mode : modes) {
        const Shape shape{attack, mode.decay, start};
        const auto [first, end] = Span(signal, shape);
        for (size_t i = first; i < end; ++i) {
            const float t = static_cast<float>(i - first) * dt;
            signal[i] += mode.amplitude * Envelope(t, shape) * std::sin(twoPi * mode.frequency * t);
        }
    }
}

void AddNoise(Signal& signal, Random& random, float amplitude, const Shape& shape, float low, float high) {
    BandPass filter(low, high);
    const auto [first, end] = Span(signal, shape);
    for (size_t i = first; i < end; ++i) {
        const float t = static_cast<float>(i - first) * dt;
        signal[i] += amplitude * Envelope(t, shape) * filter(White(random)) * 2.0f;
    }
}

void AddThump(Signal& signal, float amplitude, const Shape& shape, float from, float to) {
    const auto [first, end] = Span(signal, shape);
    float phase = 0.0f;
    for (size_t i = first; i < end; ++i) {
        const float t = static_cast<float>(i - first) * dt;
        // At the end of the decay exp(-4) leaves 0.018 of the drop: a fall from 90 to 28 Hz has
        // reached about 29 Hz.
        const float frequency = to + (from - to) * std::exp(-4.0f * t / shape.decay);
        // Phase is summed step by step because the pitch changes; multiplying the current
        // frequency by t would give the wrong pitch.
        phase += twoPi * frequency * dt;
        signal[i] += amplitude * Envelope(t, shape) * std::sin(phase);
    }
}

void AddGrains(Signal& signal, Random& random, int count, float amplitude, float spread, float low, float high,
               const Shape& shape) {
    for (int grain = 0; grain < count; ++grain) {
        const float at = shape.start + spread * std::pow(random.Value(), 1.6f);  // denser at the start
        // The shape governs the shower as a whole: a grain takes its level from the envelope at
        // its own start, then fades by a short envelope of its own.
        const float loudness = amplitude * random.Range(0.3f, 1.0f) * Envelope(at - shape.start, shape);
        const float centre = random.Range(low, high);
        AddNoise(signal, random, loudness, {0.0005f, random.Range(0.004f, 0.02f), at}, centre * 0.7f, centre * 1.4f);
    }
}

void AddWhoosh(Signal& signal, Random& random, float amplitude, const Shape& shape, float from, float peak) {
    BandPass filter(from, from * 2.0f);
    const auto [first, end] = Span(signal, shape);
    // Measured after clipping, so the sweep is back near `from` at the last sample even when the
    // buffer cuts the layer short.
    const float length = static_cast<float>(end - first) * dt;
    for (size_t i = first; i < end; ++i) {
        const float t = static_cast<float>(i - first) * dt;
        const float sweep = std::sin(std::numbers::pi_v<float> * std::min(t / length, 1.0f));
        const float centre = from + (peak - from) * sweep;
        filter.Tune(centre, centre * 0.8f);
        signal[i] += amplitude * Envelope(t, shape) * filter(White(random)) * 3.0f;
    }
}

void Normalize(Signal& signal, float peak) {
    float loudest = 0.0f;
    for (const float sample : signal) loudest = std::max(loudest, std::abs(sample));
    // A silent signal stays as it is, since its peak of zero cannot be divided by.
    if (loudest <= 0.0f) return;
    for (float& sample : signal) sample *= peak / loudest;
}

void MakeLoop(Signal& signal, float seconds) {
    // At most half, so the blended head and the tail it reads never overlap.
    const auto overlap = std::min(static_cast<size_t>(seconds * sampleRate), signal.size() / 2);
    const size_t tail = signal.size() - overlap;
    for (size_t i = 0; i < overlap; ++i) {
        const float mix = static_cast<float>(i) / static_cast<float>(overlap);
        // At i = 0 the result is all tail, the sample that followed the new last one, so the wrap
        // is continuous.
        signal[i] = signal[i] * mix + signal[tail + i] * (1.0f - mix);
    }
    signal.resize(tail);
}

}  // namespace rf::synth
