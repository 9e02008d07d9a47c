// The car at 5 cm voxels: a body with its wheel arches cut out, and the four wheels that the arches take. It faces
// +z; the body stands 0.15 m off the ground.
#include <cmath>

#include "bake/models/Model.h"

namespace rf::models {
namespace {

constexpr float cell = 0.05f;
constexpr Int3 bodySize(36, 26, 80);
constexpr int clearance = 3, wheelRadius = 7, wheelWidth = 5, sill = 13;
constexpr int axles[] = {14, 66};

/// The cabin's span along z at height y: the windscreen leans back, the rear window forward.
std::pair<int, int> CabinSpan(int y) {
    return {22 + (y - sill) / 2, 58 - (y - sill) * 2 / 3};
}

void Cabin(Canvas& c) {
    c.Fill({2, sill, 0}, {34, bodySize.y, bodySize.z}, [](Int3 p) -> std::optional<uint8_t> {
        const auto [rear, front] = CabinSpan(p.y);
        if (p.z < rear || p.z >= front) return std::nullopt;
        if (p.y == bodySize.y - 1) return carRed;
        const bool pillar = p.x < 4 || p.x >= 32;
        if (p.z >= front - 2) return pillar ? carRed : windscreen;
        if (p.z < rear + 2) return pillar ? carRed : windscreenShade;
        const bool side = p.x == 2 || p.x == 33;
        const bool window = p.y > sill && p.y < bodySize.y - 3 && p.z >= rear + 3 && p.z < front - 3;
        if (side && window) return p.z == 40 || p.z == 41 ? carRed : windscreen;
        return side ? carRed : gunmetalDark;
    });
}

void LowerBody(Canvas& c) {
    c.Fill({0, 0, 0}, {bodySize.x, sill, bodySize.z}, [](Int3 p) -> std::optional<uint8_t> {
        const bool side = p.x < 6 || p.x >= bodySize.x - 6;
        for (const int axle : axles) {
            const float dy = p.y + 0.5f - (wheelRadius - clearance), dz = p.z + 0.5f - axle;
            if (side && dy * dy + dz * dz < 8.5f * 8.5f) return std::nullopt;  // the wheel arch
        }
        if (p.y < 2) return carRedShade;
        if ((p.z == 40 || p.z == 58) && (p.x == 0 || p.x == bodySize.x - 1)) return carRedShade;  // door seams
        if (p.y == sill - 1 && p.x >= 16 && p.x < 20) return chrome;  // the stripe over the bonnet and boot
        return carRed;
    });
}

void Trim(Canvas& c) {
    for (const int x : {3, 28}) c.Box({x, 7, bodySize.z - 1}, {x + 5, 10, bodySize.z}, lampWhite);
    for (const int x : {2, 29}) c.Box({x, 7, 0}, {x + 5, 10, 1}, lampRed);
    c.Box({12, 5, bodySize.z - 1}, {24, 9, bodySize.z}, blackMetal);
    for (const int z : {0, bodySize.z - 2}) c.Box({0, 2, z}, {bodySize.x, 5, z + 2}, bumper);
    for (const int x : {0, bodySize.x - 1}) {
        c.Box({x, 9, 36}, {x + 1, 10, 39}, chrome);  // the door handles, clear of the front arch
        c.Box({x, 9, 54}, {x + 1, 10, 57}, chrome);
    }
}

/// A wheel with its hub on the +x face: the right-hand one; the left is its mirror.
Canvas Wheel() {
    Canvas c({wheelWidth, 2 * wheelRadius, 2 * wheelRadius});
    c.Fill({0, 0, 0}, c.Size(), [](Int3 p) -> std::optional<uint8_t> {
        const Vec2 offset(p.y + 0.5f - wheelRadius, p.z + 0.5f - wheelRadius);
        const float r = glm::length(offset);
        if (r > wheelRadius) return std::nullopt;
        const int sector = static_cast<int>(std::floor((std::atan2(offset.y, offset.x) + 3.2f) * 2.5f));
        if (r > wheelRadius - 1.2f) return sector % 2 ? tyreTread : tyre;
        if (p.x == 0 || p.x == wheelWidth - 1) {
            if (r > 4.5f) return tyreWall;
            if (p.x == 0) return gunmetal;
            if (r < 1.5f) return chrome;
            return sector % 3 == 0 ? steelDark : steel;
        }
        return r > 4.5f ? tyre : gunmetal;
    });
    return c;
}

}  // namespace

void AddCar(Catalogue& catalogue) {
    Canvas body(bodySize);
    LowerBody(body);
    Cabin(body);
    Trim(body);
    const std::vector<Material> bodyMaterials{Material::Metal, Material::Glass, Material::Rubber};
    catalogue.Add({"car/body", cell, bodyMaterials, body});
    const Canvas right = Wheel();
    catalogue.Add({"car/wheel_right", cell, {Material::Rubber, Material::Metal}, right});
    catalogue.Add({"car/wheel_left", cell, {Material::Rubber, Material::Metal}, right.MirroredX()});

    Assembly car{"car", {{"car/body", {0.0f, (clearance + bodySize.y * 0.5f) * cell, 0.0f}, "body"}}};
    const float wheelX = (bodySize.x - wheelWidth) * 0.5f * cell;
    for (const int axle : axles) {
        const std::string end = axle > bodySize.z / 2 ? "front" : "rear";
        const Vec3 centre(wheelX, wheelRadius * cell, (axle - bodySize.z * 0.5f) * cell);
        car.pieces.push_back({"car/wheel_right", centre, "wheel_" + end + "_right", "body", centre});
        car.pieces.push_back(
            {"car/wheel_left", centre * Vec3(-1, 1, 1), "wheel_" + end + "_left", "body", centre * Vec3(-1, 1, 1)});
    }
    catalogue.assemblies.push_back(std::move(car));
}

}  // namespace rf::models
