/*
 * Draws shapes into a voxel grid and makes turned or mirrored copies of it. The shapes go through
 * Set, which drops cells outside the bounds, and Get reads such cells as empty. Cylinder and
 * Ellipsoid test cell centres, and where the test fails the cell keeps its ink, so the order of
 * drawing decides what shows.
 */
#include "bake/models/Canvas.h"

namespace rf::models {

uint32_t Hash(int a, int b, int c) {
    // A few rounds of an integer mixer: the same numbers on every machine and in every build.
    uint32_t h = 0x9E3779B9u;
    for (const int value : {a, b, c}) {
        // Unsigned arithmetic wraps, so negative and large inputs are well defined.
        h ^= static_cast<uint32_t>(value) + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    return h;
}

uint8_t PickShade(std::initializer_list<uint8_t> shades, int a, int b, int c) {
    // The list must not be empty, since a remainder by zero is undefined.
    return shades.begin()[Hash(a, b, c) % shades.size()];
}

Canvas::Canvas(Int3 size) : _size(size), _grid(VoxelMesher::VoxelInput::Empty(size.x, size.y, size.z)) {}

bool Canvas::Inside(Int3 p) const {
    return glm::all(glm::greaterThanEqual(p, Int3(0))) && glm::all(glm::lessThan(p, _size));
}

uint8_t Canvas::Get(Int3 p) const {
    return Inside(p) ? _grid.At(p.x, p.y, p.z) : emptyIndex;
}

void Canvas::Set(Int3 p, uint8_t ink) {
    if (Inside(p)) _grid.At(p.x, p.y, p.z) = ink;
}

void Canvas::Box(Int3 min, Int3 max, uint8_t ink) {
    ForEach(min, max, [&](Int3 p) { Set(p, ink); });
}

void Canvas::Cylinder(int axis, Vec3 centre, float radius, int from, int to, uint8_t ink, float hole) {
    Int3 min(0), max = _size;
    min[axis] = from;
    max[axis] = to;
    Fill(min, max, [&](Int3 p) -> std::optional<uint8_t> {
        Vec3 offset = Vec3(p) + 0.5f - centre;
        // Drops the part along the axis, which leaves the distance from the line.
        offset[axis] = 0.0f;
        const float distance = glm::length(offset);
        if (distance > radius || (hole > 0.0f && distance < hole)) return std::nullopt;
        return ink;
    });
}

void Canvas::Ellipsoid(Vec3 centre, Vec3 radii, uint8_t ink) {
    Fill(Int3(0), _size, [&](Int3 p) -> std::optional<uint8_t> {
        const Vec3 offset = (Vec3(p) + 0.5f - centre) / radii;
        if (glm::dot(offset, offset) > 1.0f) return std::nullopt;
        return ink;
    });
}

Canvas Canvas::TurnedY() const {
    Canvas turned(Int3(_size.z, _size.y, _size.x));
    // In a canvas 24 wide, x = 0 goes to z = 23 and x = 23 to z = 0, so the result fills the
    // swapped bounds exactly.
    ForEach(Int3(0), _size, [&](Int3 p) { turned.Set(Int3(p.z, p.y, _size.x - 1 - p.x), Get(p)); });
    return turned;
}

Canvas Canvas::MirroredX() const {
    Canvas mirrored(_size);
    ForEach(Int3(0), _size, [&](Int3 p) { mirrored.Set(Int3(_size.x - 1 - p.x, p.y, p.z), Get(p)); });
    return mirrored;
}

}  // namespace rf::models
