// Bakes every model of the game into "models/<name>.vox" under the assets, beside two files that describe them:
//   "models/ModelIndex.json": for each model its voxel size in metres, its size in cells and the materials that it
//     uses; and for each assembly (a building, the pier, the car, a figure) its pieces, each with the model, the
//     centre of its box in metres from the assembly's origin on the ground, its role, and for parts the parent and
//     the joint's pivot.
//   "models/VoxelMaterialProfile.json": the profile that all models share: the material type of each of the 256
//     palette indexes, and the palette itself in sRGB.
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "bake/BakeStep.h"
#include "bake/models/Model.h"
#include "destruction/VoxelFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace rf::models {
namespace {

using Json = nlohmann::ordered_json;

/// Metres as written: to a tenth of a millimetre, so that the files do not show float noise.
double Metres(float value) {
    return std::round(static_cast<double>(value) * 10000.0) / 10000.0;
}

Json ToJson(Vec3 v) {
    return Json::array({Metres(v.x), Metres(v.y), Metres(v.z)});
}

/// A model must fill its bounds, since the reader crops to the voxels, and keep to its materials. Logs what is
/// wrong, so that one bake lists every fault.
bool Check(const Model& model) {
    bool sound = true;
    const auto fail = [&](const std::string& problem) {
        Log::Error("[ModelBake] {}: {}", model.name, problem);
        sound = false;
    };
    const VoxelMesher::VoxelInput& grid = model.canvas.Grid();
    if (glm::any(glm::greaterThan(model.canvas.Size(), Int3(256)))) fail("more than 256 cells along an axis");
    Int3 min(INT32_MAX), max(INT32_MIN);
    for (int x = 0; x < grid.SizeX; ++x)
        for (int y = 0; y < grid.SizeY; ++y)
            for (int z = 0; z < grid.SizeZ; ++z) {
                const uint8_t index = grid.At(x, y, z);
                if (index == emptyIndex) continue;
                min = glm::min(min, Int3(x, y, z));
                max = glm::max(max, Int3(x, y, z));
                if (!std::ranges::count(model.materials, MaterialOf(index)))
                    fail(fmt::format("index {} is {}", index, materialNames[static_cast<int>(MaterialOf(index))]));
            }
    if (min != Int3(0) || max + 1 != model.canvas.Size())
        fail(fmt::format("the voxels span ({}, {}, {}) to ({}, {}, {}), not all of the bounds", min.x, min.y, min.z,
                         max.x, max.y, max.z));
    return sound;
}

Json ModelEntry(const Model& model) {
    Json materials = Json::array();
    for (const Material material : model.materials) materials.push_back(materialNames[static_cast<int>(material)]);
    const Int3 size = model.canvas.Size();
    return {{"voxelSize", Metres(model.voxelSize)}, {"size", {size.x, size.y, size.z}}, {"materials", materials}};
}

Json AssemblyEntry(const Assembly& assembly) {
    Json pieces = Json::array();
    for (const Piece& piece : assembly.pieces) {
        Json entry{{"model", piece.model}, {"centre", ToJson(piece.centre)}, {"role", piece.role}};
        if (!piece.parent.empty()) entry["parent"] = piece.parent;
        if (piece.pivot) entry["pivot"] = ToJson(*piece.pivot);
        if (piece.storey >= 0) entry["storey"] = piece.storey;
        pieces.push_back(std::move(entry));
    }
    return pieces;
}

/// The one material profile of all models, with the palette that it goes with.
Json Profile() {
    Json types = Json::array(), colours = Json::array();
    for (int i = 0; i < 256; ++i) {
        types.push_back(static_cast<int>(MaterialOf(static_cast<uint8_t>(i))));
        const Color32 c = Color32::From(GamePalette()[i]);
        colours.push_back(fmt::format("#{:02x}{:02x}{:02x}", c.r, c.g, c.b));
    }
    return {{"paletteIndexToMaterialTypeId", types}, {"compactPalette", colours}, {"paletteSize", emptyIndex}};
}

Catalogue MakeCatalogue() {
    Catalogue catalogue;
    for (auto add : {AddHandTools, AddMeleeAndThrown, AddProps, AddBuildings, AddHarbour, AddYard, AddCar, AddFigures})
        add(catalogue);
    return catalogue;
}

const BakeStep step("models", [](const std::filesystem::path& assetFolder) {
    const Catalogue catalogue = MakeCatalogue();
    const std::array<Color, 256> palette = LinearPalette();
    Json models = Json::object(), assemblies = Json::object();
    for (const Model& model : catalogue.models) {
        if (!Check(model)) continue;
        VoxWriter::Write(assetFolder / "models" / (model.name + ".vox"), model.canvas.Grid(), palette, {});
        models[model.name] = ModelEntry(model);
    }
    for (const Assembly& assembly : catalogue.assemblies) {
        for (const Piece& piece : assembly.pieces) catalogue.Find(piece.model);
        assemblies[assembly.name] = AssemblyEntry(assembly);
    }
    const Json index{{"models", models}, {"assemblies", assemblies}};
    Files::WriteText(assetFolder / "models" / "ModelIndex.json", index.dump(1) + "\n");
    Files::WriteText(assetFolder / "models" / "VoxelMaterialProfile.json", Profile().dump(1) + "\n");
});

}  // namespace

const Model& Catalogue::Find(const std::string& name) const {
    const auto found = std::ranges::find(models, name, &Model::name);
    if (found == models.end()) throw std::runtime_error("[ModelBake] No model called " + name);
    return *found;
}

const Model& Catalogue::Add(Model model) {
    const auto found = std::ranges::find(models, model.name, &Model::name);
    if (found != models.end()) return *found;
    return models.emplace_back(std::move(model));
}

}  // namespace rf::models
