#include "platform/physics/internal/MeshTree.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/physics/internal/Spares.h"
#include "platform/tasks/Jobs.h"

namespace rf::physics {
namespace {

constexpr double weldDistance = 1e-5;
/// Vertices whose cells one thread works out at a time: a cut wall's mesh has a few such parts, a hull's one.
constexpr size_t partSize = 2048;
/// A cell's key keeps 21 bits of each axis: points fewer cells apart than this on every axis never share a key.
constexpr double keyRange = double(1 << 21) - 2;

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

Bounds MeshTree::BoundsOf(std::span<const DVec3> points, const std::array<uint32_t, 3>& corners) {
    Bounds bounds = Bounds::Empty();
    for (const uint32_t corner : corners) bounds.Encapsulate(Vec3(points[corner]));
    return bounds;
}

std::array<DVec3, 3> MeshTree::Corners(int triangle) const {
    const auto& corners = _triangles[static_cast<size_t>(triangle)].corners;
    return {_points[corners[0]], _points[corners[1]], _points[corners[2]]};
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

namespace {

/// `std::llround` of a finite value, without the library call where the value is well inside 64 bits: the weld
/// rounds three coordinates of every vertex of a cut's meshes.
int64_t RoundHalfAway(double x) {
    if (!(std::fabs(x) < 0x1p52)) return std::llround(x);
    auto whole = static_cast<int64_t>(x);                // toward zero
    const double rest = x - static_cast<double>(whole);  // exact
    whole += int64_t{rest >= 0.5} - int64_t{rest <= -0.5};
    return whole;
}

/// A coordinate in the weld's steps: over the weld distance, rounded half away from zero.
int64_t Step(float coordinate) {
    return RoundHalfAway(coordinate / weldDistance);
}

/// Whether the points of a box fall in cells that keep keys of their own: fewer than the keys' range apart on each
/// axis.
bool WithinTheKeys(const Vec3& low, const Vec3& high) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!((double(high[axis]) - double(low[axis])) / weldDistance < keyRange)) return false;
    }
    return true;
}

/// The weld's cell of a finite point, plus one: each coordinate over the weld distance, rounded half away from zero
/// and kept to 21 bits.
uint64_t CellOf(const Vec3& p) {
#if defined(__SSE2__)
    // Two divisions for three coordinates, and the rounding as RoundHalfAway does it, truncated through a 32-bit
    // integer, which is exact for anything within a few kilometres of the origin.
    const __m128d distance = _mm_set1_pd(weldDistance);
    const __m128d xy = _mm_div_pd(_mm_set_pd(double(p.y), double(p.x)), distance);
    const __m128d zz = _mm_div_pd(_mm_set1_pd(double(p.z)), distance);
    const __m128d magnitude = _mm_set1_pd(-0.0);
    const __m128d limit = _mm_set1_pd(0x1p30);
    const int inside = _mm_movemask_pd(_mm_and_pd(_mm_cmplt_pd(_mm_andnot_pd(magnitude, xy), limit),
                                                  _mm_cmplt_pd(_mm_andnot_pd(magnitude, zz), limit)));
    if (inside == 3) {
        const auto round = [](__m128d v) {
            const __m128d one = _mm_set1_pd(1.0);
            const __m128d whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(v));  // toward zero
            const __m128d rest = _mm_sub_pd(v, whole);                   // exact
            const __m128d up = _mm_and_pd(_mm_cmpge_pd(rest, _mm_set1_pd(0.5)), one);
            const __m128d down = _mm_and_pd(_mm_cmple_pd(rest, _mm_set1_pd(-0.5)), one);
            return _mm_cvttpd_epi32(_mm_sub_pd(_mm_add_pd(whole, up), down));
        };
        const __m128i xyWhole = round(xy), zWhole = round(zz);
        const auto bits = [](int32_t whole) { return static_cast<uint64_t>(int64_t{whole}) & 0x1FFFFF; };
        const uint64_t x = bits(_mm_cvtsi128_si32(xyWhole));
        const uint64_t y = bits(_mm_cvtsi128_si32(_mm_shuffle_epi32(xyWhole, 1)));
        const uint64_t z = bits(_mm_cvtsi128_si32(zWhole));
        return (x | y << 21 | z << 42) + 1;
    }
#endif
    const auto key = [&](int axis) { return static_cast<uint64_t>(Step(p[axis])) & 0x1FFFFF; };
    return (key(0) | key(1) << 21 | key(2) << 42) + 1;
}

