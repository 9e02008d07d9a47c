/*
 * Turns short tables of settings into particle templates. Register keeps a table inside a
 * template's build function; when that runs, AddLayer makes one particle system for each layer.
 * MaterialFor lends the layers their materials, shared by texture and blend. The systems do not
 * start by themselves: whoever takes an effect has to play it, and then each layer emits a single
 * burst.
 */
#include "content/EffectTemplates.h"

#include <map>

#include "platform/core/Assets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/Template.h"

namespace rf {
namespace {

/// One layer of an effect: what a particle system of it emits at once.
struct Layer {
    // The tables below name just the fields that differ from these defaults, so a layer without a
    // texture is alpha-blended smoke. Designated initialisers must follow the order of
    // declaration, so moving a field here stops tables from compiling.
    std::string_view texture = "smoke";
    BlendMode blend = BlendMode::Alpha;
    int count = 12;
    MinMax lifetime{0.4f, 0.8f};
    MinMax speed{1.0f, 3.0f};
    MinMax size{0.1f, 0.2f};
    uint32_t color = 0xffffff;
    // Defaults to white, not to `color`. A layer of one plain colour has to give the same value
    // twice, as the dust in RegisterImpact does.
    uint32_t colorAlternative = 0xffffff;
    float alpha = 1.0f;
    // A factor on gravity: 1 falls fully, 0 floats, and a negative value rises, as the explosion's
    // smoke does at -0.05.
    float gravity = 0.0f;
    float drag = 1.0f;
    EmitterShape shape = EmitterShape::Cone;
    float angle = 35.0f;
    float radius = 0.05f;
    float grow = 1.0f;  ///< Size at the end of life over size at its start.
};

// Makes a material the first time a texture and blend are asked for together and keeps it for the
// rest of the run. The explosion's flash and sparks both ask for "spark" with Additive and share
// one material, while the impact chips, alpha-blended, get another. A change made to a returned
// material therefore shows in every layer that uses the pair.
MaterialPtr MaterialFor(std::string_view texture, BlendMode blend) {
    // The key owns its string, since the map outlives the view passed in.
    static std::map<std::pair<std::string, BlendMode>, MaterialPtr> made;
    // For a new pair, operator[] inserts an empty pointer; holding it by reference lets the block
    // below fill the map's own entry.
    MaterialPtr& material = made[{std::string(texture), blend}];
    if (!material) {
        material = Material::Create("Rubblefield/Particles");
        material->SetTexture("_MainTex", Assets::Load<Texture2D>(texture));
        material->state.blend = blend;
    }
    return material;
}

void AddLayer(SceneObject& object, const Layer& layer) {
    ParticleSystem& system = object.Add<ParticleSystem>();
    system.main = {.duration = 0.1f,
                   .playOnAwake = false,
                   .startLifetime = layer.lifetime,
                   .startSpeed = layer.speed,
                   .startSize = layer.size,
                   .startColor = Color::Hex(layer.color, layer.alpha),
                   .startColorAlternative = Color::Hex(layer.colorAlternative, layer.alpha),
                   .gravityModifier = layer.gravity,
                   .drag = layer.drag};
    // With no steady rate, all particles come from the one burst at time zero, so `count` is the
    // layer's whole output.
    system.emission = {.rateOverTime = 0.0f, .bursts = {{0.0f, layer.count}}};
    system.shape = {.shape = layer.shape, .radius = layer.radius, .angle = layer.angle};
    system.useColorOverLifetime = true;
    // Keeps the start colour for the first 70% of a particle's life, then fades it out: one that
    // lives 2 s begins to fade at 1.4 s. Particles thus vanish gradually, not with a pop.
    system.colorOverLifetime = {{{0.0f, colors::white}, {0.7f, colors::white}, {1.0f, colors::white.WithAlpha(0.0f)}}};
    // The exact comparison works because an unset `grow` holds this very literal. Otherwise size
    // runs from 1 to `grow` times its start: impact dust born at 0.15 with 2.2 ends at 0.33.
    system.useSizeOverLifetime = layer.grow != 1.0f;
    system.sizeOverLifetime = Curve::Linear(0.0f, 1.0f, 1.0f, layer.grow);
    system.shadowCasting = ShadowCasting::Off;
    system.SetMaterial(MaterialFor(layer.texture, layer.blend));
}

/// The first layer goes on the root, where the pool looks for it; the others on children.
void Register(std::string_view key, std::vector<Layer> layers) {
    // The layers move into the closure because the template is built after this call has returned.
    Template::Register("Effects/" + std::string(key), [layers = std::move(layers)](SceneObject& root) {
        // Reads the first layer unchecked, so a table must hold at least one.
        AddLayer(root, layers.front());
        for (size_t i = 1; i < layers.size(); ++i) AddLayer(root.AddChild("Layer " + std::to_string(i)), layers[i]);
    });
}

/// Chips of the struck material, flying out of the surface (+z) and falling, with a little dust.
void RegisterImpact(std::string_view key, uint32_t chips, uint32_t chipsDark, uint32_t dust) {
    // Neither layer sets a blend, so chips and dust are alpha-blended and can look darker than
    // what is behind them. Additive layers, as in "metal_impact", can only brighten.
    Register(key, {{.texture = "spark",
                    .count = 14,
                    .lifetime = {0.5f, 0.9f},
                    .speed = {2.0f, 4.5f},
                    .size = {0.03f, 0.06f},
                    .color = chips,
                    .colorAlternative = chipsDark,
                    .gravity = 1.0f,
                    .drag = 0.3f,
                    .angle = 45.0f},
                   {.count = 6,
                    .lifetime = {0.6f, 1.0f},
                    .speed = {0.3f, 1.0f},
                    .size = {0.15f, 0.3f},
                    .color = dust,
                    .colorAlternative = dust,
                    .alpha = 0.6f,
                    .drag = 2.0f,
                    .grow = 2.2f}});
}

// `size` scales the count, droplet size, emitter radius and speed, but not lifetime or gravity. At
// 1.6 a spray throws 16 droplets at 4 to 8 in a narrow cone. Without `spray` they leave over a
// hemisphere, and the lowest speed stays 0.8 at any size.
void RegisterBlood(std::string_view key, float size, bool spray) {
    const float scale = size;
    Register(key, {{.texture = "blood",
                    .count = int(10 * scale),
                    .lifetime = {0.4f, 0.8f},
                    .speed = spray ? MinMax{2.5f * scale, 5.0f * scale} : MinMax{0.8f, 2.0f * scale},
                    .size = {0.04f * scale, 0.09f * scale},
                    .color = 0x8a0a0f,
                    .colorAlternative = 0x5c0508,
                    .gravity = 1.0f,
                    .drag = 0.4f,
                    .shape = spray ? EmitterShape::Cone : EmitterShape::Hemisphere,
                    .angle = spray ? 15.0f : 60.0f,
                    .radius = 0.03f * scale}});
}

/// A flash, the smoke that it leaves and the sparks that it throws.
void RegisterExplosion() {
    // The flash comes first and so sits on the root. It is gone within about half a second, while
    // the smoke on the first child lasts up to 2.5 s, so the effect outlives its root's particles.
    Register("explosion13", {{.texture = "spark",
                              .blend = BlendMode::Additive,
                              .count = 40,
                              .lifetime = {0.25f, 0.5f},
                              .speed = {2.0f, 6.0f},
                              .size = {0.6f, 1.2f},
                              .color = 0xffb347,
                              .colorAlternative = 0xff5a1f,
                              .drag = 3.0f,
                              .shape = EmitterShape::Sphere,
                              .radius = 0.5f,
                              .grow = 2.0f},
                             {.count = 30,
                              .lifetime = {1.5f, 2.5f},
                              .speed = {1.0f, 4.0f},
                              .size = {0.8f, 1.4f},
                              .color = 0x5e5850,
                              .colorAlternative = 0x3a3632,
                              .alpha = 0.8f,
                              .gravity = -0.05f,
                              .drag = 1.5f,
                              .shape = EmitterShape::Sphere,
                              .radius = 0.8f,
                              .grow = 2.5f},
                             {.texture = "spark",
                              .blend = BlendMode::Additive,
                              .count = 60,
                              .lifetime = {0.5f, 1.2f},
                              .speed = {6.0f, 14.0f},
                              .size = {0.05f, 0.1f},
                              .color = 0xffe0a0,
                              .colorAlternative = 0xffa040,
                              .gravity = 1.0f,
                              .drag = 0.4f,
                              .shape = EmitterShape::Sphere,
                              .radius = 0.3f}});
}

}  // namespace

void RegisterEffectTemplates() {
    Register("smoke_collision", {{.count = 10,
                                  .lifetime = {0.6f, 1.1f},
                                  .speed = {0.4f, 1.2f},
                                  .size = {0.25f, 0.45f},
                                  .color = 0xc9c2b6,
                                  .colorAlternative = 0xa39c90,
                                  .alpha = 0.7f,
                                  .drag = 2.5f,
                                  .shape = EmitterShape::Sphere,
                                  .radius = 0.2f,
                                  .grow = 2.0f}});
    // Colours go in the order chips, darker chips, dust.
    RegisterImpact("concrete_impact", 0x9c9b96, 0x6f6e6a, 0xb9b7b0);
    RegisterImpact("wood_impact", 0xb07a42, 0x7a4d24, 0xc8a878);
    RegisterImpact("stone_impact", 0x8a8780, 0x5f5d58, 0xaaa79f);
    RegisterImpact("brick_impact", 0xa9452e, 0x7a2e1e, 0xc49a86);
    RegisterImpact("rubber_impact", 0x38383d, 0x202022, 0x55555a);
    RegisterImpact("plastic_impact", 0xf3c531, 0xd99e12, 0xe8dcb0);
    RegisterImpact("glass_impact", 0xd8f2ff, 0x9fd3ea, 0xe6f6ff);
    // Metal bypasses RegisterImpact: it throws glowing sparks and raises no dust.
    Register("metal_impact", {{.texture = "spark",
                               .blend = BlendMode::Additive,
                               .count = 22,
                               .lifetime = {0.2f, 0.5f},
                               .speed = {3.0f, 7.0f},
                               .size = {0.03f, 0.06f},
                               .color = 0xffd27a,
                               .colorAlternative = 0xff8a30,
                               .gravity = 0.8f,
                               .drag = 0.5f,
                               .angle = 50.0f}});
    // Lives 0.07 s at most, in a narrow cone along the root's forward axis.
    Register("muzzle_flash", {{.texture = "spark",
                               .blend = BlendMode::Additive,
                               .count = 6,
                               .lifetime = {0.04f, 0.07f},
                               .speed = {0.5f, 2.0f},
                               .size = {0.12f, 0.22f},
                               .color = 0xffe2a0,
                               .colorAlternative = 0xffa040,
                               .angle = 12.0f,
                               .grow = 1.6f}});
    RegisterExplosion();
    // Sprays and gushes share the scales 1, 1.6 and 2.4 for s, m and l; the flag picks between
    // them.
    RegisterBlood("blood_spray_directional_s", 1.0f, true);
    RegisterBlood("blood_spray_directional_m", 1.6f, true);
    RegisterBlood("blood_spray_directional_l", 2.4f, true);
    RegisterBlood("blood_gush_splash_s", 1.0f, false);
    RegisterBlood("blood_gush_splash_m", 1.6f, false);
    RegisterBlood("blood_gush_splash_l", 2.4f, false);
}

}  // namespace rf
