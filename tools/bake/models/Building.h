#pragma once

#include <functional>

#include "bake/models/Model.h"
#include "bake/models/Surfaces.h"

namespace rf::models {

/// How a building is made: a footing, storeys of four walls under a floor slab, and a roof. All sizes are in
/// 0.1 m cells; x runs along the front, which looks towards -z.
struct BuildingSpec {
    enum class Roof { Pitched, Flat, Battlements };

    std::string name;  ///< The folder of its models, under "buildings/".
    int width = 60, depth = 50, storeys = 2;
    int wallHeight = 26, thickness = 2, slab = 2;

    /// The wall's face at (u, v) of a wall `length` cells long; v counts from the footing, through all storeys.
    std::function<uint8_t(int u, int v, int length)> face;
    std::vector<Material> wallMaterials;

    uint8_t frame = frameWhite;  ///< Window and door frames.
    uint8_t sill = rf::models::sill;
    uint8_t band = concreteDark;  ///< The edge of each floor slab, seen from outside.
    int windowWidth = 6, windowHeight = 10, windowSpacing = 14;
    int doorWidth = 10, doorHeight = 22;  ///< Wide and tall enough for the player to walk in.

    Roof roof = Roof::Pitched;
    std::array<uint8_t, 3> roofShades{tile, tileDark, tileLight};
    uint8_t ridgeInk = ridge;
    Material roofMaterial = Material::Bricks;
};

/// Adds the building's models and its assembly, named `plan.name`.
void AddBuilding(Catalogue& catalogue, const BuildingSpec& plan);

/// One wall of a storey, drawn along x with its thickness along z: windows every `windowSpacing` cells, and on
/// the ground floor of the front a door in the middle.
Canvas Wall(const BuildingSpec& plan, int length, int storey, bool door);

/// The roof that sits on the top slab: its size follows from the building's.
Canvas RoofOf(const BuildingSpec& plan);

/// Plaster in `shades[0]`, with a plinth and corner quoins in `shades[1]`.
std::function<uint8_t(int, int, int)> Plaster(uint8_t face, uint8_t shade);

/// Brick or stone in the bond of `style`.
std::function<uint8_t(int, int, int)> Bond(BrickStyle style);

/// Weatherboards of painted wood.
std::function<uint8_t(int, int, int)> Boards(WoodStyle style);

}  // namespace rf::models