/// The triangles of `indices` over the welded points, each vertex at its point `remap` gives, without those that
/// name a vertex the mesh lacks or that have no area. `points` are the welded points as the mesh held them.
void AddTriangles(WeldedMesh& welded, std::span<const uint32_t> indices, std::span<const uint32_t> remap,
                  std::span<const Vec3> points, std::vector<Bounds>* boxes) {
    // Sized for every triangle and cut back after: the checks on each push cost more than the rest of the pass.
    const size_t most = indices.size() / 3;
    welded.triangles.resize(most);
    // A tree's triangle boxes, from the corners at hand here: a pass of their own cost the tree as much again.
    if (boxes) boxes->resize(most);
    MeshTree::Triangle* const triangles = welded.triangles.data();
    Bounds* const boxOf = boxes ? boxes->data() : nullptr;
    size_t kept = 0;
    for (size_t t = 0; t < most; ++t) {
        const uint32_t* const corner = indices.data() + t * 3;
        if (corner[0] >= remap.size() || corner[1] >= remap.size() || corner[2] >= remap.size()) continue;
        const std::array corners{remap[corner[0]], remap[corner[1]], remap[corner[2]]};
        const Vec3 a = points[corners[0]], b = points[corners[1]], c = points[corners[2]];
        const DVec3 n = glm::cross(DVec3(b) - DVec3(a), DVec3(c) - DVec3(a));
        if (glm::dot(n, n) <= 1e-24) continue;
        triangles[kept] = {corners, static_cast<int>(t)};
        // As MeshTree::BoundsOf grows a box corner by corner.
        if (boxOf) boxOf[kept] = {glm::min(glm::min(a, b), c), glm::max(glm::max(a, b), c)};
        ++kept;
    }
    welded.triangles.resize(kept);
    if (boxes) boxes->resize(kept);
}

/// The weld of a mesh too long for the keys of CellOf, which would join points a whole key range apart: each cell by
/// all its bits, in a map, with the same rounding and the same order of first appearance.
void WeldWide(StridedPoints positions, std::vector<uint32_t>& remap, std::vector<Vec3>& points) {
    using Cell = std::array<int64_t, 3>;
    struct Hash {
        size_t operator()(const Cell& c) const {
            return static_cast<size_t>((uint64_t(c[0]) * 0x9E3779B97F4A7C15ull) ^
                                       (uint64_t(c[1]) * 0xC2B2AE3D27D4EB4Full) ^
                                       (uint64_t(c[2]) * 0x165667B19E3779F9ull));
        }
    };
    std::unordered_map<Cell, uint32_t, Hash> first;
    first.reserve(positions.count);
    remap.resize(positions.count);
    points.clear();
    for (size_t i = 0; i < positions.count; ++i) {
        const Vec3 p = positions[i];
        const Cell cell{Step(p.x), Step(p.y), Step(p.z)};
        const auto [at, isNew] = first.try_emplace(cell, static_cast<uint32_t>(points.size()));
        if (isNew) points.push_back(p);
        remap[i] = at->second;
    }
}

}  // namespace

WeldedMesh Weld(std::span<const Vec3> positions, std::span<const uint32_t> indices, std::vector<Bounds>* boxes) {
    return Weld(StridedPoints{std::as_bytes(positions).data(), sizeof(Vec3), positions.size()}, indices, boxes);
}

