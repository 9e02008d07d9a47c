// The buildings that the catalogue spawns and the Yard shows: a house and a tower, each of many modest pieces on
#include <algorithm>
// an anchored footing, so that a cut rebuilds only the piece that it hits.
#include "bake/models/Building.h"

namespace rf::models {
namespace {

// Sizes and offsets are counted in cells, and multiplied by this 0.1 m when a piece is placed.
constexpr float cell = 0.1f;
constexpr int footingHeight = 3, footingMargin = 2;

// Takes the list by value, so the spec's own list stays as it was. An ink whose material is
// already present adds nothing, even if an earlier ink in the same call brought it in.
std::vector<Material> Join(std::vector<Material> materials, std::initializer_list<uint8_t> inks) {
    for (const uint8_t ink : inks)
        if (!std::ranges::count(materials, MaterialOf(ink))) materials.push_back(MaterialOf(ink));
    return materials;
}

Canvas Footing(const BuildingSpec& plan) {
    Canvas c({plan.width + 2 * footingMargin, footingHeight, plan.depth + 2 * footingMargin});
    c.Box({0, 0, 0}, c.Size(), footingDark);
    // Painted second, so it replaces the top layer at y = 2 and leaves two dark layers below.
    c.Box({0, footingHeight - 1, 0}, c.Size(), footing);
    return c;
}

Canvas Floor(const BuildingSpec& plan) {
    Canvas c({plan.width, plan.slab, plan.depth});
    c.Fill({0, 0, 0}, c.Size(), [&](Int3 p) {
        const bool edge = p.x == 0 || p.z == 0 || p.x == plan.width - 1 || p.z == plan.depth - 1;
        return std::optional<uint8_t>(edge ? plan.band : uint8_t{concrete});
    });
    return c;
}

/// The pieces of one storey: front, back, two sides, and the slab over them.
void AddStorey(Catalogue& catalogue, const BuildingSpec& plan, int storey, Assembly& assembly) {
    const std::string folder = "buildings/" + plan.name + "/";
    // Upper storeys share their model names: storeys 1 to 3 of the tower place the same front,
    // back and side names.
    const std::string level = storey == 0 ? "_ground" : "_upper";
    const std::vector<Material> wallMaterials = Join(plan.wallMaterials, {glass, plan.frame, plan.sill});
    const int w = plan.width, d = plan.depth, t = plan.thickness, h = plan.wallHeight;
    const std::string front = folder + "front" + level, back = folder + "back" + level;
    const std::string side = folder + "side" + level, floor = folder + "floor";
    catalogue.Add({front, cell, wallMaterials, Wall(plan, w, storey, storey == 0)});
    catalogue.Add({back, cell, wallMaterials, Wall(plan, w, storey, false)});
    // The sides fit between the front and back walls, so they are shorter by two thicknesses: 30 -
    // 2 * 3 = 24 cells for the tower. The turn lays that length along z.
    catalogue.Add({side, cell, wallMaterials, Wall(plan, d - 2 * t, storey, false).TurnedY()});
    catalogue.Add({floor, cell, Join({Material::Stone}, {plan.band}), Floor(plan)});

    // Height in cells of the storey's underside: the footing, then a wall and a slab for each
    // storey below. A piece is placed by its centre, hence the halves in what follows.
    const float base = footingHeight + storey * (h + plan.slab);
    const float y = (base + h * 0.5f) * cell;
    // Moves a wall in by half its thickness, so that its outer face meets the slab's edge: for the
    // tower (30 - 3) * 0.5 * 0.1 = 1.35 m, and half of the 0.3 m wall brings it to 1.5 m.
    const float alongZ = (d - t) * 0.5f * cell, alongX = (w - t) * 0.5f * cell;
    auto& pieces = assembly.pieces;
    pieces.push_back({front, {0.0f, y, -alongZ}, "wall", "", std::nullopt, storey});
    pieces.push_back({back, {0.0f, y, alongZ}, "wall", "", std::nullopt, storey});
    pieces.push_back({side, {-alongX, y, 0.0f}, "wall", "", std::nullopt, storey});
    pieces.push_back({side, {alongX, y, 0.0f}, "wall", "", std::nullopt, storey});
    pieces.push_back({floor, {0.0f, (base + h + plan.slab * 0.5f) * cell, 0.0f}, "floor", "", std::nullopt, storey});
}

BuildingSpec House() {
    BuildingSpec plan;
    plan.name = "house";
    plan.face = Bond(redBrick);
    plan.wallMaterials = {Material::Bricks};
    return plan;
}

BuildingSpec Tower() {
    BuildingSpec plan;
    plan.name = "tower";
    plan.width = plan.depth = 30;
    plan.storeys = 4;
    plan.wallHeight = 24;
    plan.thickness = 3;
    plan.face = Bond(dressedStone);
    plan.wallMaterials = {Material::Stone};
    plan.frame = post;
    plan.sill = stoneBlockLight;
    plan.band = stoneJoint;
    plan.windowWidth = 3;
    plan.windowHeight = 7;
    plan.windowSpacing = 9;
    plan.doorWidth = 8;
    plan.doorHeight = 20;
    plan.roof = BuildingSpec::Roof::Battlements;
    plan.roofMaterial = Material::Stone;
    return plan;
}

}  // namespace

void AddBuilding(Catalogue& catalogue, const BuildingSpec& plan) {
    const std::string folder = "buildings/" + plan.name + "/";
    Assembly assembly{plan.name, {}};
    catalogue.Add({folder + "footing", cell, {Material::Stone}, Footing(plan)});
    assembly.pieces.push_back({folder + "footing", {0.0f, footingHeight * 0.5f * cell, 0.0f}, "footing"});
    for (int storey = 0; storey < plan.storeys; ++storey) AddStorey(catalogue, plan, storey, assembly);

    const Canvas roof = RoofOf(plan);
    // Must add up the same heights as the base in AddStorey, or the roof would float above the top
    // slab or sink into it.
    const float top = footingHeight + plan.storeys * (plan.wallHeight + plan.slab);
    std::vector<Material> roofMaterials = Join(plan.wallMaterials, {plan.sill, plan.ridgeInk});
    // Join takes inks, so the roof's material, which is given directly, needs its own check for a
    // duplicate.
    if (!std::ranges::count(roofMaterials, plan.roofMaterial)) roofMaterials.push_back(plan.roofMaterial);
    catalogue.Add({folder + "roof", cell, roofMaterials, roof});
    // The roof carries the number of the top storey, 3 for the tower, rather than one of its own.
    assembly.pieces.push_back({folder + "roof",
                               {0.0f, (top + roof.Size().y * 0.5f) * cell, 0.0f},
                               "roof",
                               "",
                               std::nullopt,
                               plan.storeys - 1});
    catalogue.assemblies.push_back(std::move(assembly));
}

void AddBuildings(Catalogue& catalogue) {
    AddBuilding(catalogue, House());
    AddBuilding(catalogue, Tower());
}

}  // namespace rf::models
