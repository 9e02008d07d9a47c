// The loose props at 0.1 m voxels, one for each material, each resting on y = 0.
#include <cmath>

#include "bake/models/Model.h"
#include "bake/models/Surfaces.h"

namespace rf::models {
namespace {

/// Whether `value` is the first or the last cell of `size`.
bool AtEdge(int value, int size) {
    // A size of 1 still counts once, as the two tests are joined into one bool; callers add up
    // these results per axis.
    return value == 0 || value == size - 1;
}

Model Crate() {
    Canvas c({6, 6, 6});
    c.Fill({0, 0, 0}, {6, 6, 6}, [](Int3 p) -> std::optional<uint8_t> {
        const bool sideX = AtEdge(p.x, 6), sideY = AtEdge(p.y, 6), sideZ = AtEdge(p.z, 6);
        // Two axes at their ends make an edge of the cube and three a corner: (0, 5, 2) is frame,
        // (0, 3, 2) is not. Testing this first keeps the braces off the frame.
        if (sideX + sideY + sideZ >= 2) return crateFrame;
        // A brace runs corner to corner across each side; the boards between run level.
        if ((sideZ && p.x == p.y) || (sideX && p.z == p.y)) return crateFrameDark;
        constexpr uint8_t boards[] = {plankLight, plank, plankLight, plankDark};
        // On the top and bottom p.y is constant and would give a single colour, so the boards are
        // counted along z there.
        return boards[(sideY ? p.z : p.y) % 4];
    });
    return {"props/crate", 0.1f, {Material::Wood}, c};
}

Model Barrel() {
    Canvas c({6, 9, 6});
    c.Cylinder(1, {3.0f, 0.0f, 3.0f}, 3.0f, 0, 9, barrelRed);
    for (int y : {1, 4, 7}) c.Cylinder(1, {3.0f, 0.0f, 3.0f}, 3.0f, y, y + 1, barrelRedShade);
    c.Cylinder(1, {3.0f, 0.0f, 3.0f}, 3.0f, 8, 9, barrelBand);
    // The narrower disc goes over the full one and leaves a ring of barrelBand as the rim.
    c.Cylinder(1, {3.0f, 0.0f, 3.0f}, 2.2f, 8, 9, steelDark);
    c.Set({4, 8, 4}, steel);
    c.Box({2, 5, 5}, {4, 7, 6}, hazardYellow);
    c.Set({2, 6, 5}, hazardBlack);
    return {"props/barrel", 0.1f, {Material::Metal}, c};
}

Model Showcase() {
    Canvas c({8, 10, 5});
    c.Box({0, 0, 0}, {8, 3, 5}, lockerBlue);
    c.Box({0, 0, 0}, {8, 1, 5}, lockerBlueShade);
    c.Fill({0, 3, 0}, {8, 10, 5}, [](Int3 p) -> std::optional<uint8_t> {
        // The glazed part starts at y = 3 and is 7 high, so y is shifted to run from 0 to 6.
        const int edges = AtEdge(p.x, 8) + AtEdge(p.y - 3, 7) + AtEdge(p.z, 5);
        if (edges >= 2 || p.y == 9) return steel;
        if (edges == 1) return p.y >= 6 ? glass : glassShade;
        return std::nullopt;  // hollow, so that a shot shatters a pane and not a block
    });
    // This replaces two cells of the pane at y = 3, so it has to come after the fill.
    c.Box({3, 3, 2}, {5, 5, 3}, brass);
    return {"props/showcase", 0.1f, {Material::Metal, Material::Glass}, c};
}

Model StoneBlock() {
    Canvas c({6, 4, 4});
    c.Fill({0, 0, 0}, {6, 4, 4}, [](Int3 p) -> std::optional<uint8_t> {
        if (p.y == 3) return stoneBlockLight;
        if (p.y == 0 || (AtEdge(p.x, 6) && AtEdge(p.z, 4))) return stoneBlockShade;  // the dressed arrises
        return stoneBlock;
    });
    return {"props/stone_block", 0.1f, {Material::Stone}, c};
}

Model Tyres() {
    Canvas c({8, 6, 8});
    for (int tyreNumber = 0; tyreNumber < 3; ++tyreNumber) {
        const int y = tyreNumber * 2;
        c.Fill({0, y, 0}, {8, y + 2, 8}, [&](Int3 p) -> std::optional<uint8_t> {
            // Distances are taken from cell centres to the axis at 4, so the cells at 3 and 4 both
            // lie 0.5 away.
            const Vec2 offset(p.x + 0.5f - 4.0f, p.z + 0.5f - 4.0f);
            const float distance = glm::length(offset);
            const bool tread = p.y == y;
            // The upper row of each tyre is its rounded shoulder, narrower than the tread, so the stack reads as three.
            if (distance > (tread ? 4.0f : 3.6f) || distance < 2.0f) return std::nullopt;
            if (!tread || distance < 2.6f) return tyreWall;
            // atan2 gives no less than -pi, so adding 3.2 keeps the sector from 0 to 12 and the
            // remainder below never negative. Each sector spans half a radian, and tyreNumber
            // swaps the two shades from one tyre to the next.
            const int sector = static_cast<int>(std::floor((std::atan2(offset.y, offset.x) + 3.2f) * 2.0f));
            return (sector + tyreNumber) % 2 ? tyreTread : tyre;
        });
    }
    return {"props/tyres", 0.1f, {Material::Rubber}, c};
}

Model Pillar() {
    Canvas c({4, 16, 4});
    c.Fill({0, 0, 0}, {4, 16, 4}, [](Int3 p) -> std::optional<uint8_t> {
        if (p.y == 15) return brickDark;
        // BrickAt divides and takes remainders, so u must not be negative; here it runs from 0 to
        // 12, shifting the bond by 3 with each step in z.
        return BrickAt(redBrick, p.x + p.z * 3, p.y);
    });
    return {"props/pillar", 0.1f, {Material::Bricks}, c};
}

Model Barrier() {
    Canvas c({12, 8, 4});
    c.Fill({0, 0, 0}, {12, 8, 4}, [](Int3 p) -> std::optional<uint8_t> {
        if (p.y >= 3 && AtEdge(p.z, 4)) return std::nullopt;  // the narrow upper part of the section
        const bool red = p.x / 3 % 2 == 0;
        if (p.y < 3) return red ? plasticRedShade : plasticWhiteShade;
        return red ? plasticRed : plasticWhite;
    });
    // At this height only z = 1 and 2 are filled, so the cell must lie in one of them.
    c.Set({5, 7, 1}, plasticGrey);
    return {"props/barrier", 0.1f, {Material::Plastic}, c};
}

Model Target() {
    Canvas c({8, 10, 4});
    c.Fill({0, 2, 1}, {8, 10, 3}, [](Int3 p) -> std::optional<uint8_t> {
        // The centre (4, 6) is the middle of the board, whose rows run from 2 to 9. The limits
        // must be tested in rising order, as each ring is what the smaller ones left.
        const float distance = glm::length(Vec2(p.x + 0.5f - 4.0f, p.y + 0.5f - 6.0f));
        if (distance < 1.2f) return targetRed;
        if (distance < 2.3f) return targetWhite;
        if (distance < 3.3f) return targetRed;
        return targetWhite;
    });
    for (int x : {1, 6}) {
        // The feet are the only cells at z = 0 and 3 and below y = 2, so the model fills its
        // bounds through them.
        c.Box({x, 0, 0}, {x + 1, 2, 4}, darkGrey);
        c.Box({x, 0, 0}, {x + 1, 1, 4}, charcoal);
    }
    return {"props/target", 0.1f, {Material::Default}, c};
}

}  // namespace

void AddProps(Catalogue& catalogue) {
    for (auto make : {Crate, Barrel, Showcase, StoneBlock, Tyres, Pillar, Barrier, Target}) catalogue.Add(make());
}

}  // namespace rf::models
