/*
 * Checks the tables that lead from palette index to material and from material to shading. The
 * profile maps 256 palette indexes to ids, a behaviour can replace the type an id stands for, and
 * the settings pack metalness and smoothness for eight materials into two shader vectors each. The
 * shader values are global state, so some tests first write a marker there to prove that an upload
 * took place.
 */
#include <gtest/gtest.h>

#include "destruction/VoxelMaterialProfile.h"
#include "destruction/VoxelMaterialSettingsSO.h"
#include "platform/core/Assets.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderProperties.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using Type = VoxelMaterialType;

// Reads back what the shaders would see, so the tests need not look inside the settings.
Vec4 Global(std::string_view name) {
    return Shader::Globals().GetVector(name);
}

TEST(VoxelMaterialProfile, TheBakedProfileGivesEachMaterialABlockOf32Indexes) {
    TestWorld world;
    // A copy of the loaded asset, since the profile's accessor can rewrite its table and the
    // loaded object should not change.
    const auto profile =
        std::make_shared<VoxelMaterialProfile>(*Assets::Load<VoxelMaterialProfile>("models/VoxelMaterialProfile"));
    const std::span<const uint8_t> ids = profile->PaletteIndexToMaterialTypeId();
    ASSERT_EQ(ids.size(), 256u);
    // Integer division makes the blocks: 31 gives 0, 32 gives 1 and 254 gives 7. By the same rule
    // 255 would give 7, but as the empty index it has 0.
    for (int index = 0; index < 255; ++index) EXPECT_EQ(ids[index], index / 32) << index;
    EXPECT_EQ(ids[255], 0) << "the empty index";
    EXPECT_EQ(profile->CompactPalette().size(), 256u);
    EXPECT_EQ(profile->PaletteSize(), 255);
}

TEST(VoxelMaterialProfile, RepairsATableOfTheWrongLength) {
    VoxelMaterialProfile profile;
    profile.paletteIndexToMaterialTypeId = {2, 3};
    // The single lookup reads the short table as it is and gives 0 past its end. It comes before
    // the span accessor, which replaces a table of the wrong length with 256 zeros and so loses
    // the 2 and 3.
    EXPECT_EQ(profile.MaterialTypeIdOf(1), 3);
    EXPECT_EQ(profile.MaterialTypeIdOf(200), 0);
    const std::span<const uint8_t> ids = profile.PaletteIndexToMaterialTypeId();
    EXPECT_EQ(ids.size(), 256u);
    EXPECT_TRUE(std::ranges::all_of(ids, [](uint8_t id) { return id == 0; }));

    profile.SetCompactPalette(std::vector<Color>{colors::white, colors::black}, 2);
    EXPECT_EQ(profile.CompactPalette().size(), 2u);
    // The size is kept as given, not counted from the colours, so it can be 7 with no palette at
    // all.
    profile.SetCompactPalette({}, 7);
    EXPECT_TRUE(profile.CompactPalette().empty());
    EXPECT_EQ(profile.PaletteSize(), 7);
}

TEST(VoxelMaterialProfileBehaviour, MapsOnlyWithAFullTable) {
    VoxelMaterialProfileBehaviour custom;
    custom.idToType[2] = Type::Glass;
    Type type = Type::Metal;
    EXPECT_TRUE(custom.TryMapMaterialType(2, type));
    EXPECT_EQ(type, Type::Glass);
    EXPECT_TRUE(custom.TryMapMaterialType(3, type));
    EXPECT_EQ(type, Type::Default);
    // One entry short of 256 turns the mapping off even for id 2, which still has its entry.
    custom.idToType.resize(255);
    // Set to something else first, to show that a failed mapping also overwrites the output with
    // Default.
    type = Type::Metal;
    EXPECT_FALSE(custom.TryMapMaterialType(2, type));
    EXPECT_EQ(type, Type::Default);
}

TEST(VoxelMaterialSettings, UploadsTheBuiltInShadingWithTheEntriesOverIt) {
    TestWorld world;
    // A marker that the load has to replace.
    Shader::SetGlobalVector("_VoxelMetA", Vec4(1.0f));
    Assets::Load<VoxelMaterialSettingsSO>("VoxelMaterialSettings");
    EXPECT_EQ(Global("_VoxelMetA"), Vec4(0.0f, 0.0f, 0.9f, 0.0f)) << "the authored asset uploads itself";

    VoxelMaterialSettingsSO settings;
    // With no entries the built-in values go up alone. Vector A holds materials 0 to 3 and B holds
    // 4 to 7, so the 0.9 in A's third place belongs to Metal, id 2.
    settings.entries.clear();
    settings.ApplyToShader();
    EXPECT_EQ(Global("_VoxelMetA"), Vec4(0.0f, 0.0f, 0.9f, 0.0f));
    EXPECT_EQ(Global("_VoxelMetB"), Vec4(0.0f));
    EXPECT_EQ(Global("_VoxelSmA"), Vec4(0.3f, 0.2f, 0.7f, 0.95f));
    EXPECT_EQ(Global("_VoxelSmB"), Vec4(0.15f, 0.05f, 0.1f, 0.3f));

    // Of two entries for one material the later wins, so Metal ends at 0.5 and 0.7. Type 8 is past
    // the last slot and changes nothing, and Plastic fills the last place of B.
    settings.entries = {{Type::Metal, 0.1f, 0.5f},
                        {Type::Metal, 0.5f, 0.7f},
                        {static_cast<Type>(8), 1.0f, 1.0f},
                        {Type::Plastic, 0.25f, 0.6f}};
    settings.ApplyToShader();
    EXPECT_EQ(Global("_VoxelMetA"), Vec4(0.0f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(Global("_VoxelMetB"), Vec4(0.0f, 0.0f, 0.0f, 0.25f));
    EXPECT_EQ(Global("_VoxelSmA"), Vec4(0.3f, 0.2f, 0.7f, 0.95f));
    EXPECT_EQ(Global("_VoxelSmB"), Vec4(0.15f, 0.05f, 0.1f, 0.6f));

    // Restores one entry per material and uploads as well, with no separate call to ApplyToShader.
    settings.ResetToDefaults();
    EXPECT_EQ(settings.entries.size(), 8u);
    EXPECT_EQ(Global("_VoxelMetB"), Vec4(0.0f));
    Shader::SetGlobalVector("_VoxelSmB", Vec4(1.0f));
    VoxelMaterialSettingsSO::UploadDefaults();
    EXPECT_EQ(Global("_VoxelSmB"), Vec4(0.15f, 0.05f, 0.1f, 0.3f));

    // The -1 marks untouched values. Only the second table is one short, yet the first must stay
    // unwritten too, so both lengths are checked before anything is filled.
    std::vector<float> met(8, -1.0f), sm(7, -1.0f);
    VoxelMaterialSettingsSO::FillHardcodedDefaults(met, sm);
    EXPECT_EQ(met[2], -1.0f) << "a table too short leaves both alone";
}

}  // namespace
}  // namespace rf
