#pragma once

#include <optional>

#include "bake/models/Palette.h"
#include "destruction/VoxelMesher.h"

namespace rf::models {

/// A stable hash of a few integers, for choosing shades by brick, plank or panel rather than by voxel.
uint32_t Hash(int a, int b = 0, int c = 0);

/// One of `shades`, chosen by hash.
uint8_t PickShade(std::initializer_list<uint8_t> shades, int a, int b = 0, int c = 0);

/// A grid of palette indexes that models are drawn into, x right, y up, z forward. Drawing outside is ignored, so
/// that shapes may be clipped by the bounds.
class Canvas {
public:
    explicit Canvas(Int3 size);

    Int3 Size() const { return _size; }
    bool Inside(Int3 p) const;
    /// Empty outside the bounds.
    uint8_t Get(Int3 p) const;
    bool Filled(Int3 p) const { return Get(p) != emptyIndex; }
    void Set(Int3 p, uint8_t ink);

    /// Fills the cells of [min, max).
    void Box(Int3 min, Int3 max, uint8_t ink);
    void Clear(Int3 min, Int3 max) { Box(min, max, emptyIndex); }

    /// Calls `ink(p)` for each cell of [min, max), and sets the cell where it gives a value.
    template <class Ink>
    void Fill(Int3 min, Int3 max, Ink&& ink) {
        ForEach(min, max, [&](Int3 p) {
            if (const std::optional<uint8_t> value = ink(p)) Set(p, *value);
        });
    }

    /// The same, for the filled cells only: repaints what is there.
    template <class Ink>
    void Paint(Int3 min, Int3 max, Ink&& ink) {
        ForEach(min, max, [&](Int3 p) {
            if (!Filled(p)) return;
            if (const std::optional<uint8_t> value = ink(p)) Set(p, *value);
        });
    }

    /// Cells whose centres lie within `radius` (and not within `hole`) of the line along `axis` through `centre`, for
    /// `from` <= p[axis] < `to`. `centre` is in cell units, where cell i spans [i, i + 1).
    void Cylinder(int axis, Vec3 centre, float radius, int from, int to, uint8_t ink, float hole = 0.0f);

    /// Cells whose centres lie inside the ellipsoid.
    void Ellipsoid(Vec3 centre, Vec3 radii, uint8_t ink);

    /// The same model turned a quarter about y: x becomes z and z becomes -x.
    Canvas TurnedY() const;

    /// The same model mirrored in x.
    Canvas MirroredX() const;

    const VoxelMesher::VoxelInput& Grid() const { return _grid; }

private:
    template <class Visit>
    void ForEach(Int3 min, Int3 max, Visit&& visit) const {
        min = glm::max(min, Int3(0));
        max = glm::min(max, _size);
        for (int x = min.x; x < max.x; ++x)
            for (int y = min.y; y < max.y; ++y)
                for (int z = min.z; z < max.z; ++z) visit(Int3(x, y, z));
    }

    Int3 _size;
    VoxelMesher::VoxelInput _grid;
};

}  // namespace rf::models
