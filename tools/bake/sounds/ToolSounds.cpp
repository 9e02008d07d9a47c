#include <array>

#include "bake/sounds/Sounds.h"

namespace rf::synth {
namespace {

/// The beam latching on: a rising hum over a soft electric hiss.
Signal Grab(Random& random) {
    Signal s = Silence(0.45f);
    for (int i = 0; i < 5; ++i) {
        const float start = 0.012f * static_cast<float>(i);
        const std::array<Mode, 2> hum{{{180.0f + 60.0f * static_cast<float>(i), 0.35f, 0.25f},
                                       {360.0f + 120.0f * static_cast<float>(i), 0.15f, 0.18f}}};
        AddModes(s, hum, 0.01f, start);
    }
    AddNoise(s, random, 0.2f, {0.005f, 0.3f}, 2000.0f, 7000.0f);
    return s;
}

/// The beam letting go: a short falling zap.
Signal Release(Random& random) {
    Signal s = Silence(0.3f);
    AddThump(s, 0.5f, {0.002f, 0.22f}, 520.0f, 160.0f);
    AddNoise(s, random, 0.25f, {0.001f, 0.1f}, 1500.0f, 5000.0f);
    return s;
}

/// A tick of the tool gun's trigger that marks the first object of a weld.
Signal Select() {
    Signal s = Silence(0.12f);
    const std::array<Mode, 2> beep{{{1320.0f, 0.5f, 0.06f}, {2640.0f, 0.15f, 0.04f}}};
    AddModes(s, beep, 0.001f);
    return s;
}

/// The weld closing: a metallic clank with a sizzle.
Signal Weld(Random& random) {
    Signal s = Silence(0.6f);
    const std::array<Mode, 3> clank{{{740.0f, 0.5f, 0.25f}, {1630.0f, 0.3f, 0.15f}, {2950.0f, 0.15f, 0.1f}}};
    AddModes(s, clank, 0.001f);
    AddNoise(s, random, 0.35f, {0.01f, 0.45f, 0.02f}, 3000.0f, 9000.0f);
    return s;
}

/// An object set down by the tool gun: a dull knock and a rising chime.
Signal Place(Random& random) {
    Signal s = Silence(0.4f);
    AddThump(s, 0.6f, {0.002f, 0.12f}, 160.0f, 90.0f);
    const std::array<Mode, 2> chime{{{880.0f, 0.25f, 0.2f}, {1320.0f, 0.2f, 0.2f}}};
    AddModes(s, chime, 0.004f, 0.03f);
    AddNoise(s, random, 0.15f, {0.001f, 0.04f}, 800.0f, 3000.0f);
    return s;
}

}  // namespace

std::vector<Sound> ToolSounds() {
    Random random(29);
    std::vector<Sound> sounds;
    sounds.push_back({"physgun_grab", Grab(random)});
    sounds.push_back({"physgun_release", Release(random)});
    sounds.push_back({"toolgun_select", Select()});
    sounds.push_back({"toolgun_weld", Weld(random)});
    sounds.push_back({"toolgun_place", Place(random)});
    for (Sound& sound : sounds) Normalize(sound.samples, 0.8f);
    return sounds;
}

}  // namespace rf::synth
