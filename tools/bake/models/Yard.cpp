// The Yard's range: the catalogue's brick wall, a wall of each material and of each fragmentation pattern, ramps,
#include <functional>
// the perimeter and the rotator's beam.
#include "bake/models/Model.h"
#include "bake/models/Surfaces.h"

namespace rf::models {
namespace {

// World length of one cell's edge. Models are handed it with their canvas, and AddWallOnFooting
// multiplies cell counts by it, so a wall 30 cells high stands 3.0 tall.
constexpr float cell = 0.1f;

using Face = std::function<uint8_t(int u, int v)>;

struct YardWall {
    std::string name;
    Material material;
    Face face;
};

// The face is asked by x and y alone, so its pattern runs unchanged through the whole depth: both
// sides look alike, and a broken wall shows the same shade inside.
Canvas Slab(Int3 size, const Face& face) {
    Canvas c(size);
    c.Fill({0, 0, 0}, size, [&](Int3 p) { return std::optional<uint8_t>(face(p.x, p.y)); });
    return c;
}

// The second box repaints the top layer of the first, so it has to come after it.
Canvas Footing(Int3 size) {
    Canvas c(size);
    c.Box({0, 0, 0}, size, footingDark);
    c.Box({0, size.y - 1, 0}, size, footing);
    return c;
}

// Frame lines fall on every eighth cell, and the panes between them are split into a darker lower
// part and a lighter upper one: v = 10 gives 10 % 8 = 2, the shade, and v = 13 gives 5, the pane.
uint8_t GlassWall(int u, int v, uint8_t pane, uint8_t shade) {
    // Multiples of 8 give lines at 0, 8 and 16; the next would be 24, just outside a wall of 24
    // cells, so 23 closes the frame. Change it together with yardWall in AddYard.
    if (u % 8 == 0 || v % 8 == 0 || u == 23 || v == 23) return glassEdge;
    return v % 8 >= 4 ? pane : shade;
}

// Each name ends up in both a model path and an assembly name in AddYard, so it must be unique
// here. The faces are written for a wall of 24 by 24 cells. The splinter wall passes v and u
// swapped, which stands its planks upright.
std::vector<YardWall> YardWalls() {
    return {
        {"default", Material::Default, [](int u, int v) { return (u / 6 + v / 6) % 2 ? lightGrey : white; }},
        {"wood", Material::Wood, [](int u, int v) { return PlankAt(barePlanks, u, v, 11); }},
        {"metal", Material::Metal,
         [](int u, int v) {
             // Rows 0, 1, 22 and 23 form plain rails at the foot and the top of a wall 24 cells
             // high.
             return v < 2 || v > 21 ? uint8_t{sheetGreenShade} : PanelAt({sheetGreen, sheetGreenShade}, u, v);
         }},
        {"glass", Material::Glass, [](int u, int v) { return GlassWall(u, v, glass, glassShade); }},
        {"stone", Material::Stone, [](int u, int v) { return BrickAt(dressedStone, u, v); }},
        {"rubber", Material::Rubber,
         [](int, int v) -> uint8_t {
             if (v >= 10 && v < 14) return v == 13 ? rubberRedShade : rubberRed;  // a band of red, for the eye
             return v % 4 == 3 ? tyreWall : grip;
         }},
        {"bricks", Material::Bricks, [](int u, int v) { return BrickAt(redBrick, u, v); }},
        {"plastic", Material::Plastic,
         [](int u, int v) {
             return v / 6 % 2 ? PanelAt({plasticBlue, plasticBlueShade}, u, v) : uint8_t{plasticYellow};
         }},
        // Walls for the four patterns, each of the material that suits its way of breaking.
        {"standard", Material::Bricks, [](int u, int v) { return BrickAt(yellowBrick, u, v); }},
        {"slab", Material::Stone,
         [](int u, int v) {
             // Rows 7, 15 and 23 are joints; with panels 8 cells wide they divide the face into
             // blocks.
             return v % 8 == 7 ? uint8_t{concreteDark} : PanelAt({concreteLight, concreteDark, 8}, u, v);
         }},
        {"splinter", Material::Wood, [](int u, int v) { return PlankAt(deckPlanks, v, u, 5); }},
        {"radial", Material::Glass, [](int u, int v) { return GlassWall(u, v, glassTint, glassTintShade); }},
    };
}

/// A wall on its own footing, as an assembly of two pieces.
void AddWallOnFooting(Catalogue& catalogue, const std::string& name, const std::string& model, Int3 size) {
    // Four more cells each way let the footing stand out two cells on every side of the wall, as
    // both pieces sit at the same x and z.
    const Int3 footingSize(size.x + 4, 2, size.z + 4);
    // Width and depth are enough for the name, since nothing else shapes a footing: every yard
    // wall refers to footing_24x3.
    const std::string footing = "yard/footing_" + std::to_string(size.x) + "x" + std::to_string(size.z);
    catalogue.Add({footing, cell, {Material::Stone}, Footing(footingSize)});
    // Heights are those of the pieces' centres. For a wall 24 cells high the footing's centre is
    // at 0.1 and the wall's at (2 + 12) * 0.1 = 1.4, which puts the wall's underside at 0.2,
    // exactly on the footing.
    catalogue.assemblies.push_back({name,
                                    {{footing, {0.0f, footingSize.y * 0.5f * cell, 0.0f}, "footing"},
                                     {model, {0.0f, (footingSize.y + size.y * 0.5f) * cell, 0.0f}, "wall"}}});
}

Canvas Ramp(Int3 size) {
    Canvas c(size);
    c.Fill({0, 0, 0}, size, [&](Int3 p) -> std::optional<uint8_t> {
        // Rounds (z + 1) * size.y / size.z up, so the low end is one cell high rather than empty
        // and the last row reaches size.y. For 10 high and 30 deep, z = 0 gives 39 / 30 = 1 and z
        // = 29 gives 329 / 30 = 10.
        const int height = ((p.z + 1) * size.y + size.z - 1) / size.z;
        if (p.y >= height) return std::nullopt;
        // Only the top cell of a column is painted. The edge stripes are tested before the cross
        // lines, which therefore stop at them.
        if (p.y == height - 1 && (p.x < 1 || p.x >= size.x - 1)) return stripeYellow;
        if (p.y == height - 1 && p.z % 4 == 0) return concreteDark;
        return concrete;
    });
    return c;
}

Canvas Fence() {
    return Slab({100, 30, 4}, [](int u, int v) -> uint8_t {
        // Row 29 is the top one of the 30 given to Slab; the two numbers have to change together.
        if (v == 29) return concreteLight;
        if (v < 2) return concreteDark;
        return PanelAt({concrete, concreteDark, 20}, u, v);
    });
}

Canvas Rotator() {
    Canvas c({40, 2, 6});
    c.Fill({0, 0, 0}, c.Size(), [](Int3 p) -> std::optional<uint8_t> {
        // Six cells at each end carry slanting stripes: x + z is constant along a diagonal, and
        // halving it makes each stripe two cells wide, with sums 0 and 1 yellow, 2 and 3 black.
        if (p.x < 6 || p.x >= 34) return (p.x + p.z) / 2 % 2 ? hazardBlack : hazardYellow;
        // Cells 18 to 21 are the middle four of 40, where a hub would sit.
        if (p.x >= 18 && p.x < 22) return gunmetal;
        return p.y == 1 ? steel : steelDark;
    });
    return c;
}

}  // namespace

void AddYard(Catalogue& catalogue) {
    const Int3 brickWall(40, 30, 4);
    catalogue.Add({"buildings/wall/wall", cell, {Material::Bricks}, Slab(brickWall, [](int u, int v) {
                       return BrickAt(redBrick, u, v);
                   })});
    AddWallOnFooting(catalogue, "wall", "buildings/wall/wall", brickWall);

    const Int3 yardWall(24, 24, 3);
    // One name links the three parts of an entry: the wall called "wood" becomes the model
    // yard/wall_wood, which the assembly yard_wall_wood then refers to by that same path.
    for (const YardWall& wall : YardWalls()) {
        const std::string model = "yard/wall_" + wall.name;
        catalogue.Add({model, cell, {wall.material}, Slab(yardWall, wall.face)});
        AddWallOnFooting(catalogue, "yard_wall_" + wall.name, model, yardWall);
    }
    catalogue.Add({"yard/ramp_small", cell, {Material::Stone}, Ramp({20, 10, 30})});
    catalogue.Add({"yard/ramp_large", cell, {Material::Stone}, Ramp({30, 20, 60})});
    catalogue.Add({"yard/fence", cell, {Material::Stone}, Fence()});
    catalogue.Add({"yard/rotator", cell, {Material::Metal}, Rotator()});
}

}  // namespace rf::models
