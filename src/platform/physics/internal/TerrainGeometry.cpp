/*
 * Terrain heights are read from a square grid of samples, both for point lookups and for a
 * collision geometry that serves rays and Bullet. The geometry copies the samples once, already
 * scaled, so its ray walk, its bounds and Bullet's height field share one array. Its local origin
 * is a corner of the terrain at height zero, while Bullet centres a height field on its bounds;
 * ShapeCenter carries the difference.
 */
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/MeshGeometry.h"

namespace rf {

// Samples lie row by row along x. Indices outside the grid take the nearest edge sample: with
// resolution 3, Sample(5, 1) reads index 1 * 3 + 2 = 5. An array too short for the index counts as
// height 0.
float TerrainData::Sample(int x, int z) const {
    const int last = std::max(resolution, 2) - 1;
    const size_t at = static_cast<size_t>(Clamp(z, 0, last)) * size_t(last + 1) + size_t(Clamp(x, 0, last));
    return at < heights.size() ? heights[at] * size.y : 0.0f;
}

// Each cell is split along the diagonal from (x + 1, z) to (x, z + 1), as the simulation's height field is.
float TerrainData::HeightAt(float x, float z) const {
    const int last = std::max(resolution, 2) - 1;
    const float gx = Clamp(x / size.x * last, 0.0f, float(last)), gz = Clamp(z / size.z * last, 0.0f, float(last));
    // The far edge belongs to the last cell: with resolution 5, x equal to size.x gives gx 4, cx 3
    // and fx 1.
    const int cx = std::min(int(gx), last - 1), cz = std::min(int(gz), last - 1);
    const float fx = gx - cx, fz = gz - cz;
    if (fx + fz <= 1.0f) {
        const float h = Sample(cx, cz);
        return h + fx * (Sample(cx + 1, cz) - h) + fz * (Sample(cx, cz + 1) - h);
    }
    // The other triangle is measured back from its own corner, hence the weights 1 - fx and 1 -
    // fz. On the diagonal both formulas give the same height, so the surface has no step there.
    const float h = Sample(cx + 1, cz + 1);
    return h + (1.0f - fx) * (Sample(cx, cz + 1) - h) + (1.0f - fz) * (Sample(cx + 1, cz) - h);
}

}  // namespace rf

namespace rf::physics {
namespace {

class Terrain final : public Geometry {
public:
    Terrain(const TerrainData& data, const DVec3& scale) : _cells(std::max(data.resolution, 2) - 1) {
        _spacing = DVec3(data.size) * glm::abs(scale) / DVec3(_cells, 1.0, _cells);
        // Sample applies size.y itself, so only the scale is left for the heights.
        _spacing.y = std::abs(scale.y);
        _heights.resize(static_cast<size_t>(_cells + 1) * static_cast<size_t>(_cells + 1));
        for (int z = 0; z <= _cells; ++z) {
            for (int x = 0; x <= _cells; ++x) _heights[Index(x, z)] = data.Sample(x, z) * float(_spacing.y);
        }
        const auto [low, high] = std::ranges::minmax(_heights);
        _low = low;
        _high = high;
    }

