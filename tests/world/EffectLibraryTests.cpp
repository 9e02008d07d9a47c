/*
 * Parses the effect library asset and checks that a fixed list of keys is present and that each
 * entry's prefab path lies under Effects/. A missing field or malformed JSON throws, which fails
 * the test.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

TEST(EffectLibrary, HoldsEveryKeyThatTheGameNamesAndAnImpactForEachMaterial) {
    TestWorld world;
    const nlohmann::json library = nlohmann::json::parse(Assets::ReadText("VFXLibrary.json"));
    std::set<std::string> keys;
    for (const nlohmann::json& entry : library.at("entries")) {
        keys.insert(entry.at("key").get<std::string>());
        EXPECT_THAT(entry.at("prefab").get<std::string>(), testing::StartsWith("Effects/"));
    }
    // Extra keys in the library pass; a key new to the game is checked only once it is added here.
    for (const char* key : {"smoke_collision", "concrete_impact", "explosion13", "blood_spray_directional_s",
                            "blood_spray_directional_m", "blood_spray_directional_l", "blood_gush_splash_s",
                            "blood_gush_splash_m", "blood_gush_splash_l", "wood_impact", "metal_impact", "glass_impact",
                            "stone_impact", "rubber_impact", "brick_impact", "plastic_impact", "muzzle_flash"}) {
        EXPECT_TRUE(keys.contains(key)) << key;
    }
}

}  // namespace
}  // namespace rf
