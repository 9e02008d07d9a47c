#include "platform/physics/internal/MeshTree.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace rf::physics {
namespace {

constexpr uint32_t leafSize = 4;
constexpr double weldDistance = 1e-5;

bool RayMeetsBox(const DVec3& origin, const DVec3& inverse, const Bounds& box, double maxDistance) {
    // Padded by a hair, so that float bounds never cut off a double hit on their face.
    const DVec3 low = DVec3(box.min) - 1e-6, high = DVec3(box.max) + 1e-6;
    double enter = 0.0, exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        double near = (low[i] - origin[i]) * inverse[i], far = (high[i] - origin[i]) * inverse[i];
        if (std::isnan(near) || std::isnan(far)) {
            if (origin[i] < low[i] || origin[i] > high[i]) return false;
            continue;
        }
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
    }
    return enter <= exit;
}

}  // namespace

MeshTree::MeshTree(std::vector<DVec3> points, std::vector<Triangle> triangles)
    : _points(std::move(points)), _triangles(std::move(triangles)) {
    if (_triangles.empty()) return;
    Build build;
    build.order.resize(_triangles.size());
    std::iota(build.order.begin(), build.order.end(), 0u);
    build.centroids.resize(_triangles.size());
    build.bounds.resize(_triangles.size());
    for (size_t i = 0; i < _triangles.size(); ++i) {
        build.bounds[i] = TriangleBounds(static_cast<uint32_t>(i));
        build.centroids[i] = build.bounds[i].Center();
    }
    _nodes.reserve(_triangles.size() / 2 + 1);
    Split(0, static_cast<uint32_t>(_triangles.size()), build);
    // The leaves name ranges of the order; the triangles take that order once, at the end.
    std::vector<Triangle> ordered(_triangles.size());
    for (size_t i = 0; i < ordered.size(); ++i) ordered[i] = _triangles[build.order[i]];
    _triangles = std::move(ordered);
}

std::array<DVec3, 3> MeshTree::Corners(int triangle) const {
    const auto& corners = _triangles[static_cast<size_t>(triangle)].corners;
    return {_points[corners[0]], _points[corners[1]], _points[corners[2]]};
}

Bounds MeshTree::TriangleBounds(uint32_t triangle) const {
    Bounds bounds = Bounds::Empty();
    for (const DVec3& corner : Corners(static_cast<int>(triangle))) bounds.Encapsulate(Vec3(corner));
    return bounds;
}

uint32_t MeshTree::Split(uint32_t begin, uint32_t end, Build& build) {
    const auto index = static_cast<uint32_t>(_nodes.size());
    _nodes.emplace_back();
    Bounds bounds = Bounds::Empty(), middles = Bounds::Empty();
    for (uint32_t i = begin; i < end; ++i) {
        bounds.Encapsulate(build.bounds[build.order[i]]);
        middles.Encapsulate(build.centroids[build.order[i]]);
    }
    _nodes[index].bounds = bounds;
    if (end - begin <= leafSize) {
        _nodes[index].first = begin;
        _nodes[index].count = static_cast<uint16_t>(end - begin);
        return index;
    }
    // Split at the median along the widest spread of centroids.
    const Vec3 spread = middles.Size();
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(build.order.begin() + begin, build.order.begin() + middle, build.order.begin() + end,
                     [&](uint32_t a, uint32_t b) { return build.centroids[a][axis] < build.centroids[b][axis]; });
    Split(begin, middle, build);
    _nodes[index].first = Split(middle, end, build);
    return index;
}

std::optional<LocalHit> MeshTree::Ray(const DVec3& origin, const DVec3& direction, double maxDistance) const {
    if (_nodes.empty()) return std::nullopt;
    const DVec3 inverse = 1.0 / direction;
    std::optional<LocalHit> best;
    std::vector<uint32_t> stack{0};
    while (!stack.empty()) {
        const Node& node = _nodes[stack.back()];
        const uint32_t at = stack.back();
        stack.pop_back();
        const double reach = best ? best->distance : maxDistance;
        if (!RayMeetsBox(origin, inverse, node.bounds, reach)) continue;
        if (node.count == 0) {
            stack.push_back(node.first);
            stack.push_back(at + 1);
            continue;
        }
        for (uint32_t i = node.first; i < node.first + node.count; ++i) {
            const auto corners = Corners(static_cast<int>(i));
            DVec3 normal;
            const auto t = RayTriangle(origin, direction, corners[0], corners[1], corners[2], normal);
            if (t && *t <= reach && (!best || *t < best->distance)) best = LocalHit{*t, normal, _triangles[i].original};
        }
    }
    return best;
}

void MeshTree::ForEachTriangle(const Bounds& box, const std::function<void(int)>& visit) const {
    if (_nodes.empty()) return;
    std::vector<uint32_t> stack{0};
    while (!stack.empty()) {
        const uint32_t at = stack.back();
        const Node& node = _nodes[at];
        stack.pop_back();
        if (!node.bounds.Intersects(box)) continue;
        if (node.count == 0) {
            stack.push_back(node.first);
            stack.push_back(at + 1);
            continue;
        }
        for (uint32_t i = node.first; i < node.first + node.count; ++i) visit(static_cast<int>(i));
    }
}

WeldedMesh Weld(std::span<const Vec3> positions, std::span<const uint32_t> indices) {
    WeldedMesh welded;
    std::unordered_map<uint64_t, uint32_t> cells;
    cells.reserve(positions.size());
    welded.points.reserve(positions.size());
    welded.triangles.reserve(indices.size() / 3);
    std::vector<uint32_t> remap(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3& p = positions[i];
        if (!IsFinite(p)) {
            welded.finite = false;
            return welded;
        }
        const auto key = [&](int axis) {
            return static_cast<uint64_t>(std::llround(p[axis] / weldDistance)) & 0x1FFFFF;
        };
        const uint64_t cell = key(0) | key(1) << 21 | key(2) << 42;
        const auto [found, added] = cells.try_emplace(cell, static_cast<uint32_t>(welded.points.size()));
        if (added) welded.points.emplace_back(p);
        remap[i] = found->second;
    }
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= positions.size() || indices[t + 1] >= positions.size() ||
            indices[t + 2] >= positions.size()) {
            continue;
        }
        const std::array corners{remap[indices[t]], remap[indices[t + 1]], remap[indices[t + 2]]};
        const DVec3 n = glm::cross(welded.points[corners[1]] - welded.points[corners[0]],
                                   welded.points[corners[2]] - welded.points[corners[0]]);
        if (glm::dot(n, n) <= 1e-24) continue;
        welded.triangles.push_back({corners, static_cast<int>(t / 3)});
    }
    return welded;
}

}  // namespace rf::physics
