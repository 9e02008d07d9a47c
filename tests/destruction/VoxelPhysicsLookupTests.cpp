/*
 * Checks the table of physical values per voxel material type, which is shared static state read
 * through static getters. Settings go in through Apply or by loading the asset,
 * Initialize(nullptr) empties the table again, and the Default row answers for types the table
 * does not know. The sound getter also depends on the world's clock, so its test advances the
 * frames by hand. A TestWorld comes first in each test, and one test relies on finding the table
 * unfilled at that point.
 */
#include <gtest/gtest.h>

#include "destruction/VoxelPhysicsLookup.h"
#include "destruction/VoxelPhysicsSettingsSO.h"
#include "platform/core/Assets.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using Type = VoxelMaterialType;

// Fields that the arguments do not cover keep the entry's own defaults, so a type with a row can
// differ from a cleared one even where the test sets nothing.
VoxelPhysicsSettingsSO::Entry Row(Type type, float strength, std::vector<std::string> sounds = {}) {
    VoxelPhysicsSettingsSO::Entry entry;
    entry.type = type;
    entry.strength = strength;
    entry.impactSoundIds = std::move(sounds);
    return entry;
}

TEST(VoxelPhysicsLookup, TakesTheLastEntryOfEachTypeAndReadsDefaultForUnknownTypes) {
    TestWorld world;
    VoxelPhysicsSettingsSO settings;
    settings.entries = {Row(Type::Metal, 5), Row(Type::Default, 3), Row(Type::Metal, 16),
                        Row(static_cast<Type>(9), 99)};
    // Index 2 is the later Metal row, so these values must come back together with its strength of
    // 16, not the 5 of the first row.
    settings.entries[2].friction = 0.25f;
    settings.entries[2].flammable = true;
    settings.entries[2].impactVfxId = "metal_impact";
    settings.Apply();
    EXPECT_TRUE(VoxelPhysicsLookup::IsInitialized());
    EXPECT_EQ(VoxelPhysicsLookup::GetStrength(Type::Metal), 16.0f);
    EXPECT_EQ(VoxelPhysicsLookup::GetFriction(Type::Metal), 0.25f);
    EXPECT_TRUE(VoxelPhysicsLookup::GetFlammable(Type::Metal));
    EXPECT_EQ(VoxelPhysicsLookup::GetImpactVfxId(Type::Metal), "metal_impact");
    // A type without an entry is cleared, not left at the entry's defaults.
    EXPECT_EQ(VoxelPhysicsLookup::GetDensity(Type::Wood), 0.0f);
    EXPECT_EQ(VoxelPhysicsLookup::GetFriction(Type::Wood), 0.0f);
    // Type 9 has a row with strength 99, yet it reads the Default row's 3: a row of an unknown
    // type is dropped.
    EXPECT_EQ(VoxelPhysicsLookup::GetStrength(static_cast<Type>(9)), 3.0f);
    EXPECT_EQ(VoxelPhysicsLookup::GetStrength(static_cast<Type>(255)), 3.0f);

    // Filling again clears what the first filling wrote.
    VoxelPhysicsLookup::Initialize(nullptr);
    EXPECT_EQ(VoxelPhysicsLookup::GetStrength(Type::Metal), 0.0f);
    EXPECT_EQ(VoxelPhysicsLookup::GetImpactVfxId(Type::Metal), "");
}

