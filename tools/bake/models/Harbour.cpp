// The Harbour's houses, each of its own size, face and roof, with storeys that fall one by one, and its pier.
#include "bake/models/Building.h"

namespace rf::models {
namespace {

BuildingSpec Variant(std::string name, int width, int depth, int storeys) {
    BuildingSpec plan;
    plan.name = std::move(name);
    plan.width = width;
    plan.depth = depth;
    plan.storeys = storeys;
    return plan;
}

// The facing helpers replace the wall materials rather than add to them, so a plan should get one
// facing; a second would overwrite the first.
void BrickFaced(BuildingSpec& plan, BrickStyle style) {
    plan.face = Bond(style);
    plan.wallMaterials = {Material::Bricks};
}

void Plastered(BuildingSpec& plan, uint8_t face, uint8_t shade) {
    plan.face = Plaster(face, shade);
    plan.wallMaterials = {Material::Stone};
    // The band inks the rim of the floor slabs, which then matches the plaster's shade.
    plan.band = shade;
}

void Boarded(BuildingSpec& plan, uint8_t paint, uint8_t shade) {
    // The paint is listed twice against one entry of the shade, so it makes up two thirds of the
    // list.
    plan.face = Boards({{paint, paint, shade}, shade});
    plan.wallMaterials = {Material::Wood};
    plan.thickness = 2;
}

void Slated(BuildingSpec& plan) {
    plan.roofShades = {slate, slateShade, slate};
    // Also reaches the roof's material list, since AddBuilding joins in the material of this ink.
    plan.ridgeInk = slateShade;
    plan.roofMaterial = Material::Stone;
}

std::vector<BuildingSpec> Houses() {
    std::vector<BuildingSpec> houses;
    // A later emplace_back may move the vector's storage and leave this reference dangling, so
    // each house must be finished before the next is added.
    BuildingSpec& h1 = houses.emplace_back(Variant("harbour_house_1", 50, 40, 2));
    BrickFaced(h1, yellowBrick);
    BuildingSpec& h2 = houses.emplace_back(Variant("harbour_house_2", 40, 40, 3));
    Plastered(h2, plasterCream, plasterCreamShade);
    h2.roof = BuildingSpec::Roof::Flat;
    BuildingSpec& h3 = houses.emplace_back(Variant("harbour_house_3", 50, 36, 2));
    Boarded(h3, woodBlue, woodBlueShade);
    Slated(h3);
    BuildingSpec& h4 = houses.emplace_back(Variant("harbour_house_4", 60, 40, 3));
    BrickFaced(h4, brownBrick);
    Slated(h4);
    BuildingSpec& h5 = houses.emplace_back(Variant("harbour_house_5", 40, 36, 2));
    Plastered(h5, plasterPink, plasterPinkShade);
    BuildingSpec& h6 = houses.emplace_back(Variant("harbour_house_6", 44, 40, 2));
    Boarded(h6, woodRed, woodRedShade);
    h6.frame = frameWhite;
    BuildingSpec& h7 = houses.emplace_back(Variant("harbour_house_7", 36, 36, 3));
    Plastered(h7, plasterBlue, plasterBlueShade);
    h7.roof = BuildingSpec::Roof::Flat;
    BuildingSpec& h8 = houses.emplace_back(Variant("harbour_house_8", 46, 38, 2));
    Plastered(h8, plasterGreen, plasterGreenShade);
    Slated(h8);
    return houses;
}

constexpr float cell = 0.1f;
constexpr int deckLength = 40, deckWidth = 30, deckThickness = 2, postHeight = 40, postSize = 3;
// Five decks of 40 cells at 0.1 m make a pier 20 m long.
constexpr int spans = 5;

/// Planks laid across the pier, with a darker kerb along each edge.
Canvas Deck() {
    Canvas c({deckLength, deckThickness, deckWidth});
    c.Fill({0, 0, 0}, c.Size(), [](Int3 p) -> std::optional<uint8_t> {
        // The kerb differs in ink alone: the rows z = 0 and z = 29 are as high as the planks.
        if (p.z < 1 || p.z >= deckWidth - 1) return deckDark;
        return PlankAt(deckPlanks, p.z, p.x, 3);
    });
    return c;
}

Canvas Post() {
    Canvas c({postSize, postHeight, postSize});
    // Dark rings at y = 8, 17, 26 and 35.
    c.Fill({0, 0, 0}, c.Size(), [](Int3 p) { return std::optional<uint8_t>(p.y % 9 == 8 ? postDark : post); });
    return c;
}

Canvas Bollard() {
    Canvas c({3, 4, 3});
    // The corner cells' centres lie 1.41 from the axis, within 1.6, so each layer is a full three
    // by three square.
    c.Cylinder(1, {1.5f, 0.0f, 1.5f}, 1.6f, 0, 4, blackMetal);
    c.Cylinder(1, {1.5f, 0.0f, 1.5f}, 1.6f, 2, 3, gunmetal);
    return c;
}

/// The pier runs from the shore along +x; its posts stand on the sea bed, which lies 4 m below the deck's top.
void AddPier(Catalogue& catalogue) {
    catalogue.Add({"harbour/pier_deck", cell, {Material::Wood}, Deck()});
    catalogue.Add({"harbour/pier_post", cell, {Material::Wood}, Post()});
    catalogue.Add({"harbour/bollard", cell, {Material::Metal}, Bollard()});
    Assembly pier{"pier", {}};
    // The deck's centre is at (40 + 1) * 0.1 = 4.1 m, which rests its underside on the post tops
    // at 4.0 m.
    const float deckY = (postHeight + deckThickness * 0.5f) * cell;
    for (int span = 0; span < spans; ++span) {
        // Centres run from 2 m to 18 m in steps of 4 m, so the decks meet end to end and the first
        // starts at x = 0.
        const float x = (span + 0.5f) * deckLength * cell;
        pier.pieces.push_back({"harbour/pier_deck", {x, deckY, 0.0f}, "deck"});
        for (const float side : {-1.0f, 1.0f}) {
            // 1.35 m to either side, which sets the posts' outer faces flush with the deck's edges
            // at 1.5 m.
            const float z = side * (deckWidth - postSize) * 0.5f * cell;
            // Posts stand under the far end of each span: for the first, at 2 + 1.85 = 3.85 m. The
            // shore end at x = 0 has none.
            const float postX = x + (deckLength - postSize) * 0.5f * cell;
            pier.pieces.push_back({"harbour/pier_post", {postX, postHeight * 0.5f * cell, z}, "footing"});
            // Spans 1 and 3 carry a pair of bollards. The 4 below is the height of Bollard's
            // canvas and must change with it: the centre at 4.1 + 0.3 = 4.4 m puts the base on the
            // deck's top at 4.2 m.
            if (span % 2 == 1)
                pier.pieces.push_back({"harbour/bollard", {x, deckY + (deckThickness + 4) * 0.5f * cell, z}, "prop"});
        }
    }
    catalogue.assemblies.push_back(std::move(pier));
}

}  // namespace

void AddHarbour(Catalogue& catalogue) {
    // The houses go through the same AddBuilding as the house and the tower, so a change there
    // reaches them too.
    for (const BuildingSpec& plan : Houses()) AddBuilding(catalogue, plan);
    AddPier(catalogue);
}

}  // namespace rf::models
