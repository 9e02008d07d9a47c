/*
 * Reads every baked model back through the voxel reader and holds it against the index and the
 * shared material profile. The fixture parses both JSON files once, and its helpers turn a model
 * name into voxel data and a palette index into a material name. From there the tests check the
 * profile itself, then sizes, materials and colours, then how well the mesher can merge faces, and
 * last that the catalogue has the models and assemblies it needs.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "destruction/VoxelFiles.h"
#include "platform/core/Assets.h"

// The models that the build bakes into the assets, read back as the game reads them.
namespace rf {
namespace {

using Json = nlohmann::json;

// The position is the material type id used in the profile, so the order must match those ids.
const char* const materialNames[] = {"Default", "Wood", "Metal", "Glass", "Stone", "Rubber", "Bricks", "Plastic"};

Json ReadAsset(const std::string& file) {
    return Json::parse(Assets::ReadText(file));
}

/// The baked index of models and assemblies, and the one material profile that all models share.
struct BakedModels : testing::Test {
    static inline const Json index = ReadAsset("models/ModelIndex.json");
    static inline const Json profile = ReadAsset("models/VoxelMaterialProfile.json");

    static VoxelReader::VoxelFileResult Read(const std::string& model) {
        return VoxelReader::Read(Assets::Path("models/" + model + ".vox"));
    }

    // The lookup is in bounds only while the profile has 256 entries with ids from 0 to 7, which
    // the first test checks.
    static std::string MaterialOf(uint8_t index) {
        return materialNames[profile["paletteIndexToMaterialTypeId"][index].get<int>()];
    }
};

TEST_F(BakedModels, TheProfileGivesEachOfThe256IndexesAMaterialAndEachMaterialSomeIndexes) {
    const Json& types = profile["paletteIndexToMaterialTypeId"];
    ASSERT_EQ(types.size(), 256u);
    std::set<int> used;
    for (const Json& type : types) {
        ASSERT_TRUE(type.is_number_integer());
        ASSERT_GE(type.get<int>(), 0);
        ASSERT_LT(type.get<int>(), 8);
        used.insert(type.get<int>());
    }
    // All eight ids must occur, so no material is left without a palette index to paint it with.
    EXPECT_EQ(used.size(), 8u);
    EXPECT_EQ(profile["compactPalette"].size(), 256u);
}

TEST_F(BakedModels, EachReadsBackAtItsSizeWithTheSharedPaletteAndOnlyItsOwnMaterials) {
    ASSERT_GT(index["models"].size(), 100u);
    for (const auto& [name, entry] : index["models"].items()) {
        SCOPED_TRACE(name);
        const VoxelReader::VoxelFileResult file = Read(name);
        ASSERT_FALSE(file.IsEmpty());
        const VoxelMesher::VoxelInput& grid = file.VoxelData;
        EXPECT_EQ(std::vector<int>({grid.SizeX, grid.SizeY, grid.SizeZ}), entry["size"].get<std::vector<int>>());
        const auto allowed = entry["materials"].get<std::set<std::string>>();
        std::set<std::string> found;
        for (const uint8_t cell : grid.Colors) {
            // Empty cells are skipped; they too hold a palette index, and its material would be
            // counted as part of the model.
            if (cell != VoxelMesher::EditorEmptyVoxelIndex) found.insert(MaterialOf(cell));
        }
        // Both sides are std::set and therefore sorted, which std::ranges::includes requires. A
        // material that is listed but not found does not fail.
        EXPECT_TRUE(std::ranges::includes(allowed, found)) << fmt::format("{}", fmt::join(found, ", "));
        for (size_t i = 0; i < 255; ++i) {
            const Color srgb = file.Palette[i].Srgb();
            // Drops the leading character of the colour string and reads the rest as hexadecimal.
            const auto hex = std::stoul(profile["compactPalette"][i].get<std::string>().substr(1), nullptr, 16);
            const Color authored = Color::Hex(static_cast<uint32_t>(hex));
            // A tolerance of 1.5 / 255 accepts a channel that is one byte step off through
            // rounding, and refuses two steps. The assertion ends the test at the first bad colour
            // instead of reporting it again for each model.
            ASSERT_NEAR(srgb.r, authored.r, 1.5f / 255) << i;
            ASSERT_NEAR(srgb.g, authored.g, 1.5f / 255) << i;
            ASSERT_NEAR(srgb.b, authored.b, 1.5f / 255) << i;
        }
    }
}

/// The faces between a filled cell and an empty one: what the mesher would draw without merging.
int VisibleFaces(const VoxelMesher::VoxelInput& grid) {
    const auto empty = [&](int x, int y, int z) {
        const bool outside = x < 0 || y < 0 || z < 0 || x >= grid.SizeX || y >= grid.SizeY || z >= grid.SizeZ;
        // The bounds test comes first and short-circuits, so At is never called with a coordinate
        // outside the grid. Beyond the grid counts as empty, which makes the outer faces visible.
        return outside || grid.At(x, y, z) == VoxelMesher::EditorEmptyVoxelIndex;
    };
    int faces = 0;
    for (int x = 0; x < grid.SizeX; ++x)
        for (int y = 0; y < grid.SizeY; ++y)
            for (int z = 0; z < grid.SizeZ; ++z) {
                if (empty(x, y, z)) continue;
                // Each true adds one face. A single cell alone gives 6, and two side by side give
                // 10, since the two faces between them are hidden.
                faces += empty(x - 1, y, z) + empty(x + 1, y, z) + empty(x, y - 1, z) + empty(x, y + 1, z) +
                         empty(x, y, z - 1) + empty(x, y, z + 1);
            }
    return faces;
}

TEST_F(BakedModels, WorldModelsAreShadedByBrickPlankAndPanelSoThatTheirFacesMerge) {
    for (const auto& [name, entry] : index["models"].items()) {
        // Finer models are skipped; those of exactly 0.1 m are kept, as the value is read as a
        // float before it is compared.
        if (entry["voxelSize"].get<float>() < 0.1f) continue;
        SCOPED_TRACE(name);
        const VoxelMesher::VoxelInput grid = Read(name).VoxelData;
        // Small round props are shaped by their curves rather than their shading.
        if (std::ranges::count_if(grid.Colors, [](uint8_t cell) { return cell != 255; }) < 1000) continue;
        // The mesher emits four vertices for each quad.
        const size_t quads = VoxelMesher::GenerateMesh(grid)->Vertices<VoxelMesher::Vertex>().size() / 4;
        // Shading voxel by voxel would leave nearly one quad per face.
        EXPECT_LE(quads * 3, static_cast<size_t>(VisibleFaces(grid))) << quads << " quads";
    }
}

TEST_F(BakedModels, TheCatalogueHasAModelForEachToolAndAPropOfEveryMaterial) {
    for (const char* tool : {"pistol", "rifle", "carbine", "shotgun", "launcher", "hammer", "blade", "grenade", "bomb",
                             "physgun", "toolgun"}) {
        SCOPED_TRACE(tool);
        ASSERT_TRUE(index["models"].contains(std::string("tools/") + tool));
        const float voxel = index["models"][std::string("tools/") + tool]["voxelSize"].get<float>();
        EXPECT_TRUE(voxel >= 0.015f && voxel <= 0.035f) << voxel;
    }
    EXPECT_TRUE(index["models"].contains("props/crate"));
    std::set<std::string> propMaterials;
    for (const auto& [name, entry] : index["models"].items()) {
        if (name.starts_with("props/")) {
            // Materials are gathered over all props, so a prop made of several counts for each of
            // them.
            for (const Json& material : entry["materials"]) propMaterials.insert(material.get<std::string>());
        }
    }
    EXPECT_EQ(propMaterials.size(), 8u);
    for (const char* assembly : {"wall", "tower", "house", "car", "npc", "ragdoll", "pier"}) {
        EXPECT_TRUE(index["assemblies"].contains(assembly)) << assembly;
    }
}

}  // namespace
}  // namespace rf