    std::optional<LocalHit> Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const override {
        const auto span =
            RayBox(origin, direction, DVec3(LocalBounds().Center()), DVec3(LocalBounds().Extents()), maxDistance);
        double t = span ? span->distance : 0.0;
        if (!span && !LocalBounds().Contains(Vec3(origin))) return std::nullopt;
        // Walk the cells under the ray from where it enters the bounds.
        const DVec3 start = origin + direction * t;
        int cx = std::clamp(int(std::floor(start.x / _spacing.x)), 0, _cells - 1);
        int cz = std::clamp(int(std::floor(start.z / _spacing.z)), 0, _cells - 1);
        const int stepX = direction.x > 0 ? 1 : -1, stepZ = direction.z > 0 ? 1 : -1;
        // Distance along the ray to the side by which it leaves the cell: cell 3, step 1, spacing
        // 2, origin 1 and direction 0.5 give (4 * 2 - 1) / 0.5 = 14.
        const auto edge = [&](int cell, int step, double o, double d, double spacing) {
            if (d == 0.0) return std::numeric_limits<double>::infinity();
            return ((cell + (step > 0 ? 1 : 0)) * spacing - o) / d;
        };
        while (cx >= 0 && cz >= 0 && cx < _cells && cz < _cells && t <= maxDistance) {
            // Cells come in the order in which the ray crosses them, so the first hit is the
            // nearest. It is measured from the ray's origin, not from the point of entry.
            if (auto hit = RayCell(cx, cz, origin, direction, maxDistance)) return hit;
            const double nextX = edge(cx, stepX, origin.x, direction.x, _spacing.x);
            const double nextZ = edge(cz, stepZ, origin.z, direction.z, _spacing.z);
            // A vertical ray stays in its one cell, which has just been tested.
            if (std::isinf(nextX) && std::isinf(nextZ)) break;
            if (nextX < nextZ) {
                cx += stepX;
                t = nextX;
            } else {
                cz += stepZ;
                t = nextZ;
            }
        }
        return std::nullopt;
    }

    bool Contains(const DVec3&) const override { return false; }

    Bounds LocalBounds() const override {
        return {Vec3(0.0f, _low, 0.0f), Vec3(float(_spacing.x * _cells), _high, float(_spacing.z * _cells))};
    }

    std::unique_ptr<btCollisionShape> MakeShape() const override {
        // Bullet keeps the pointer to the heights and does not copy them, so this object must
        // outlive the shape. They are scaled already, hence the 1 for y in the local scaling.
        auto shape = std::make_unique<btHeightfieldTerrainShape>(_cells + 1, _cells + 1, _heights.data(), 1.0f, _low,
                                                                 _high, 1, PHY_FLOAT, false);
        shape->setLocalScaling(btVector3(float(_spacing.x), 1.0f, float(_spacing.z)));
        shape->setMargin(shapeMargin);
        return shape;
    }
    DVec3 ShapeCenter() const override { return DVec3(LocalBounds().Center()); }
    bool IsConcave() const override { return true; }

private:
    size_t Index(int x, int z) const { return static_cast<size_t>(z) * size_t(_cells + 1) + size_t(x); }
    DVec3 Corner(int x, int z) const { return {x * _spacing.x, _heights[Index(x, z)], z * _spacing.z}; }

    std::optional<LocalHit> RayCell(int x, int z, const DVec3& origin, const DVec3& direction, double reach) const {
        std::optional<LocalHit> best;
        const std::array<std::array<DVec3, 3>, 2> triangles{{
            {Corner(x, z), Corner(x, z + 1), Corner(x + 1, z)},
            {Corner(x + 1, z), Corner(x, z + 1), Corner(x + 1, z + 1)},
        }};
        for (int i = 0; i < 2; ++i) {
            DVec3 normal;
            const auto& [a, b, c] = triangles[static_cast<size_t>(i)];
            const auto t = RayTriangle(origin, direction, a, b, c, normal);
            if (t && *t <= reach && (!best || *t < best->distance)) {
                // Triangles are numbered two to a cell: with 4 cells a side, x 1, z 2 and i 1 give
                // 2 * (2 * 4 + 1) + 1 = 19.
                best = LocalHit{*t, normal, 2 * (z * _cells + x) + i};
            }
        }
        return best;
    }

    int _cells;
    DVec3 _spacing;
    std::vector<float> _heights;
    float _low = 0.0f;
    float _high = 0.0f;
};

}  // namespace

std::shared_ptr<const Geometry> MakeTerrain(std::shared_ptr<const TerrainData> data, const DVec3& scale) {
    // A zero scale on x or z would make a spacing zero, by which Ray divides.
    if (!data || glm::any(glm::equal(scale, DVec3(0.0)))) return nullptr;
    return std::make_shared<Terrain>(*data, scale);
}

}  // namespace rf::physics
