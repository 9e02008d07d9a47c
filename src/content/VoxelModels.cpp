/*
 * Loads a .vox model by name, bakes it into one centred mesh and keeps the result in the asset
 * store under that name. The mesh takes its colours from the file, its materials from the shared
 * profile and its scale from the model index. Objects then draw that mesh with a single common
 * material.
 */
#include "content/VoxelModels.h"

#include <fmt/core.h>

#include "destruction/VoxelFiles.h"
#include "destruction/VoxelImporter.h"
#include "platform/core/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr std::string_view indexFile = "models/ModelIndex.json";
constexpr std::string_view profileFile = "models/VoxelMaterialProfile.json";

/// The material type of each palette index.
std::vector<uint8_t> MaterialTable() {
    std::vector<uint8_t> table;
    JsonValue::Parse(Assets::ReadText(profileFile), std::string(profileFile), [&](const JsonValue& json) {
        const auto members = json.AsMembers();
        const auto types = members.find("paletteIndexToMaterialTypeId");
        if (types == members.end()) json.Fail("no paletteIndexToMaterialTypeId");
        // The table is indexed by palette byte, so exactly 256 entries are asked for, each within
        // 0 to 255.
        for (const JsonValue& type : types->second.AsArray(256, 256)) {
            table.push_back(static_cast<uint8_t>(type.AsInteger(0, 255)));
        }
    });
    return table;
}

float VoxelSize(std::string_view name) {
    float size = 0.0f;
    JsonValue::Parse(Assets::ReadText(indexFile), std::string(indexFile), [&](const JsonValue& json) {
        const auto models = json.AsMembers().at("models").AsMembers();
        const auto model = models.find(name);
        if (model == models.end()) json.Fail(fmt::format("no model {}", name));
        size = static_cast<float>(model->second.AsMembers().at("voxelSize").AsNumber());
    });
    return size;
}

}  // namespace

const VoxelModel& LoadVoxelModel(std::string_view name) {
    const auto model = Assets::GetOrMake<VoxelModel>(name, [name] {
        const std::string file = fmt::format("models/{}.vox", name);
        if (!Assets::Exists(file)) throw AssetError(fmt::format("[VoxelModels] {} is missing", file));
        const VoxelReader::VoxelFileResult read = VoxelReader::Read(Assets::Path(file));
        if (read.IsEmpty()) throw AssetError(fmt::format("[VoxelModels] {} holds no voxels", file));
        // Read once, for the first model that gets this far. If reading throws, the static stays
        // unset and the next load tries again.
        static const std::vector<uint8_t> materials = MaterialTable();
        const float voxel = VoxelSize(name);
        const VoxelMesher::VoxelInput& grid = read.VoxelData;
        // The size is cells times voxel size: a grid of 10 x 20 x 5 at 0.1 m measures 1 x 2 x 0.5
        // m.
        return std::make_shared<VoxelModel>(VoxelModel{
            VoxelImporter::CentredMesh(grid, materials, read.Palette, voxel),
            Vec3(static_cast<float>(grid.SizeX), static_cast<float>(grid.SizeY), static_cast<float>(grid.SizeZ)) *
                voxel});
    });
    // The local pointer ends here, so the reference relies on the asset store holding the model.
    return *model;
}

// One instance serves every caller, so a property set on it shows on all models drawn with it.
const MaterialPtr& VoxelLitMaterial() {
    static const MaterialPtr material = Material::Create("Rubblefield/VoxelLit");
    return material;
}

void AddVoxelRenderer(SceneObject& object, const VoxelModel& model) {
    object.Add<MeshFilter>().mesh = model.mesh;
    object.Add<MeshRenderer>().SetMaterial(VoxelLitMaterial());
}

}  // namespace rf
