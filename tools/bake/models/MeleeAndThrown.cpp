// The melee weapons stand along y, grip at the bottom; the thrown and placed ones lie as they rest.
#include "bake/models/Model.h"
#include "bake/models/Surfaces.h"

namespace rf::models {
namespace {

Model Hammer() {
    Canvas c({5, 32, 12});
    c.Fill({1, 0, 4}, {4, 26, 7}, [](Int3 p) -> std::optional<uint8_t> {
        if (p.y < 8) return p.y % 3 == 0 ? gripDark : grip;
        return p.y % 7 == 3 && p.x == 1 ? grain : ash;
    });
    c.Box({0, 26, 0}, {5, 32, 12}, steel);
    // This layer and the next repaint the bottom and top rows of the head, so both must follow the
    // full steel box.
    c.Box({0, 26, 0}, {5, 27, 12}, gunmetal);
    c.Box({0, 31, 0}, {5, 32, 12}, steelDark);
    for (int z : {0, 11}) c.Box({0, 27, z}, {5, 31, z + 1}, steelLight);  // the polished striking faces
    c.Set({2, 31, 5}, endGrain);
    // Every index used must belong to a listed material, or the bake logs an error and writes no
    // file: the grip needs Rubber, the shaft and endGrain need Wood.
    return {"tools/hammer", 0.025f, {Material::Metal, Material::Wood, Material::Rubber}, c};
}

Model Blade() {
    Canvas c({2, 40, 7});
    c.Box({0, 0, 1}, {2, 11, 4}, walnut);
    c.Box({0, 0, 1}, {2, 1, 4}, walnutDark);
    for (int y : {3, 7}) c.Box({0, y, 2}, {2, y + 1, 3}, brass);
    c.Box({0, 11, 0}, {2, 12, 6}, blackMetal);
    // The blade widens a little towards its belly, then its back sweeps down to the point.
    for (int y = 12; y < 40; ++y) {
        const int front = y >= 26 && y < 37 ? 6 : 5;
        // Integer division moves the back forward in steps: 1 at y = 34, 2 at 35, 3 at 36 and 37,
        // 4 at 38 and 5 at 39.
        const int back = y < 33 ? 1 : 1 + (y - 33) * 4 / 6;
        c.Box({0, y, back}, {2, y + 1, front + 1}, steel);
        c.Set({0, y, back}, steelDark);
        c.Set({1, y, back}, steelDark);
        // The edge is drawn after the back because both fall on z = 5 at y = 39, where the last
        // write wins.
        c.Box({0, y, front}, {2, y + 1, front + 1}, steelLight);
    }
    return {"tools/blade", 0.02f, {Material::Metal, Material::Wood}, c};
}

Model Grenade() {
    Canvas c({6, 9, 6});
    c.Ellipsoid({3.0f, 3.5f, 3.0f}, {3.0f, 3.5f, 3.0f}, olive);
    c.Paint({0, 0, 0}, {6, 7, 6}, [](Int3 p) -> std::optional<uint8_t> {
        if (p.y == 2 || p.y == 4 || p.x == 3 || p.z == 3) return oliveShade;
        return std::nullopt;
    });
    c.Box({2, 7, 2}, {4, 9, 4}, steel);
    c.Box({2, 3, 5}, {4, 8, 6}, steelLight);
    c.Box({2, 8, 4}, {4, 9, 5}, steelLight);
    c.Box({0, 7, 2}, {1, 9, 3}, brass);
    // This cell joins the brass at x = 0 to the steel top, which starts at x = 2.
    c.Set({1, 8, 2}, brass);
    return {"tools/grenade", 0.02f, {Material::Metal}, c};
}

Model Bomb() {
    Canvas c({9, 8, 14});
    // The upper two sit 1.5 across and 2.6 up from their lower neighbours, so those centres are
    // also about 3 apart, as along each row.
    const Vec2 sticks[] = {{1.5f, 1.5f}, {4.5f, 1.5f}, {7.5f, 1.5f}, {3.0f, 4.1f}, {6.0f, 4.1f}};
    for (const Vec2& stick : sticks) {
        c.Cylinder(2, {stick.x, stick.y, 0.0f}, 1.6f, 0, 14, plasticRed);
        for (int z : {0, 13}) c.Cylinder(2, {stick.x, stick.y, 0.0f}, 1.6f, z, z + 1, plasticRedShade);
    }
    for (int z : {3, 10}) c.Paint({0, 0, z}, {9, 8, z + 1}, [](Int3) { return std::optional<uint8_t>(polymerDark); });
    c.Box({2, 5, 5}, {7, 8, 9}, polymer);
    c.Box({3, 7, 6}, {6, 8, 8}, screen);
    c.Set({4, 7, 7}, screenDark);
    c.Box({1, 4, 6}, {2, 6, 7}, plasticRed);
    c.Box({7, 4, 7}, {8, 6, 8}, plasticBlue);
    return {"tools/bomb", 0.025f, {Material::Plastic, Material::Glass}, c};
}

/// The launcher's round, nose towards +z: an olive body with a steel tip, a brass band and four fins.
Model Rocket() {
    Canvas c({5, 5, 14});
    c.Cylinder(2, {2.5f, 2.5f, 0.0f}, 1.6f, 2, 11, olive);
    c.Cylinder(2, {2.5f, 2.5f, 0.0f}, 1.6f, 7, 8, brass);
    c.Cylinder(2, {2.5f, 2.5f, 0.0f}, 1.1f, 11, 13, steel);
    c.Set({2, 2, 13}, steelLight);
    // The fins cover z 0 to 3 and the body starts at z = 2, so they run beside it for two cells.
    // They also reach cells 0 and 4 in x and y, which the bake's bounds check needs.
    for (const Int3& fin : {Int3(0, 2, 0), Int3(4, 2, 0), Int3(2, 0, 0), Int3(2, 4, 0)})
        c.Box(fin, fin + Int3(1, 1, 4), oliveShade);
    c.Box({2, 2, 0}, {3, 3, 2}, steelDark);
    return {"tools/rocket", 0.02f, {Material::Metal}, c};
}

}  // namespace

void AddMeleeAndThrown(Catalogue& catalogue) {
    for (auto make : {Hammer, Blade, Grenade, Bomb, Rocket}) catalogue.Add(make());
}

}  // namespace rf::models
