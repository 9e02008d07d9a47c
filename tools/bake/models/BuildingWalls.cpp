#include "bake/models/Building.h"

namespace rf::models {
namespace {

/// The middles of the windows along a wall: evenly spread, at least one.
std::vector<int> WindowCentres(int length, int spacing) {
    const int count = std::max(1, (length - 4) / spacing);
    std::vector<int> centres;
    for (int i = 0; i < count; ++i) centres.push_back(length * (2 * i + 1) / (2 * count));
    return centres;
}

void Window(Canvas& c, const BuildingSpec& spec, int centre) {
    const int u0 = centre - spec.windowWidth / 2, u1 = u0 + spec.windowWidth;
    const int v0 = (spec.wallHeight - spec.windowHeight) / 2 + 1, v1 = v0 + spec.windowHeight;
    const int t = spec.thickness;
    c.Clear({u0, v0, 0}, {u1, v1, t});
    // The pane sits in the middle of the wall, so that the reveal shows on both sides.
    FramedPane(c, {u0, v0, t / 2}, {u1, v1, t / 2 + 1}, 2, spec.frame, glass, glassShade);
    c.Box({u0 - 1, v0 - 1, 0}, {u1 + 1, v0, t}, spec.sill);
}

void Door(Canvas& c, const BuildingSpec& spec, int centre) {
    const int u0 = centre - spec.doorWidth / 2, u1 = u0 + spec.doorWidth;
    const int t = spec.thickness;
    c.Box({u0 - 1, 0, 0}, {u1 + 1, spec.doorHeight + 1, t}, spec.frame);
    c.Clear({u0, 0, 0}, {u1, spec.doorHeight, t});
}

}  // namespace

Canvas Wall(const BuildingSpec& spec, int length, int storey, bool door) {
    Canvas c({length, spec.wallHeight, spec.thickness});
    const int base = storey * (spec.wallHeight + spec.slab);
    c.Fill({0, 0, 0}, c.Size(), [&](Int3 p) { return std::optional<uint8_t>(spec.face(p.x, base + p.y, length)); });
    const int doorCentre = length / 2;
    for (const int centre : WindowCentres(length, spec.windowSpacing)) {
        const bool clear = std::abs(centre - doorCentre) >= (spec.windowWidth + spec.doorWidth) / 2 + 1;
        if (!door || clear) Window(c, spec, centre);
    }
    if (door) Door(c, spec, doorCentre);
    return c;
}

std::function<uint8_t(int, int, int)> Plaster(uint8_t face, uint8_t shade) {
    return [face, shade](int u, int v, int length) {
        if (v < 3) return shade;
        const bool corner = u < 2 || u >= length - 2;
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
