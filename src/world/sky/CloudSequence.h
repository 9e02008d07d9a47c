#pragma once

// The arithmetic of the cloud sequence. A sequence value q runs from 0 (a clear sky) through 1 (the first state) to
// 10 (the last), and its position t in [0, 1] spreads the states over 1 to 10.
namespace rf::CloudSequence {

/// The equality of values sent to the shaders: within a millionth of the larger, and at least 8 × the least float.
bool NearlyEqual(float a, float b);

/// 1 at q = 0 (and below), 0 from q = 1.
float ComputeClearLerp01(float q);

/// 0 below 1, then (q - 1) / 9, held at 1 from 10.
float Position01(float q);

/// The target that a slider value names: its integer part, in [0, 10].
float Floor01_10(float slider);

/// The pair of neighbouring states around a position, and how far it lies from the first to the second.
struct Segment {
    int segment = 0;
    int next = 0;
    float fraction = 0.0f;
};

/// For `count` ≥ 2 states; the ends snap within `snapEpsilon` to the first or last state alone.
Segment Choose(int count, float t, float snapEpsilon);

/// The fraction bent towards a smoothstep by `ease` in [0, 1].
float Morph(float fraction, float ease);

}  // namespace rf::CloudSequence
