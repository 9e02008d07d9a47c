/*
 * Turns baked models into voxel objects that can be cut. A model is imported once into a detached
 * BoxObj, which serves as the master copy. Each new object then gets the master's voxel data, the
 * shared mesh, and a palette material picked by the model's main material. Asking for that main
 * material goes through the same import, so it needs the model file too.
 */
#include "content/VoxelObjectModels.h"

#include <fmt/core.h>

#include <array>

#include "Kerf/runtime/BoxObj.h"
#include "content/KerfPool.h"
#include "destruction/VoxelFiles.h"
#include "destruction/VoxelImporter.h"
#include "destruction/VoxelMaterialProfile.h"
#include "platform/core/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr std::string_view indexFile = "models/ModelIndex.json";
constexpr std::string_view profileFile = "models/VoxelMaterialProfile.json";

/// What the index says of one model.
struct IndexEntry {
    float voxelSize = 0.1f;
    // Stays Default when the index gives the model no materials, or an empty list.
    VoxelMaterialType material = VoxelMaterialType::Default;
};

IndexEntry ReadIndexEntry(std::string_view name) {
    IndexEntry entry;
    JsonValue::Parse(Assets::ReadText(indexFile), std::string(indexFile), [&](const JsonValue& json) {
        const auto models = json.AsMembers().at("models").AsMembers();
        const auto model = models.find(name);
        if (model == models.end()) json.Fail(fmt::format("no model {}", name));
        const auto fields = model->second.AsMembers();
        entry.voxelSize = static_cast<float>(fields.at("voxelSize").AsNumber());
        const auto materials = fields.find("materials");
        // Only the first listed material is read; the others have no effect here.
        if (materials != fields.end() && !materials->second.AsArray().empty())
            ReadJson(materials->second.AsArray().front(), entry.material);
    });
    return entry;
}

std::vector<uint8_t> MaterialTable() {
    std::vector<uint8_t> table;
    JsonValue::Parse(Assets::ReadText(profileFile), std::string(profileFile), [&](const JsonValue& json) {
        for (const JsonValue& type : json.AsMembers().at("paletteIndexToMaterialTypeId").AsArray(256, 256))
            table.push_back(static_cast<uint8_t>(type.AsInteger(0, 255)));
    });
    return table;
}

/// A model imported once into a voxel object that no scene holds, to copy from.
struct ImportedModel {
    BoxObj data;
    MeshPtr mesh;
    IndexEntry entry;
};

// The entry has to be read before the mesh is built, because the import takes its voxel size. A
// missing or empty file throws before anything is made.
const ImportedModel& Import(std::string_view name) {
    return *Assets::GetOrMake<ImportedModel>(name, [name] {
        const std::string file = fmt::format("models/{}.vox", name);
        if (!Assets::Exists(file)) throw AssetError(fmt::format("[VoxelObjectModels] {} is missing", file));
        const VoxelReader::VoxelFileResult read = VoxelReader::Read(Assets::Path(file));
        if (read.IsEmpty()) throw AssetError(fmt::format("[VoxelObjectModels] {} holds no voxels", file));
        // Shared by all imports and filled by the first to reach it; a throw leaves it unset, to
        // be tried again.
        static const std::vector<uint8_t> materials = MaterialTable();
        auto imported = std::make_shared<ImportedModel>();
        imported->entry = ReadIndexEntry(name);
        imported->mesh =
            VoxelImporter::Import(read.VoxelData, read.Palette, materials, imported->entry.voxelSize, imported->data);
        return imported;
    });
}

/// The game's one palette as a strip, shaded as `type`: debris cubes take their source's material, and find their
/// voxel's colour in it.
const MaterialPtr& PaletteMaterial(VoxelMaterialType type) {
    // The materials for all types are built together on the first call, each at the position of
    // its type's number, so the profile is read only once. Palette entries beyond the profile's
    // own stay fully transparent black.
    static const std::array<MaterialPtr, voxelMaterialTypeCount> materials = [] {
        const auto profile = Assets::Load<VoxelMaterialProfile>("models/VoxelMaterialProfile");
        std::array<Color32, 256> strip{};
        const std::span<const Color> palette = profile->CompactPalette();
        // Both bounds matter: a palette of 40 colours fills slots 0 to 39, and one of 300 stops at
        // slot 255.
        for (size_t i = 0; i < std::min<size_t>(palette.size(), strip.size()); ++i)
            strip[i] = Color32::From(palette[i].WithAlpha(1.0f));
        std::array<MaterialPtr, voxelMaterialTypeCount> made;
        for (int i = 0; i < voxelMaterialTypeCount; ++i) made[size_t(i)] = VoxelPaletteMaterial(strip, i);
        return made;
    }();
    // The remainder keeps an out-of-range type inside the array: with N types, the number N gives
    // material 0.
    return materials[static_cast<size_t>(type) % materials.size()];
}

// Copies field by field, so a field newly filled by the import must be added here too, or placed
// objects keep its default. The mesh and renderer links are left out, since they belong to the
// object being built and the caller sets them.
void CopyVoxels(const BoxObj& from, BoxObj& to) {
    to.allSubList = from.allSubList;
    to.voxelSize = from.voxelSize;
    to.voxelSize3D = from.voxelSize3D;
    to.canCusVoxelSize = from.canCusVoxelSize;
    to.cusVoxelSize = from.cusVoxelSize;
    to.sizeX = from.sizeX, to.sizeY = from.sizeY, to.sizeZ = from.sizeZ;
    to.lastLossyScale = from.lastLossyScale;
    to.totalColors = from.totalColors;
    to.useVoxelLitFormat = from.useVoxelLitFormat;
    to.voxelLitPalette = from.voxelLitPalette;
    to.voxelLitMaterialTypeLut = from.voxelLitMaterialTypeLut;
    to.gridOriginalIndicesArr = from.gridOriginalIndicesArr;
    to.gridCellDataArr = from.gridCellDataArr;
    to.gridLeafLength = from.gridLeafLength;
    to.gridCellLength = from.gridCellLength;
    to.quadRects = from.quadRects;
}

}  // namespace

BoxObj& AddBakedVoxelObject(SceneObject& object, std::string_view model) {
    // Comes first, so that a missing model throws before the object has gained any component.
    const ImportedModel& imported = Import(model);
    object.Add<MeshFilter>().mesh = imported.mesh;
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    renderer.SetMaterial(PaletteMaterial(imported.entry.material));
    BoxObj& box = object.Add<BoxObj>();
    CopyVoxels(imported.data, box);
    box.sharedMesh = imported.mesh;
    // Points at the renderer on this same object, so the renderer has to be added before the box
    // is linked to it.
    box.meshRend = &renderer;
    return box;
}

// The first call for a model does the full import and can throw as that does; once an object of
// the model has been added, it reads the stored entry.
VoxelMaterialType MainMaterialOf(std::string_view model) {
    return Import(model).entry.material;
}

}  // namespace rf
