/*
 * Draws one storey's wall as a canvas of cells: the face pattern first, then windows cut into it,
 * then the door. Wall leaves out windows that would touch the door, and the functions at the end
 * supply the face patterns that a building's plan can use.
 */
#include "bake/models/Building.h"

namespace rf::models {
namespace {

/// The middles of the windows along a wall: evenly spread, at least one.
std::vector<int> WindowCentres(int length, int spacing) {
    const int count = std::max(1, (length - 4) / spacing);
    std::vector<int> centres;
    centres.reserve(count);
    // Each centre is the middle of an equal share of the wall. Length 60 at spacing 14 gives 4
    // windows, at 7, 22, 37 and 52.
    for (int i = 0; i < count; ++i) centres.push_back(length * (2 * i + 1) / (2 * count));
    return centres;
}

void Window(Canvas& c, const BuildingSpec& plan, int centre) {
    const int u0 = centre - plan.windowWidth / 2, u1 = u0 + plan.windowWidth;
    // Centred in height and raised by one cell: a 10-high window in a 26-high wall spans 9 up to
    // 19.
    const int v0 = (plan.wallHeight - plan.windowHeight) / 2 + 1, v1 = v0 + plan.windowHeight;
    const int t = plan.thickness;
    c.Clear({u0, v0, 0}, {u1, v1, t});
    // The pane sits in the middle of the wall, so that the reveal shows on both sides.
    FramedPane(c, {u0, v0, t / 2}, {u1, v1, t / 2 + 1}, 2, plan.frame, glass, glassShade);
    c.Box({u0 - 1, v0 - 1, 0}, {u1 + 1, v0, t}, plan.sill);
}

void Door(Canvas& c, const BuildingSpec& plan, int centre) {
    const int u0 = centre - plan.doorWidth / 2, u1 = u0 + plan.doorWidth;
    const int t = plan.thickness;
    // The frame is drawn as a full block and the opening cut out of it, which leaves one cell of
    // frame at the sides and the top.
    c.Box({u0 - 1, 0, 0}, {u1 + 1, plan.doorHeight + 1, t}, plan.frame);
    c.Clear({u0, 0, 0}, {u1, plan.doorHeight, t});
}

}  // namespace

Canvas Wall(const BuildingSpec& plan, int length, int storey, bool door) {
    Canvas c({length, plan.wallHeight, plan.thickness});
    // The slab's rows are counted too, so the pattern runs on between storeys: storey 1 starts at
    // 26 + 2 = 28.
    const int base = storey * (plan.wallHeight + plan.slab);
    c.Fill({0, 0, 0}, c.Size(), [&](Int3 p) { return std::optional<uint8_t>(plan.face(p.x, base + p.y, length)); });
    const int doorCentre = length / 2;
    for (const int centre : WindowCentres(length, plan.windowSpacing)) {
        // With windows 6 wide and a door 10 wide, centres must be 9 apart. In a wall of 60 the
        // door is at 30, so the windows at 22 and 37 go and those at 7 and 52 stay.
        const bool clear = std::abs(centre - doorCentre) >= (plan.windowWidth + plan.doorWidth) / 2 + 1;
        if (!door || clear) Window(c, plan, centre);
    }
    if (door) Door(c, plan, doorCentre);
    return c;
}

std::function<uint8_t(int, int, int)> Plaster(uint8_t face, uint8_t shade) {
    return [face, shade](int u, int v, int length) {
        if (v < 3) return shade;
        const bool corner = u < 2 || u >= length - 2;
        // Bands of three rows alternate, so the corners are shaded at v 6 to 8, 12 to 14 and so
        // on.
        return corner && v / 3 % 2 == 0 ? shade : face;
    };
}

std::function<uint8_t(int, int, int)> Bond(BrickStyle style) {
    return [style](int u, int v, int) { return BrickAt(style, u, v); };
}

std::function<uint8_t(int, int, int)> Boards(WoodStyle style) {
    return [style](int u, int v, int length) {
        if (u == 0 || u == length - 1) return style.grain;  // corner boards
        return PlankAt(style, u, v, length);
    };
}

}  // namespace rf::models
