/*
 * Builds gunshots, a launcher, swings and melee hits, each layered in its own buffer. The guns
 * share one recipe, Shot, and differ by the numbers in their Gun. One seeded generator runs
 * through the builders in order, so a sound added in the middle changes the noise of those after
 * it. The final pass brings each sound to the same peak.
 */
#include <array>

#include "bake/sounds/Sounds.h"

namespace rf::synth {
namespace {

/// What tells the guns apart: the snap of the muzzle, the weight of the boom, and how long the range rings after.
struct Gun {
    const char* name;
    float crack;     ///< Loudness of the high snap.
    float boomFrom;  ///< Pitch of the low blast, falling to a third of it.
    float boomDecay;
    float tailDecay;  ///< The echo off the walls.
    // Seconds of the whole buffer. The echo ends at 0.05 + tailDecay and is cut if that is longer;
    // the pistol's ends at 0.55 of 0.8 s.
    float length;
};

Signal Shot(const Gun& gun, Random& random) {
    Signal s = Silence(gun.length);
    AddNoise(s, random, gun.crack, {0.0005f, 0.06f}, 2500.0f, 12000.0f);
    AddNoise(s, random, 0.7f, {0.001f, gun.boomDecay}, 120.0f, 3000.0f);
    AddThump(s, 0.8f, {0.001f, gun.boomDecay}, gun.boomFrom, gun.boomFrom / 3.0f);
    AddNoise(s, random, 0.18f, {0.03f, gun.tailDecay, 0.02f}, 150.0f, 900.0f);
    return s;
}

Signal Launcher(Random& random) {
    Signal s = Silence(0.9f);
    AddThump(s, 0.9f, {0.006f, 0.3f}, 220.0f, 60.0f);
    AddNoise(s, random, 0.5f, {0.004f, 0.35f}, 200.0f, 1800.0f);
    AddWhoosh(s, random, 0.25f, {0.05f, 0.4f, 0.05f}, 600.0f, 1600.0f);  // the round leaving
    return s;
}

Signal Swing(Random& random, float from, float peak, float length) {
    Signal s = Silence(length);
    // The envelope fills 0.95 of the buffer, so a 0.4 s swing fades out by 0.38 s and its pitch
    // peaks at 0.19 s.
    AddWhoosh(s, random, 0.8f, {length * 0.35f, length * 0.6f}, from, peak);
    return s;
}

Signal HammerHit(Random& random) {
    Signal s = Silence(0.5f);
    AddThump(s, 0.9f, {0.0015f, 0.2f}, 150.0f, 50.0f);
    AddNoise(s, random, 0.5f, {0.001f, 0.1f}, 200.0f, 1500.0f);
    return s;
}

Signal BladeHit(Random& random) {
    Signal s = Silence(0.5f);
    AddNoise(s, random, 0.6f, {0.001f, 0.09f}, 2000.0f, 9000.0f);
    const std::array<Mode, 2> ring{{{2450.0f, 0.25f, 0.3f}, {5300.0f, 0.15f, 0.2f}}};
    AddModes(s, ring, 0.001f);
    return s;
}

}  // namespace

std::vector<Sound> WeaponSounds() {
    const std::array<Gun, 4> guns{{{"shot_pistol", 0.6f, 260.0f, 0.16f, 0.5f, 0.8f},
                                   {"shot_rifle", 0.9f, 200.0f, 0.2f, 0.7f, 1.0f},
                                   {"shot_carbine", 0.75f, 230.0f, 0.18f, 0.6f, 0.9f},
                                   {"shot_shotgun", 0.5f, 140.0f, 0.32f, 1.0f, 1.4f}}};
    Random random(11);
    std::vector<Sound> sounds;
    for (const Gun& gun : guns) {
        // The generator has moved on between takes, so their noise differs while the thump stays
        // the same.
        for (const char* take : {"", "_2"}) sounds.push_back({std::string(gun.name) + take, Shot(gun, random)});
    }
    sounds.push_back({"shot_launcher", Launcher(random)});
    sounds.push_back({"swing_hammer", Swing(random, 250.0f, 800.0f, 0.4f)});
    sounds.push_back({"swing_blade", Swing(random, 900.0f, 3200.0f, 0.28f)});
    sounds.push_back({"hit_hammer", HammerHit(random)});
    sounds.push_back({"hit_blade", BladeHit(random)});
    for (Sound& sound : sounds) Normalize(sound.samples, 0.9f);
    return sounds;
}

}  // namespace rf::synth
