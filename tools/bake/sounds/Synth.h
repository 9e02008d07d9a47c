#pragma once

#include <span>
#include <vector>

#include "platform/math/Random.h"

/// A small kit of our own for making the game's sounds: modes that ring and die away, shaped noise, falling thumps.
/// Every layer has an attack and an exponential decay, and starts at a given time into the sound.
namespace rf::synth {

inline constexpr int sampleRate = 44100;

using Signal = std::vector<float>;

/// How a layer swells and dies: linear rise over `attack`, then a fall of 60 dB over `decay` (seconds).
struct Shape {
    float attack = 0.002f;
    float decay = 0.3f;
    float start = 0.0f;  ///< Seconds into the sound.
};

/// One ringing mode of a struck body.
struct Mode {
    float frequency;
    float amplitude;
    float decay;  ///< Seconds to fall 60 dB.
};

Signal Silence(float seconds);

/// The envelope at `t` seconds after the layer's start.
float Envelope(float t, const Shape& shape);

/// Sine modes struck together.
void AddModes(Signal& signal, std::span<const Mode> modes, float attack, float start = 0.0f);

/// Noise band-limited to [low, high] Hz.
void AddNoise(Signal& signal, Random& random, float amplitude, const Shape& shape, float low, float high);

/// A sine whose pitch falls exponentially from `from` to `to` Hz over the decay: the body of a thud.
void AddThump(Signal& signal, float amplitude, const Shape& shape, float from, float to);

/// Many short noise grains scattered over `spread` seconds: crumbling, shattering, crackling.
void AddGrains(Signal& signal, Random& random, int count, float amplitude, float spread, float low, float high,
               const Shape& shape);

/// Noise swept through a band-pass from one centre to another and back: a swing through the air.
void AddWhoosh(Signal& signal, Random& random, float amplitude, const Shape& shape, float from, float peak);

/// Scales the loudest sample to `peak`.
void Normalize(Signal& signal, float peak);

/// Blends the last `seconds` into the first, and drops them, so that the sound loops without a click.
void MakeLoop(Signal& signal, float seconds);

}  // namespace rf::synth
