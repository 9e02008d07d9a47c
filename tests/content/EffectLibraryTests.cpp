/*
 * Looks up each effect key of a fixed list in the effect library, instantiates its template and
 * plays it for one frame. A key passes when the library knows it, its root carries a particle
 * system and that system has live particles after the step. The library is loaded and initialised
 * once, and the effects are spawned one after another into the same world.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "platform/core/Assets.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"
#include "world/VFXLibrary.h"

namespace rf {
namespace {

TEST(EffectLibrary, HoldsEveryKeyThatTheCodeNamesAndAnImpactForEachMaterial) {
    TestWorld world;
    RegisterContent();
    const auto library = Assets::Load<VFXLibrary>("VFXLibrary");
    library->Init();
    const std::vector<std::string_view> named{"smoke_collision",
                                              "concrete_impact",
                                              "explosion13",
                                              "blood_spray_directional_s",
                                              "blood_spray_directional_m",
                                              "blood_spray_directional_l",
                                              "blood_gush_splash_s",
                                              "blood_gush_splash_m",
                                              "blood_gush_splash_l",
                                              "wood_impact",
                                              "metal_impact",
                                              "glass_impact",
                                              "stone_impact",
                                              "rubber_impact",
                                              "brick_impact",
                                              "plastic_impact",
                                              "muzzle_flash"};
    for (const std::string_view key : named) {
        SCOPED_TRACE(key);
        TemplatePtr prefab;
        // A missing key ends the whole test here, since the template is dereferenced next; the
        // trace names the key, and those after it stay untried.
        ASSERT_TRUE(library->TryGet(key, prefab));
        SceneObject& effect = prefab->Instantiate();
        ParticleSystem* const system = effect.Get<ParticleSystem>();
        ASSERT_NE(system, nullptr) << "the pool polls the root's particles";
        system->Play();
        // One frame must be enough to emit: an effect that waits longer than a frame before its
        // first particle would fail the count below.
        world.Step();
        EXPECT_GT(system->ParticleCount(), 0);
    }
}

}  // namespace
}  // namespace rf
