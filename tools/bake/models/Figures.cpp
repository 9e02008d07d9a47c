// The two figures at 4 cm voxels: the `npc` in shirt and trousers, of eleven parts, and the `ragdoll`, a crash-test
#include <functional>
// dummy whose feet are parts of their own. Both arms bend at the elbow. Both
// stand on y = 0, face +z, and have their right side towards +x.
#include "bake/models/Model.h"

namespace rf::models {
namespace {

constexpr float cell = 0.04f;

/// What a figure wears: the inks of its head, torso, arms, hands, legs and feet.
struct Outfit {
    uint8_t skin, skinShade, hair, torso, torsoShade, arm, hand, hips, belt, leg, legShade, foot, mark;
};

constexpr Outfit worker{skin,     skinShade, hair,     shirt,         shirtShade, shirt, skin,
                        trousers, belt,      trousers, trousersShade, shoe,       black};
constexpr Outfit dummyOutfit{dummy,     dummyShade, dummyShade, dummy,      dummyShade, dummy,    dummy,
                             dummyMark, dummyMark,  dummy,      dummyShade, dummyMark,  dummyMark};

/// One part: where its box lies in the standing figure (in cells, x and z centred), what it hangs from and where.
struct Part {
    std::string name;
    Vec3 min;
    Int3 size;
    std::string parent;
    std::optional<Vec3> pivot;
    std::function<void(Canvas&, const Outfit&)> draw;
};

/// The two-tone target that crash-test dummies carry, on the face of `c` at `z` or `x`.
void Quadrants(Canvas& c, Int3 min, Int3 max, uint8_t mark) {
    const Vec3 middle = Vec3(min + max) * 0.5f;
    c.Paint(min, max, [&](Int3 p) -> std::optional<uint8_t> {
        const bool high = p.y + 0.5f > middle.y;
        const bool front = (max.x - min.x == 1) ? p.z + 0.5f > middle.z : p.x + 0.5f > middle.x;
        return high != front ? std::optional<uint8_t>(mark) : std::nullopt;
    });
}

void Head(Canvas& c, const Outfit& o) {
    c.Box({2, 0, 2}, {4, 1, 4}, o.skinShade);
    c.Box({0, 1, 0}, {6, 7, 6}, o.skin);
    c.Box({0, 6, 0}, {6, 7, 6}, o.hair);
    c.Box({0, 3, 0}, {6, 7, 1}, o.hair);  // the back of the head
    if (o.mark == black) {
        c.Set({1, 4, 5}, black);
        c.Set({4, 4, 5}, black);
        c.Box({2, 2, 5}, {4, 3, 6}, mouth);
    } else {
        for (const int x : {0, 5}) Quadrants(c, {x, 2, 1}, {x + 1, 6, 5}, o.mark);
    }
}

void Torso(Canvas& c, const Outfit& o) {
    c.Box({0, 0, 0}, c.Size(), o.torso);
    c.Box({0, 0, 0}, {c.Size().x, 1, c.Size().z}, o.torsoShade);
    c.Box({4, c.Size().y - 1, 1}, {6, c.Size().y, 4}, o.skinShade);  // the neckline
    if (o.mark == black) {
        for (int y = 2; y < c.Size().y - 1; y += 3) c.Set({5, y, 4}, o.torsoShade);  // buttons
    } else {
        Quadrants(c, {3, 4, 4}, {7, 8, 5}, o.mark);
    }
}

void Hips(Canvas& c, const Outfit& o) {
    c.Box({0, 0, 0}, c.Size(), o.hips);
    c.Box({0, c.Size().y - 1, 0}, c.Size(), o.belt);
}

/// A limb of `ink`, its lower `endLength` cells in `end`.
auto Limb(uint8_t Outfit::*ink, uint8_t Outfit::*end, int endLength) {
    return [=](Canvas& c, const Outfit& o) {
        c.Box({0, 0, 0}, c.Size(), o.*ink);
        c.Box({0, 0, 0}, {c.Size().x, endLength, c.Size().z}, o.*end);
    };
}

/// A shin standing on a foot that reaches forward.
void ShinAndFoot(Canvas& c, const Outfit& o) {
    c.Box({0, 2, 0}, {4, c.Size().y, 4}, o.leg);
    c.Box({0, 2, 0}, {4, 3, 4}, o.legShade);
    c.Box({0, 0, 0}, {4, 2, 6}, o.foot);
}

void Foot(Canvas& c, const Outfit& o) {
    c.Box({0, 0, 0}, c.Size(), o.foot);
}

/// The parts that both figures share: hips, torso and head, and the thighs.
std::vector<Part> Core() {
    const auto hipsAt = Vec3(0, 22, 0), waist = Vec3(0, 26, 0);
    return {
        {"Root", {-4.5f, 22, -2.5f}, {9, 4, 5}, "", std::nullopt, Hips},
        {"Body", {-5, 26, -2.5f}, {10, 11, 5}, "Root", waist, Torso},
        {"Head", {-3, 37, -3}, {6, 7, 6}, "Body", Vec3(0, 37, 0), Head},
        {"UpperRightLeg",
         {0.5f, 11, -2},
         {4, 11, 4},
         "Root",
         hipsAt + Vec3(2.5f, 0, 0),
         Limb(&Outfit::leg, &Outfit::leg, 0)},
        {"UpperLeftLeg",
         {-4.5f, 11, -2},
         {4, 11, 4},
         "Root",
         hipsAt - Vec3(2.5f, 0, 0),
         Limb(&Outfit::leg, &Outfit::leg, 0)},
    };
}

std::vector<Part> NpcParts() {
    std::vector<Part> parts = Core();
    const auto sleeve = Limb(&Outfit::arm, &Outfit::torsoShade, 1),
               forearm = Limb(&Outfit::hand, &Outfit::skinShade, 2);
    for (const float side : {1.0f, -1.0f}) {
        const std::string name = side > 0 ? "Right" : "Left";
        const float x = side > 0 ? 5.0f : -8.0f;
        parts.push_back({"Upper" + name + "Arm", {x, 29, -1.5f}, {3, 8, 3}, "Body", Vec3(side * 6.5f, 36, 0), sleeve});
        parts.push_back({"Lower" + name + "Arm",
                         {x, 21, -1.5f},
                         {3, 8, 3},
                         "Upper" + name + "Arm",
                         Vec3(side * 6.5f, 29, 0),
                         forearm});
        parts.push_back({"Lower" + name + "Leg",
                         {side > 0 ? 0.5f : -4.5f, 0, -2},
                         {4, 11, 6},
                         "Upper" + name + "Leg",
                         Vec3(side * 2.5f, 11, 0),
                         ShinAndFoot});
    }
    return parts;
}

std::vector<Part> RagdollParts() {
    std::vector<Part> parts = Core();
    const auto sleeve = Limb(&Outfit::arm, &Outfit::arm, 0), arm = Limb(&Outfit::arm, &Outfit::mark, 3),
               shin = Limb(&Outfit::leg, &Outfit::legShade, 1);
    for (const float side : {1.0f, -1.0f}) {
        const std::string name = side > 0 ? "Right" : "Left";
        const float legX = side > 0 ? 0.5f : -4.5f;
        const float armX = side > 0 ? 5.0f : -8.0f;
        parts.push_back(
            {"Upper" + name + "Arm", {armX, 29, -1.5f}, {3, 8, 3}, "Body", Vec3(side * 6.5f, 36, 0), sleeve});
        parts.push_back({"Lower" + name + "Arm",
                         {armX, 21, -1.5f},
                         {3, 8, 3},
                         "Upper" + name + "Arm",
                         Vec3(side * 6.5f, 29, 0),
                         arm});
        parts.push_back(
            {"Lower" + name + "Leg", {legX, 2, -2}, {4, 9, 4}, "Upper" + name + "Leg", Vec3(side * 2.5f, 11, 0), shin});
        parts.push_back(
            {name + "Foot", {legX, 0, -2}, {4, 2, 6}, "Lower" + name + "Leg", Vec3(side * 2.5f, 2, 0), Foot});
    }
    return parts;
}

void AddFigure(Catalogue& catalogue, const std::string& name, const std::vector<Part>& parts, const Outfit& outfit) {
    Assembly assembly{name, {}};
    for (const Part& part : parts) {
        Canvas canvas(part.size);
        part.draw(canvas, outfit);
        const std::string model = "figures/" + name + "/" + part.name;
        catalogue.Add({model, cell, {Material::Default}, canvas});
        const Vec3 centre = (part.min + Vec3(part.size) * 0.5f) * cell;
        const std::optional<Vec3> pivot = part.pivot ? std::optional(*part.pivot * cell) : std::nullopt;
        assembly.pieces.push_back({model, centre, part.name, part.parent, pivot});
    }
    catalogue.assemblies.push_back(std::move(assembly));
}

}  // namespace

void AddFigures(Catalogue& catalogue) {
    AddFigure(catalogue, "npc", NpcParts(), worker);
    AddFigure(catalogue, "ragdoll", RagdollParts(), dummyOutfit);
}

}  // namespace rf::models
