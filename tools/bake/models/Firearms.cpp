// The firearms and the physics tools, drawn at 2 to 3 cm voxels: x across, y up, the muzzle towards +z.
#include "bake/models/Model.h"

namespace rf::models {
namespace {

constexpr auto metal = Material::Metal;
constexpr auto plastic = Material::Plastic;
constexpr auto wood = Material::Wood;
constexpr auto rubber = Material::Rubber;
constexpr auto glassy = Material::Glass;

/// One cell of a thin part, such as a sight, a trigger or a barrel, on the middle line of a gun three cells wide.
void Line(Canvas& c, Int3 from, Int3 to, uint8_t ink) {
    // Box leaves out its upper corner, so the 1 added on each axis makes `to` part of the line: z
    // from 6 to 8 paints three cells.
    c.Box(from, to + 1, ink);
}

Model Pistol() {
    Canvas c({3, 10, 12});
    c.Box({0, 6, 0}, {3, 9, 12}, gunmetal);
    for (int z : {1, 3}) c.Box({0, 6, z}, {3, 9, z + 1}, gunmetalDark);  // grip serrations on the slide
    c.Set({1, 7, 11}, blackMetal);
    c.Set({1, 9, 1}, blackMetal);
    c.Set({1, 9, 10}, blackMetal);
    c.Box({0, 5, 2}, {3, 6, 11}, polymer);
    // The handle slopes back as it goes down: the row at y = 4 covers z 2 to 5, the row at y = 0
    // covers z 0 to 3. Odd and even rows alternate in shade.
    for (int y = 0; y < 5; ++y) c.Box({0, y, y / 2}, {3, y + 1, y / 2 + 4}, y % 2 ? polymer : polymerDark);
    // The trigger guard: a bar below and one cell at its front. The trigger hangs at z = 6, and z
    // = 7 stays open between them.
    Line(c, {1, 3, 6}, {1, 3, 8}, polymer);
    c.Set({1, 4, 8}, polymer);
    c.Set({1, 4, 6}, blackMetal);
    return {"tools/pistol", 0.02f, {metal, plastic}, c};
}

Model Rifle() {
    Canvas c({3, 11, 36});
    // The underside rises one cell for every three along z, from y = 2 at the butt to y = 5 at z =
    // 9, while the top stays level. Slices 3 and 7 are dark, as grain.
    for (int z = 0; z < 10; ++z) c.Box({0, 2 + z / 3, z}, {3, 9, z + 1}, z % 4 == 3 ? walnutDark : walnut);
    // Drawn after the stock, whose first slice it replaces as a butt pad.
    c.Box({0, 2, 0}, {3, 9, 1}, grip);
    c.Box({0, 6, 10}, {3, 10, 24}, gunmetal);
    c.Box({0, 9, 10}, {3, 10, 24}, gunmetalDark);
    Line(c, {1, 10, 11}, {1, 10, 12}, blackMetal);
    for (int y = 2; y < 6; ++y) c.Box({0, y, 9 + (y - 2) / 2}, {3, y + 1, 12 + (y - 2) / 2}, walnutDark);
    Line(c, {1, 4, 12}, {1, 4, 14}, blackMetal);
    c.Set({1, 5, 12}, blackMetal);
    // The curved magazine leans forward as it goes down.
    for (int y = 0; y < 6; ++y) c.Box({0, y, 15 + (6 - y) / 2}, {3, y + 1, 18 + (6 - y) / 2}, gunmetalDark);
    c.Box({0, 6, 24}, {3, 9, 31}, walnut);
    for (int z = 25; z < 31; z += 2) c.Box({0, 7, z}, {3, 8, z + 1}, walnutDark);
    Line(c, {1, 7, 31}, {1, 7, 35}, blackMetal);
    Line(c, {1, 8, 31}, {1, 8, 32}, gunmetal);
    // The front sight starts at y = 8, directly on the barrel's row at y = 7, so that it does not
    // float.
    Line(c, {1, 8, 33}, {1, 10, 33}, blackMetal);
    c.Box({0, 7, 35}, {3, 8, 36}, blackMetal);
    return {"tools/rifle", 0.025f, {metal, wood, rubber}, c};
}

Model Carbine() {
    Canvas c({3, 12, 28});
    c.Box({0, 3, 0}, {3, 8, 3}, polymer);
    // Cuts a hole right through the butt from side to side, so it has to follow the box that it
    // cuts.
    c.Clear({0, 5, 1}, {3, 6, 2});
    Line(c, {1, 7, 3}, {1, 7, 6}, blackMetal);
    c.Box({0, 5, 7}, {3, 7, 18}, polymer);
    c.Box({0, 7, 7}, {3, 9, 18}, gunmetal);
    for (int z = 7; z < 18; z += 2) c.Set({1, 9, z}, blackMetal);  // the rail's teeth
    c.Box({0, 10, 10}, {3, 12, 14}, blackMetal);
    // Fills the gap at y = 9 between the receiver and the sight, and paints over the rail's tooth
    // at z = 11.
    Line(c, {1, 9, 11}, {1, 9, 12}, blackMetal);
    for (int z : {10, 13}) c.Set({1, 11, z}, glassTint);
    c.Box({0, 5, 18}, {3, 9, 24}, polymerTan);
    for (int z = 19; z < 24; z += 2) c.Box({0, 6, z}, {3, 8, z + 1}, polymerTanShade);
    Line(c, {1, 6, 24}, {1, 6, 27}, blackMetal);
    // Both y and z vary here, so this is a plate two cells long and three high, not a line. It
    // covers the barrel's last two cells.
    Line(c, {1, 5, 26}, {1, 7, 27}, blackMetal);
    for (int y = 1; y < 5; ++y) c.Box({0, y, 6 + (y - 1) / 2}, {3, y + 1, 9 + (y - 1) / 2}, polymer);
    c.Box({0, 0, 11}, {3, 5, 14}, polymerTan);
    c.Box({0, 0, 11}, {3, 1, 14}, polymerTanShade);
    Line(c, {1, 3, 9}, {1, 3, 10}, blackMetal);
    c.Set({1, 4, 9}, blackMetal);
    return {"tools/carbine", 0.025f, {metal, plastic, glassy}, c};
}

Model Shotgun() {
    Canvas c({3, 8, 40});
    // As on the rifle, the underside climbs by a cell every three slices, here from y = 0 to y =
    // 3.
    for (int z = 0; z < 11; ++z) c.Box({0, z / 3, z}, {3, 6, z + 1}, z % 5 == 4 ? walnutDark : walnut);
    c.Box({0, 0, 0}, {3, 6, 1}, grip);
    c.Box({0, 3, 11}, {3, 7, 18}, blackMetal);
    Line(c, {1, 6, 18}, {1, 6, 39}, steelDark);
    Line(c, {1, 4, 18}, {1, 4, 35}, gunmetal);
    Line(c, {1, 5, 18}, {1, 5, 35}, gunmetalDark);
    c.Set({1, 6, 39}, blackMetal);
    c.Set({1, 7, 38}, brass);
    // Wraps the two rows of the tube at y = 4 and 5, so it must come after them; the barrel at y =
    // 6 stays bare above it.
    c.Box({0, 3, 22}, {3, 6, 30}, walnut);
    for (int z = 23; z < 30; z += 2) c.Box({0, 4, z}, {3, 5, z + 1}, walnutDark);
    Line(c, {1, 1, 13}, {1, 1, 16}, blackMetal);
    c.Set({1, 2, 16}, blackMetal);
    c.Set({1, 2, 14}, blackMetal);
    return {"tools/shotgun", 0.025f, {metal, wood, rubber}, c};
}

Model Launcher() {
    Canvas c({7, 11, 36});
    // The middle of the cell at x = 3, y = 6. A radius of 3.2 then fills y 3 to 9, which leaves y
    // = 10 for the sight and the rows below 3 for the grips.
    const Vec3 axis(3.5f, 6.5f, 0.0f);
    c.Cylinder(2, axis, 3.2f, 0, 30, olive);
    c.Cylinder(2, axis, 3.2f, 0, 2, oliveShade, 1.9f);
    // Drawing with the empty ink bores the tube two cells deep from the back. The dark disc at z =
    // 2 then closes the bore.
    c.Cylinder(2, axis, 1.9f, 0, 2, emptyIndex);
    c.Cylinder(2, axis, 1.9f, 2, 3, blackMetal);
    for (int z : {6, 22}) c.Cylinder(2, axis, 3.2f, z, z + 2, oliveShade);
    // The radius shrinks by 0.45 a slice: 3.2 at z = 30, 1.4 at z = 34, where a cross of five
    // cells is left, and 0.95 at z = 35, a single cell.
    for (int z = 30; z < 36; ++z)
        c.Cylinder(2, axis, 3.2f - (z - 30) * 0.45f, z, z + 1, z < 34 ? oliveLight : barrelRed);
    c.Box({3, 10, 12}, {4, 11, 18}, blackMetal);
    c.Set({3, 10, 17}, glassTint);
    // Reaches up to y = 3, the tube's lowest row, so that the grip joins the tube without a gap.
    c.Box({2, 0, 12}, {5, 4, 15}, polymer);
    c.Box({2, 0, 12}, {5, 1, 15}, polymerDark);
    Line(c, {3, 2, 15}, {3, 2, 17}, blackMetal);
    c.Box({2, 1, 20}, {5, 4, 23}, polymer);
    return {"tools/launcher", 0.03f, {metal, plastic, glassy}, c};
}

Model Physgun() {
    Canvas c({5, 9, 26});
    c.Box({0, 4, 0}, {5, 8, 4}, polymer);
    c.Box({1, 5, 0}, {4, 7, 1}, glowShade);
    c.Box({0, 4, 4}, {5, 9, 18}, plasticGrey);
    c.Box({0, 8, 4}, {5, 9, 18}, plasticGreyLight);
    c.Box({0, 6, 4}, {5, 7, 18}, plasticOrange);
    for (int z = 6; z < 16; z += 2) c.Box({1, 8, z}, {4, 9, z + 1}, glow);  // the core shows through its slots
    // The corner cells around the axis lie 1.41 away, outside the radius of 1.3, so the rod is a
    // cross of five cells.
    c.Cylinder(2, {2.5f, 6.5f, 0.0f}, 1.3f, 18, 24, glow);
    // Four claws reach forward from the corners and bend in at their tips.
    for (const Int2& corner : {Int2(0, 4), Int2(4, 4), Int2(0, 8), Int2(4, 8)}) {
        Line(c, {corner.x, corner.y, 18}, {corner.x, corner.y, 23}, steel);
        // One step towards the middle on both axes: corner (0, 4) gives tip (1, 5), and (4, 8)
        // gives (3, 7).
        const Int2 tip = corner + Int2(corner.x == 0 ? 1 : -1, corner.y == 4 ? 1 : -1);
        Line(c, {tip.x, tip.y, 24}, {tip.x, tip.y, 25}, steelLight);
    }
    for (int y = 0; y < 4; ++y) c.Box({1, y, 7 + y / 2}, {4, y + 1, 10 + y / 2}, polymer);
    c.Set({2, 3, 11}, blackMetal);
    return {"tools/physgun", 0.025f, {metal, plastic, glassy}, c};
}

Model Toolgun() {
    Canvas c({5, 12, 20});
    c.Box({0, 4, 0}, {5, 9, 14}, plasticYellow);
    c.Box({0, 4, 0}, {5, 6, 14}, plasticYellowShade);
    c.Box({0, 6, 0}, {5, 7, 14}, plasticBlack);
    c.Box({0, 9, 0}, {5, 12, 4}, polymer);
    // The screen is set into the back face at z = 0, away from the muzzle, over the housing drawn
    // before it.
    c.Box({1, 10, 0}, {4, 12, 1}, screen);
    c.Set({2, 11, 0}, screenDark);
    c.Set({0, 8, 10}, plasticRed);
    c.Box({1, 6, 14}, {4, 8, 16}, steel);
    Line(c, {2, 7, 16}, {2, 7, 18}, steelLight);
    c.Set({2, 7, 19}, glow);
    for (int y = 0; y < 4; ++y) c.Box({1, y, 4 + y / 2}, {4, y + 1, 7 + y / 2}, polymer);
    c.Set({2, 3, 8}, blackMetal);
    return {"tools/toolgun", 0.025f, {metal, plastic, glassy}, c};
}

}  // namespace

void AddHandTools(Catalogue& catalogue) {
    // The list deduces one function pointer type, so a new tool's function must also take nothing
    // and return a Model.
    for (auto make : {Pistol, Rifle, Carbine, Shotgun, Launcher, Physgun, Toolgun}) catalogue.Add(make());
}

}  // namespace rf::models
