/*
 * Synthesises the sounds of struck materials, two variants of each. Every recipe starts from
 * silence and adds layers to the same signal: ringing modes or a dull thump for the body, noise
 * for the surface and, for materials that shed pieces, grains. ImpactSounds runs the recipes in a
 * fixed order on one shared random generator, then normalises and names the results.
 */
#include <array>

#include "bake/sounds/Sounds.h"

namespace rf::synth {
namespace {

/// A struck material: its body (modes or a thump), its surface (noise) and what breaks off it (grains).
/// `take` varies the strike a little, as no two hits sound alike.
using Recipe = Signal (*)(Random& random, float take);

// A thump and noise without modes, so no clear pitch suggests a particular material. As in the
// other recipes, take scales the pitch of the body, while the noise keeps its band and varies
// through random.
Signal Default(Random& random, float take) {
    Signal s = Silence(0.5f);
    AddThump(s, 0.7f, {0.002f, 0.22f}, 190.0f * take, 85.0f);
    AddNoise(s, random, 0.5f, {0.001f, 0.12f}, 250.0f, 2500.0f);
    return s;
}

// The higher a mode, the weaker and shorter it is, which makes a knock rather than a ring.
Signal Wood(Random& random, float take) {
    Signal s = Silence(0.5f);
    const std::array<Mode, 4> modes{{{170.0f * take, 0.6f, 0.16f},
                                     {410.0f * take, 0.45f, 0.11f},
                                     {770.0f * take, 0.3f, 0.07f},
                                     {1180.0f * take, 0.18f, 0.05f}}};
    AddModes(s, modes, 0.0015f);
    AddNoise(s, random, 0.35f, {0.0005f, 0.025f}, 1200.0f, 5000.0f);
    return s;
}

// The longest signal of all, to leave room for modes that ring on far longer than those of wood or
// plastic.
Signal Metal(Random& random, float take) {
    Signal s = Silence(1.6f);
    const float f = 480.0f * take;  // the ratios of a free bar: a bright, unharmonic clang
    // The twin at 1.013 f lies at 486.24 against 480, so the two beat about six times a second.
    // Both scale with take, and the beat quickens slightly with it.
    const std::array<Mode, 5> modes{{{f, 0.5f, 1.4f},
                                     {f * 2.756f, 0.4f, 1.0f},
                                     {f * 5.404f, 0.28f, 0.7f},
                                     {f * 8.933f, 0.18f, 0.45f},
                                     {f * 1.013f, 0.3f, 1.3f}}};  // a near twin, for the beat of a real plate
    AddModes(s, modes, 0.001f);
    AddNoise(s, random, 0.5f, {0.0005f, 0.03f}, 2000.0f, 9000.0f);
    return s;
}

// The one recipe with both modes and grains: the pane rings while its pieces fall.
Signal Glass(Random& random, float take) {
    Signal s = Silence(1.2f);
    const std::array<Mode, 4> modes{{{1850.0f * take, 0.35f, 0.7f},
                                     {2960.0f * take, 0.3f, 0.55f},
                                     {4410.0f * take, 0.22f, 0.4f},
                                     {6120.0f * take, 0.15f, 0.3f}}};
    AddModes(s, modes, 0.0008f);
    AddNoise(s, random, 0.45f, {0.0005f, 0.2f}, 3500.0f, 12000.0f);
    AddGrains(s, random, 40, 0.5f, 0.5f, 3000.0f, 9000.0f, {0.001f, 0.6f, 0.01f});  // the shards landing
    return s;
}

// A low thump stands in for modes, as stone hardly rings; its noise stays below that of glass and
// metal.
Signal Stone(Random& random, float take) {
    Signal s = Silence(0.7f);
    AddThump(s, 0.8f, {0.0015f, 0.16f}, 140.0f * take, 55.0f);
    AddNoise(s, random, 0.55f, {0.001f, 0.14f}, 150.0f, 1300.0f);
    AddGrains(s, random, 25, 0.35f, 0.35f, 900.0f, 4000.0f, {0.001f, 0.4f, 0.02f});
    return s;
}

// Two soft thumps and only faint, low noise, so that hardly any click is heard at the contact.
Signal Rubber(Random& random, float take) {
    Signal s = Silence(0.45f);
    AddThump(s, 0.9f, {0.004f, 0.14f}, 160.0f * take, 75.0f);
    AddThump(s, 0.25f, {0.004f, 0.1f, 0.012f}, 240.0f * take, 120.0f);  // the bounce back
    AddNoise(s, random, 0.15f, {0.003f, 0.05f}, 100.0f, 700.0f);
    return s;
}

// Uses the most grains, 60 against 25 for stone, so the crumbling outweighs the blow.
Signal Bricks(Random& random, float take) {
    Signal s = Silence(0.9f);
    AddThump(s, 0.6f, {0.002f, 0.18f}, 120.0f * take, 60.0f);
    AddNoise(s, random, 0.5f, {0.001f, 0.22f}, 300.0f, 2500.0f);
    AddGrains(s, random, 60, 0.4f, 0.6f, 500.0f, 3000.0f, {0.002f, 0.7f, 0.03f});  // mortar and chips falling
    return s;
}

// Pitched like a small hard shell, but its modes die away within a fraction of those of glass,
// leaving a short clack.
Signal Plastic(Random& random, float take) {
    Signal s = Silence(0.35f);
    const std::array<Mode, 3> modes{
        {{880.0f * take, 0.5f, 0.07f}, {1690.0f * take, 0.35f, 0.05f}, {2620.0f * take, 0.2f, 0.035f}}};
    AddModes(s, modes, 0.001f);
    AddNoise(s, random, 0.4f, {0.0005f, 0.015f}, 2500.0f, 8000.0f);
    return s;
}

}  // namespace

std::vector<Sound> ImpactSounds() {
    const std::array<std::pair<const char*, Recipe>, 8> materials{{{"default", Default},
                                                                   {"wood", Wood},
                                                                   {"metal", Metal},
                                                                   {"glass", Glass},
                                                                   {"stone", Stone},
                                                                   {"rubber", Rubber},
                                                                   {"bricks", Bricks},
                                                                   {"plastic", Plastic}}};
    std::vector<Sound> sounds;
    // The fixed seed makes each bake give the same sounds. All recipes draw from this one
    // generator, so adding or moving a material also changes the noise of those after it.
    Random random(7);
    for (const auto& [material, recipe] : materials) {
        // The second take raises the body's pitch by 9 percent, about one and a half semitones.
        for (const float take : {1.0f, 1.09f}) {
            Signal samples = recipe(random, take);
            // Has to follow the recipe, once all layers are summed; their amounts then set only
            // the balance within a sound.
            Normalize(samples, 0.85f);
            // The exact comparison holds because take is a copy of the same literal. Glass gives
            // impact_glass and impact_glass_2.
            const std::string suffix = take == 1.0f ? "" : "_2";
            sounds.push_back({std::string("impact_") + material + suffix, std::move(samples)});
        }
    }
    return sounds;
}

}  // namespace rf::synth
