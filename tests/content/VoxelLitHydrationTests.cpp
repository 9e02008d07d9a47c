/*
 * Checks how a voxel object gets its 256-entry palette and material table from a source component
 * on its parent. The first test builds the same two colours with three kinds of index information
 * and looks for them at the indexes that each kind implies. The second covers the cases where
 * hydration must hold back: a palette with authored colour and an object with no source. One
 * helper makes the source's profile, and another makes a mesh that carries file indexes.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxObj.h"
#include "content/Content.h"
#include "content/VoxelLitHydration.h"
#include "destruction/VoxelMaterialProfile.h"
#include "destruction/VoxelMeshSource.h"
#include "destruction/VoxelMesher.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

// Channels of exactly 0 and 1 become the bytes 0 and 255 and are the same in linear and sRGB, so
// the tests can compare colours exactly.
constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};

/// A profile of two colours, red of material 3 and green of material 6.
std::shared_ptr<VoxelMaterialProfile> TwoColourProfile() {
    auto profile = std::make_shared<VoxelMaterialProfile>();
    const std::array palette{red, green};
    profile->SetCompactPalette(palette, 2);
    profile->paletteIndexToMaterialTypeId[0] = 3;
    profile->paletteIndexToMaterialTypeId[1] = 6;
    return profile;
}

/// Two voxels of file palette indexes 10 (red, material 3) and 20 (green, material 6), meshed as the model was.
MeshPtr TwoVoxelMesh() {
    VoxelMesher::VoxelInput input = VoxelMesher::VoxelInput::Empty(2, 1, 1);
    input.At(0, 0, 0) = 10;
    input.At(1, 0, 0) = 20;
    // Table and palette are looked up by file index, so both span all 256 values though two are in
    // use.
    std::vector<uint8_t> table(256, 0);
    table[10] = 3, table[20] = 6;
    std::vector<Color> palette(256, colors::white);
    palette[10] = red, palette[20] = green;
    return VoxelMesher::GenerateMesh(input, table, palette);
}

TEST(VoxelLitHydration, TheNearestSourceFillsThePaletteAndTableThroughItsMapElseTheMeshElseItsOwnOrder) {
    enum class From { Map, Mesh, CompactPalette };
    for (const From from : {From::Map, From::Mesh, From::CompactPalette}) {
        SCOPED_TRACE(static_cast<int>(from));
        TestWorld world;
        RegisterContent();
        SceneObject& model = SceneObject::Create("Model");
        model.AddWith<VoxelMeshSource>([&](VoxelMeshSource& source) {
            source.profile = TwoColourProfile();
            // Position in the map is the compact index and the value is the file index: compact 0
            // (red) goes to 10 and compact 1 (green) to 20.
            if (from == From::Map) source.compactToMagicaMap = {10, 20};
        });
        SceneObject& piece = model.AddChild("Piece");
        // With no map set, the mesh is what can tell that red belongs at 10 and green at 20.
        if (from == From::Mesh) piece.Add<MeshFilter>().mesh = TwoVoxelMesh();
        BoxObj& box = piece.Add<BoxObj>();
        ASSERT_TRUE(HydrateVoxelLitFromSource(box));

        EXPECT_TRUE(box.useVoxelLitFormat);
        ASSERT_EQ(box.voxelLitPalette.size(), 256u);
        ASSERT_EQ(box.voxelLitMaterialTypeLut.size(), 256u);
        // With neither map nor mesh the compact order itself is used, so red lands at 0 and green
        // at 1.
        const size_t first = from == From::CompactPalette ? 0 : 10, second = from == From::CompactPalette ? 1 : 20;
        EXPECT_EQ(box.voxelLitPalette[first], (Color32{255, 0, 0, 255}));
        EXPECT_EQ(box.voxelLitPalette[second], (Color32{0, 255, 0, 255}));
        EXPECT_EQ(box.voxelLitMaterialTypeLut[first], 3);
        EXPECT_EQ(box.voxelLitMaterialTypeLut[second], 6);
        const auto filled = std::ranges::count_if(box.voxelLitPalette, [](const Color32& c) { return c.a != 0; });
        EXPECT_EQ(filled, 2) << "every other index is left empty";
    }
}

TEST(VoxelLitHydration, AnAuthoredPaletteOrAMissingSourceLeavesTheObjectAsItIs) {
    TestWorld world;
    RegisterContent();
    SceneObject& model = SceneObject::Create("Model");
    model.AddWith<VoxelMeshSource>([](VoxelMeshSource& source) { source.profile = TwoColourProfile(); });
    BoxObj& authored = model.AddChild("Authored").Add<BoxObj>();
    authored.useVoxelLitFormat = true;
    authored.voxelLitPalette.assign(256, Color32{0, 0, 0, 0});
    // One visible colour is enough to make the palette count as authored. This source has no map
    // and the object no mesh, so hydration would write opaque red and material 3 at index 0; the
    // alpha of 0 and the material 5 found there show that it did not.
    authored.voxelLitPalette[7] = Color32{1, 2, 3, 255};
    authored.voxelLitMaterialTypeLut.assign(256, 5);
    authored.TryHydrateVoxelLitFromSource();
    EXPECT_EQ(authored.voxelLitPalette[0].a, 0);
    EXPECT_EQ(authored.voxelLitMaterialTypeLut[0], 5);

    // Same size and same flag as the authored one, but every alpha is 0, so size and flag alone
    // must not stop the refill.
    BoxObj& transparent = model.AddChild("Transparent").Add<BoxObj>();
    transparent.useVoxelLitFormat = true;
    transparent.voxelLitPalette.assign(256, Color32{0, 0, 0, 0});
    transparent.voxelLitMaterialTypeLut.assign(256, 0);
    transparent.TryHydrateVoxelLitFromSource();
    EXPECT_EQ(transparent.voxelLitPalette[0], (Color32{255, 0, 0, 255})) << "a palette with no colour is refilled";

    // Created at the top of the scene, outside the model, so there is no source above it to find.
    // The call must then return false and leave the format flag unset.
    BoxObj& alone = SceneObject::Create("Alone").Add<BoxObj>();
    EXPECT_FALSE(HydrateVoxelLitFromSource(alone));
    EXPECT_FALSE(alone.useVoxelLitFormat);
}

}  // namespace
}  // namespace rf