WeldedMesh Weld(StridedPoints positions, std::span<const uint32_t> indices, std::vector<Bounds>* boxes) {
    WeldedMesh welded;
    if (boxes) boxes->clear();
    // Open addressing over a power-of-two table at most half full: a node-based map spent most of the weld in
    // allocations. Slots hold a cell's key plus one, so that zero marks a free slot. The table and the working arrays
    // are kept for the next weld, as fresh pages for them cost as much as the weld.
    struct Scratch {
        std::vector<std::pair<uint64_t, uint32_t>> table;  ///< All free between welds.
        std::vector<uint64_t> cells;
        std::vector<uint32_t> remap;
        std::vector<Vec3> points;
        std::vector<uint32_t> filled;  ///< The slots that this weld took.
    };
    static auto& spares = *new Spares<Scratch>;  // never destroyed, so a weld at exit still finds it
    const auto scratch = spares.Take();
    auto& [table, cells, remap, points, filled] = *scratch;
    // Every vertex's cell first, then the table. The cells take three divisions each and no branch that depends on
    // the points, so they go at the processor's full rate, in parts that a thread waiting for this cook may take.
    // The table's probes are where the weld misses the cache and mispredicts whether a point is new; with the cells
    // known, they no longer wait for the divisions, and the slot a few vertices on is fetched ahead.
    cells.resize(positions.count);
    std::atomic<bool> finite = true;
    // A lambda takes the cells by a name of its own: not every compiler lets it take a structured binding.
    std::vector<uint64_t>& cellOf = cells;
    const int parts = static_cast<int>((positions.count + partSize - 1) / partSize);
    // Each part's box, to tell a mesh too long for the cells' keys.
    std::vector<Bounds> partBoxes(static_cast<size_t>(parts));
    Jobs::Run(parts, 1, [&](int part) {
        const size_t begin = size_t(part) * partSize, end = std::min(begin + partSize, positions.count);
        bool partFinite = true;
        Vec3 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
        for (size_t i = begin; i < end; ++i) {
            const Vec3 p = positions[i];
            if (!IsFinite(p)) {
                partFinite = false;
                continue;
            }
            low = glm::min(low, p), high = glm::max(high, p);
            cellOf[i] = CellOf(p);
        }
        partBoxes[size_t(part)] = {low, high};
        if (!partFinite) finite = false;
    });
    if (!finite) {
        welded.finite = false;
        return welded;
    }
    Vec3 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
    for (const Bounds& box : partBoxes) low = glm::min(low, box.min), high = glm::max(high, box.max);
    if (positions.count > 0 && !WithinTheKeys(low, high)) {
        WeldWide(positions, remap, points);
    } else {
        // Only the slots taken are freed again afterwards: clearing the whole table took a fifth of the weld.
        const size_t slots = std::bit_ceil(std::max<size_t>(positions.count * 2, 16));
        const int shift = 64 - std::countr_zero(slots);
        const auto slotOf = [shift](uint64_t cell) {
            return static_cast<size_t>((cell * 0x9E3779B97F4A7C15ull) >> shift);
        };
        struct Release {
            Scratch& scratch;
            ~Release() {
                for (const uint32_t slot : scratch.filled) scratch.table[slot] = {};
                scratch.filled.clear();
            }
        } const release{*scratch};
        if (table.size() < slots) table.resize(slots);
        constexpr size_t ahead = 8;
        remap.resize(positions.count);
        points.clear();
        for (size_t i = 0; i < positions.count; ++i) {
            if (i + ahead < positions.count) __builtin_prefetch(&table[slotOf(cells[i + ahead])]);
            const uint64_t cell = cells[i];
            size_t slot = slotOf(cell);
            while (table[slot].first != 0 && table[slot].first != cell) slot = (slot + 1) & (slots - 1);
            if (table[slot].first == 0) {
                table[slot] = {cell, static_cast<uint32_t>(points.size())};
                filled.push_back(static_cast<uint32_t>(slot));
                points.emplace_back(positions[i]);
            }
            remap[i] = table[slot].second;
        }
    }
    // The welded points are kept with the collider, so they take no more room than they fill.
    welded.points.assign(points.begin(), points.end());
    AddTriangles(welded, indices, remap, points, boxes);
    return welded;
}

std::optional<WeldedMesh> WeldAsGiven(StridedPoints positions, std::span<const uint32_t> indices,
                                      std::span<const uint32_t> pointOf, std::span<const uint32_t> firstOf,
                                      float spacing, std::vector<Bounds>* boxes) {
    // Points this far apart fall in cells a hundred apart or more, and cells fewer than the keys' range apart on an
    // axis keep different keys: the weld would join no two of them, and it joins the vertices of each.
    const size_t count = firstOf.size();
    if (pointOf.size() != positions.count || count > positions.count || (count == 0) != (positions.count == 0) ||
        !(spacing >= 100 * weldDistance) || !std::isfinite(spacing)) {
        return std::nullopt;
    }
    if (boxes) boxes->clear();
    static auto& spares = *new Spares<std::vector<Vec3>>;  // never destroyed, so a weld at exit still finds it
    const auto lease = spares.Take();
    std::vector<Vec3>& points = *lease;
    points.resize(count);
    // The points are numbered by first appearance when each is its first vertex's, the first vertices come in order,
    // and no vertex comes before its point's first one. Each check stands alone, so that none waits on another.
    bool fits = true;
    Vec3 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
    for (size_t j = 0; j < count; ++j) {
        const uint32_t first = firstOf[j];
        const size_t vertex = std::min<size_t>(first, positions.count - 1);
        fits &= first < positions.count;
        fits &= j == 0 || firstOf[j - 1] < first;
        fits &= pointOf[vertex] == j;
        points[j] = positions[vertex];
        low = glm::min(low, points[j]), high = glm::max(high, points[j]);
    }
    if (!fits || (count > 0 && (!IsFinite(low) || !IsFinite(high)))) return std::nullopt;
    for (size_t i = 0; i < positions.count; ++i) {
        const size_t point = std::min<size_t>(pointOf[i], count - 1);
        fits &= pointOf[i] < count;
        fits &= firstOf[point] <= i;
        fits &= points[point] == positions[i];
    }
    if (!fits) return std::nullopt;
    if (count > 0 && !WithinTheKeys(low, high)) return std::nullopt;
    WeldedMesh welded;
    welded.points.assign(points.begin(), points.end());
    AddTriangles(welded, indices, pointOf, points, boxes);
    return welded;
}

}  // namespace rf::physics