TEST(VoxelPhysicsLookup, WarnsAndStaysEmptyWithoutItsResource) {
    TestWorld world;
    EXPECT_FALSE(VoxelPhysicsLookup::IsInitialized());
    VoxelPhysicsLookup::EnsureDefaults();
    EXPECT_TRUE(VoxelPhysicsLookup::IsInitialized());
    EXPECT_FALSE(VoxelPhysicsLookup::InitializeFromResource("NoSuchPhysicsSettings"));
    // Take also removes the lines that it counts, so the later search for "not found" sees only
    // what AutoInitialize logs.
    EXPECT_EQ(world.log.Take("[VoxelPhysicsLookup] NoSuchPhysicsSettings not found in Resources."), 1);
    for (int i = 0; i < VoxelPhysicsLookup::Size; ++i) {
        const auto type = static_cast<Type>(i);
        EXPECT_EQ(VoxelPhysicsLookup::GetDensity(type), 0.0f);
        EXPECT_EQ(VoxelPhysicsLookup::GetBounciness(type), 0.0f);
        EXPECT_TRUE(VoxelPhysicsLookup::GetImpactSoundIds(type).empty());
    }

    Assets::Load<VoxelPhysicsSettingsSO>("VoxelPhysicsSettings");
    EXPECT_EQ(VoxelPhysicsLookup::GetImpactVfxId(Type::Wood), "wood_impact") << "loading the asset fills the table";
    // Emptied once more, so that the brick effect read below must come from AutoInitialize and not
    // from the load above.
    VoxelPhysicsLookup::Initialize(nullptr);
    VoxelPhysicsLookup::AutoInitialize();
    EXPECT_EQ(world.log.Take("not found"), 0);
    EXPECT_EQ(VoxelPhysicsLookup::GetImpactVfxId(Type::Bricks), "brick_impact");
}

TEST(VoxelPhysicsLookup, AsksForEachTypesSoundAtMostOnceInItsCooldown) {
    TestWorld world;
    VoxelPhysicsSettingsSO settings;
    settings.entries = {Row(Type::Stone, 12, {"impact_stone", "impact_stone_2"}), Row(Type::Wood, 6, {"impact_wood"})};
    settings.Apply();
    // At 0.01 s a frame, Stone is asked at 0, 0.03, 0.04 and 0.07 s and Wood at 0.01 and 0.07 s,
    // which places the cooldown between 0.04 and 0.06 s.
    world.frameTime = TestWorld::Seconds(0.01);
    // The first request of a run is never held back, however early it comes.
    EXPECT_EQ(VoxelPhysicsLookup::GetImpactSoundIds(Type::Stone).size(), 2u);
    world.Step();
    EXPECT_EQ(VoxelPhysicsLookup::GetImpactSoundIds(Type::Wood).size(), 1u);
    world.Step(2);
    EXPECT_TRUE(VoxelPhysicsLookup::GetImpactSoundIds(Type::Stone).empty());  // 0.03 s after the first
    world.Step();
    EXPECT_TRUE(VoxelPhysicsLookup::GetImpactSoundIds(Type::Stone).empty());  // a refusal does not restart it
    world.Step(3);
    EXPECT_EQ(VoxelPhysicsLookup::GetImpactSoundIds(Type::Stone).size(), 2u);  // 0.07 s
    // Wood keeps its own time: 0.06 s have passed since its last grant, although Stone was granted
    // in this same frame. The repeat that follows comes with no time passed and gets nothing.
    EXPECT_EQ(VoxelPhysicsLookup::GetImpactSoundIds(Type::Wood).size(), 1u);
    EXPECT_TRUE(VoxelPhysicsLookup::GetImpactSoundIds(Type::Wood).empty());
}

TEST(VoxelPhysicsLookup, GivesEachPaletteIndexTheStrengthOfItsMaterial) {
    TestWorld world;
    // A copy, so that the changed index below stays out of the loaded asset.
    VoxelMaterialProfile profile = *Assets::Load<VoxelMaterialProfile>("models/VoxelMaterialProfile");
    profile.paletteIndexToMaterialTypeId[255] = 8;  // an id that no table holds
    // Filled before the comparisons, because a cleared table reads strength 0 and could not tell
    // one material from another.
    VoxelPhysicsLookup::AutoInitialize();
    const std::vector<float> strengths = VoxelPhysicsLookup::CreateStrengthByPaletteIndex(profile);
    ASSERT_EQ(strengths.size(), 256u);
    EXPECT_EQ(strengths[0], VoxelPhysicsLookup::GetStrength(Type::Default));
    EXPECT_EQ(strengths[64 + 5], VoxelPhysicsLookup::GetStrength(Type::Metal));
    EXPECT_EQ(strengths[192], VoxelPhysicsLookup::GetStrength(Type::Bricks));
    EXPECT_EQ(strengths[255], VoxelPhysicsLookup::GetStrength(Type::Default));
}

}  // namespace
}  // namespace rf
