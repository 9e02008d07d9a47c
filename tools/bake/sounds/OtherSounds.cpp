/*
 * Builds the sounds by adding sine modes, falling thumps and filtered noise to silent buffers of
 * fixed length. OtherSounds passes one seeded generator through the builders in turn, so adding,
 * removing or reordering a noisy layer alters the noise of those after it. A last pass scales each
 * sound to the same peak, so the amplitudes in a builder set the balance between its layers, not
 * its loudness against other sounds.
 */
#include <array>

#include "bake/sounds/Sounds.h"

namespace rf::synth {
namespace {

Signal Explosion(Random& random, float size) {
    Signal s = Silence(1.2f + 1.3f * size);
    AddNoise(s, random, 0.6f, {0.003f, 0.15f}, 500.0f, 6000.0f);
    AddThump(s, 0.9f, {0.004f, 0.5f + 0.5f * size}, 90.0f, 28.0f);
    // Going from size 0 to 1 stretches this layer from 0.91 s to 2.11 s, which still ends inside
    // the 1.2 s and 2.5 s buffers.
    AddNoise(s, random, 0.8f, {0.01f, 0.9f + 1.2f * size}, 30.0f, 400.0f);  // the rumble
    AddGrains(s, random, static_cast<int>(40 + 60 * size), 0.3f, 0.8f + size, 800.0f, 5000.0f,
              {0.01f, 1.2f + size, 0.05f});  // debris raining down
    return s;
}

/// An engine at `rpmHz` firings a second: a buzz of harmonics, with some roughness.
void AddEngine(Signal& s, Random& random, float rpmHz, float amplitude, const Shape& shape) {
    const std::array<Mode, 6> harmonics{{{rpmHz, 0.5f, shape.decay},
                                         {rpmHz * 2.0f, 0.6f, shape.decay},
                                         {rpmHz * 3.0f, 0.3f, shape.decay},
                                         {rpmHz * 4.0f, 0.25f, shape.decay},
                                         {rpmHz * 6.0f, 0.12f, shape.decay},
                                         {rpmHz * 8.0f, 0.06f, shape.decay}}};
    std::array<Mode, 6> scaled = harmonics;
    // The amplitudes add up to 1.83 before scaling, so the buffer can pass 1 until the final
    // Normalize.
    for (Mode& mode : scaled) mode.amplitude *= amplitude;
    AddModes(s, scaled, shape.attack, shape.start);
    AddNoise(s, random, 0.15f * amplitude, shape, rpmHz * 2.0f, rpmHz * 12.0f);
}

Signal EngineLoop(Random& random) {
    // Every harmonic of 40 Hz fits whole cycles into the loop, so the seam is only the noise's, which is blended.
    Signal s = Silence(2.25f);
    // A decay of 10000 s keeps the envelope nearly flat, or the level would jump at each repeat;
    // the layer is cut at the buffer's end.
    AddEngine(s, random, 40.0f, 1.0f, {0.001f, 1e4f});
    // Leaves 2 s, which is 80 cycles at 40 Hz. A change to the buffer, the overlap or the pitch
    // must keep that count whole.
    MakeLoop(s, 0.25f);
    return s;
}

/// The starter turning over, then the engine catching and settling to idle.
Signal EngineStart(Random& random) {
    Signal s = Silence(1.6f);
    for (int turn = 0; turn < 6; ++turn) {
        // The thumps start 0.08 s apart, the last at 0.4 s, just before the engine catches at 0.45
        // s.
        AddThump(s, 0.35f, {0.01f, 0.07f, 0.08f * static_cast<float>(turn)}, 90.0f, 60.0f);
    }
    AddEngine(s, random, 48.0f, 0.9f, {0.05f, 0.9f, 0.45f});
    AddEngine(s, random, 40.0f, 0.6f, {0.2f, 0.75f, 0.7f});  // handing over to the loop as it fades in
    return s;
}

Signal EngineStop(Random& random) {
    Signal s = Silence(1.2f);
    AddEngine(s, random, 40.0f, 0.9f, {0.005f, 0.5f});
    AddEngine(s, random, 26.0f, 0.5f, {0.1f, 0.5f, 0.25f});  // running down
    return s;
}

Signal Click() {
    Signal s = Silence(0.08f);
    const std::array<Mode, 2> tick{{{1900.0f, 0.6f, 0.03f}, {3800.0f, 0.25f, 0.02f}}};
    AddModes(s, tick, 0.0008f);
    return s;
}

Signal FleshHit(Random& random) {
    Signal s = Silence(0.3f);
    AddThump(s, 0.8f, {0.002f, 0.1f}, 110.0f, 60.0f);
    AddNoise(s, random, 0.5f, {0.001f, 0.07f}, 150.0f, 900.0f);
    return s;
}

Signal TargetHit(Random& random) {
    Signal s = Silence(0.4f);
    const std::array<Mode, 3> board{{{320.0f, 0.5f, 0.12f}, {690.0f, 0.35f, 0.08f}, {1210.0f, 0.2f, 0.05f}}};
    AddModes(s, board, 0.001f);
    AddNoise(s, random, 0.4f, {0.0005f, 0.02f}, 1500.0f, 6000.0f);
    return s;
}

}  // namespace

std::vector<Sound> OtherSounds() {
    Random random(13);
    std::vector<Sound> sounds;
    sounds.push_back({"explosion_small", Explosion(random, 0.0f)});
    sounds.push_back({"explosion_large", Explosion(random, 1.0f)});
    sounds.push_back({"vehicle_engine", EngineLoop(random)});
    sounds.push_back({"vehicle_start", EngineStart(random)});
    sounds.push_back({"vehicle_stop", EngineStop(random)});
    sounds.push_back({"ui_click", Click()});
    sounds.push_back({"hit_flesh", FleshHit(random)});
    sounds.push_back({"hit_target", TargetHit(random)});
    for (Sound& sound : sounds) Normalize(sound.samples, 0.9f);
    return sounds;
}

}  // namespace rf::synth
