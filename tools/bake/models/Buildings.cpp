// The buildings that the catalogue spawns and the Yard shows: a house and a tower, each of many modest pieces on
// an anchored footing, so that a cut rebuilds only the piece that it hits.
#include "bake/models/Building.h"

namespace rf::models {
namespace {

constexpr float cell = 0.1f;
constexpr int footingHeight = 3, footingMargin = 2;

std::vector<Material> Join(std::vector<Material> materials, std::initializer_list<uint8_t> inks) {
    for (const uint8_t ink : inks)
        if (!std::ranges::count(materials, MaterialOf(ink))) materials.push_back(MaterialOf(ink));
    return materials;
}

Canvas Footing(const BuildingSpec& spec) {
    Canvas c({spec.width + 2 * footingMargin, footingHeight, spec.depth + 2 * footingMargin});
    c.Box({0, 0, 0}, c.Size(), footingDark);
    c.Box({0, footingHeight - 1, 0}, c.Size(), footing);
    return c;
}

Canvas Floor(const BuildingSpec& spec) {
    Canvas c({spec.width, spec.slab, spec.depth});
    c.Fill({0, 0, 0}, c.Size(), [&](Int3 p) {
        const bool edge = p.x == 0 || p.z == 0 || p.x == spec.width - 1 || p.z == spec.depth - 1;
        return std::optional<uint8_t>(edge ? spec.band : uint8_t{concrete});
    });
    return c;
}

/// The pieces of one storey: front, back, two sides, and the slab over them.
void AddStorey(Catalogue& catalogue, const BuildingSpec& spec, int storey, Assembly& assembly) {
    const std::string folder = "buildings/" + spec.name + "/";
    const std::string level = storey == 0 ? "_ground" : "_upper";
    const std::vector<Material> wallMaterials = Join(spec.wallMaterials, {glass, spec.frame, spec.sill});
    const int w = spec.width, d = spec.depth, t = spec.thickness, h = spec.wallHeight;
    const std::string front = folder + "front" + level, back = folder + "back" + level;
    const std::string side = folder + "side" + level, floor = folder + "floor";
    catalogue.Add({front, cell, wallMaterials, Wall(spec, w, storey, storey == 0)});
    catalogue.Add({back, cell, wallMaterials, Wall(spec, w, storey, false)});
    catalogue.Add({side, cell, wallMaterials, Wall(spec, d - 2 * t, storey, false).TurnedY()});
    catalogue.Add({floor, cell, Join({Material::Stone}, {spec.band}), Floor(spec)});

    const float base = footingHeight + storey * (h + spec.slab);
    const float y = (base + h * 0.5f) * cell;
    const float alongZ = (d - t) * 0.5f * cell, alongX = (w - t) * 0.5f * cell;
    auto& pieces = assembly.pieces;
    pieces.push_back({front, {0.0f, y, -alongZ}, "wall", "", std::nullopt, storey});
    pieces.push_back({back, {0.0f, y, alongZ}, "wall", "", std::nullopt, storey});
    pieces.push_back({side, {-alongX, y, 0.0f}, "wall", "", std::nullopt, storey});
    pieces.push_back({side, {alongX, y, 0.0f}, "wall", "", std::nullopt, storey});
    pieces.push_back({floor, {0.0f, (base + h + spec.slab * 0.5f) * cell, 0.0f}, "floor", "", std::nullopt, storey});
}

BuildingSpec House() {
    BuildingSpec spec;
    spec.name = "house";
    spec.face = Bond(redBrick);
    spec.wallMaterials = {Material::Bricks};
    return spec;
}

BuildingSpec Tower() {
    BuildingSpec spec;
    spec.name = "tower";
    spec.width = spec.depth = 30;
    spec.storeys = 4;
    spec.wallHeight = 24;
    spec.thickness = 3;
    spec.face = Bond(dressedStone);
    spec.wallMaterials = {Material::Stone};
    spec.frame = post;
    spec.sill = stoneBlockLight;
    spec.band = stoneJoint;
    spec.windowWidth = 3;
    spec.windowHeight = 7;
    spec.windowSpacing = 9;
    spec.doorWidth = 8;
    spec.doorHeight = 20;
    spec.roof = BuildingSpec::Roof::Battlements;
    spec.roofMaterial = Material::Stone;
    return spec;
}

}  // namespace

void AddBuilding(Catalogue& catalogue, const BuildingSpec& spec) {
    const std::string folder = "buildings/" + spec.name + "/";
    Assembly assembly{spec.name, {}};
    catalogue.Add({folder + "footing", cell, {Material::Stone}, Footing(spec)});
    assembly.pieces.push_back({folder + "footing", {0.0f, footingHeight * 0.5f * cell, 0.0f}, "footing"});
    for (int storey = 0; storey < spec.storeys; ++storey) AddStorey(catalogue, spec, storey, assembly);

    const Canvas roof = RoofOf(spec);
    const float top = footingHeight + spec.storeys * (spec.wallHeight + spec.slab);
    std::vector<Material> roofMaterials = Join(spec.wallMaterials, {spec.sill, spec.ridgeInk});
    if (!std::ranges::count(roofMaterials, spec.roofMaterial)) roofMaterials.push_back(spec.roofMaterial);
    catalogue.Add({folder + "roof", cell, roofMaterials, roof});
    assembly.pieces.push_back({folder + "roof",
                               {0.0f, (top + roof.Size().y * 0.5f) * cell, 0.0f},
                               "roof",
                               "",
                               std::nullopt,
                               spec.storeys - 1});
    catalogue.assemblies.push_back(std::move(assembly));
}

void AddBuildings(Catalogue& catalogue) {
    AddBuilding(catalogue, House());
    AddBuilding(catalogue, Tower());
}

}  // namespace rf::models
