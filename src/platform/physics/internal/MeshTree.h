#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/internal/Geometry.h"

namespace rf::physics {

/// Triangles in a bounding-volume tree, for rays and for the simulation alike. Built in one pass of median splits:
/// Bullet's quantised tree took twice a cut's budget for 2,000 triangles. The halves of the first few splits of a
/// large mesh are built side by side on the pool's threads; the tree is the one that a single thread builds.
class MeshTree {
public:
    struct Triangle {
        std::array<uint32_t, 3> corners;
        int original = 0;  ///< Its index in the mesh it came from.
    };

    MeshTree() = default;
    /// `boxes`, where given, holds each triangle's box, as the weld works them out beside the triangles.
    MeshTree(std::vector<DVec3> points, std::vector<Triangle> triangles, std::span<const Bounds> boxes = {});

    bool IsEmpty() const { return _triangles.empty(); }
    Bounds LocalBounds() const { return _nodes.empty() ? Bounds{} : _nodes[0].bounds; }
    std::span<const DVec3> Points() const { return _points; }
    size_t TriangleCount() const { return _triangles.size(); }

    /// The nearest front face along the ray, in the tree's space.
    std::optional<LocalHit> Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const;

    /// Calls `visit(index)` for each triangle whose box meets `box`.
    void ForEachTriangle(const Bounds& box, const std::function<void(int)>& visit) const;
    std::array<DVec3, 3> Corners(int triangle) const;
    int Original(int triangle) const { return _triangles[static_cast<size_t>(triangle)].original; }

    /// A triangle's box, from its corners' points.
    static Bounds BoundsOf(std::span<const DVec3> points, const std::array<uint32_t, 3>& corners);

private:
    struct Node {
        Bounds bounds;
        uint32_t first = 0;  ///< A leaf's first triangle, or an inner node's second child.
        uint16_t count = 0;  ///< Triangles of a leaf; 0 for an inner node, whose first child follows it.
    };

    /// What the build works on: the triangles in their order with their centres side by side, which the median
    /// search moves as one, and each triangle's box.
    struct Build {
        struct Entry {
            std::array<float, 3> centroid;  ///< Indexed without the branches of a vector's subscript.
            uint32_t triangle = 0;
        };
        std::vector<Entry> order;
        std::vector<Bounds> bounds;       ///< The boxes, where the tree works them out itself.
        std::span<const Bounds> boxes;    ///< Each triangle's box in its first order.
        std::vector<Triangle> triangles;  ///< The triangles in their first order, while they take the tree's.
    };
    /// A part of the tree that one thread builds: its triangles' range and its first node.
    struct Subtree {
        uint32_t begin = 0, end = 0, node = 0;
    };
    uint32_t Partition(uint32_t begin, uint32_t end, Build& build) const;
    uint32_t Split(uint32_t begin, uint32_t end, uint32_t node, Build& build);
    void SplitInParts(const Subtree& part, int depth, Build& build);

    std::vector<DVec3> _points;
    std::vector<Triangle> _triangles;
    std::vector<Node> _nodes;
};

/// Where a mesh's triangles and points come from: welded, finite, and without degenerate triangles.
struct WeldedMesh {
    std::vector<DVec3> points;
    std::vector<MeshTree::Triangle> triangles;
    bool finite = true;
};
/// `boxes`, where given, is filled with each triangle's box, for a tree of the mesh.
WeldedMesh Weld(std::span<const Vec3> positions, std::span<const uint32_t> indices,
                std::vector<Bounds>* boxes = nullptr);

/// Points `stride` bytes apart, as a mesh's vertices hold their positions.
struct StridedPoints {
    const std::byte* first = nullptr;
    size_t stride = sizeof(Vec3);
    size_t count = 0;

    Vec3 operator[](size_t i) const {
        Vec3 point;
        std::memcpy(&point.x, first + i * stride, sizeof(point));
        return point;
    }
};
WeldedMesh Weld(StridedPoints positions, std::span<const uint32_t> indices, std::vector<Bounds>* boxes = nullptr);

/// The weld of a mesh whose vertices' points are known: each vertex's point, numbered by first appearance, and each
/// point's first vertex, where vertices of one point lie exactly together and two points differ by about `spacing`
/// or more along some axis. The same as Weld gives, where the points fit the positions and the weld could not join
/// two of them; nothing otherwise.
std::optional<WeldedMesh> WeldAsGiven(StridedPoints positions, std::span<const uint32_t> indices,
                                      std::span<const uint32_t> pointOf, std::span<const uint32_t> firstOf,
                                      float spacing, std::vector<Bounds>* boxes = nullptr);

}  // namespace rf::physics
