#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/physics/internal/MedianSelect.h"
#include "platform/physics/internal/MeshTree.h"
#include "platform/physics/internal/Spares.h"
#include "platform/tasks/Jobs.h"

namespace rf::physics {
namespace {

constexpr uint32_t leafSize = 4;

/// A part of at least this many triangles, within the first few splits, hands its two halves to the pool, so that a
/// waiting thread may take one while this one builds the other: a cut wall's 3,000 triangles give eight parts, and
/// each split below the first runs beside another.
constexpr uint32_t parallelSize = 512;
constexpr int parallelDepth = 3;
/// Triangles whose boxes, or whose place in the tree's order, one thread works out at a time.
constexpr int partSize = 1024;

/// The nodes of a tree over `count` triangles. Halving leaves pieces of at most two sizes at each depth, q and q + 1,
/// so each depth is counted in two steps, not piece by piece.
uint32_t NodeCount(uint32_t count) {
    std::pair<uint32_t, uint32_t> small{count, 1}, large{count + 1, 0};  // a size and how many pieces have it
    uint32_t nodes = 0;
    while (small.second + large.second > 0) {
        std::pair<uint32_t, uint32_t> nextSmall{small.first / 2, 0}, nextLarge{small.first / 2 + 1, 0};
        for (const auto& [size, pieces] : {small, large}) {
            nodes += pieces;
            if (size <= leafSize || pieces == 0) continue;
            for (const uint32_t half : {size / 2, size - size / 2}) {
                (half == nextSmall.first ? nextSmall : nextLarge).second += pieces;
            }
        }
        small = nextSmall, large = nextLarge;
    }
    return nodes;
}

/// The size of the box about the centroids. Each entry is read as four floats, the last of which is its triangle's
/// number and is left out; the same minima and maxima as the box's own, so the same splits.
template <class Entry>
Vec3 CentroidSpread(const Entry* first, const Entry* last) {
    static_assert(sizeof(Entry) == 4 * sizeof(float) && offsetof(Entry, centroid) == 0);
#if defined(__SSE2__)
    // Two of each, so that each waits on the one before it only every other entry.
    __m128 low = _mm_set1_ps(std::numeric_limits<float>::infinity()), otherLow = low;
    __m128 high = _mm_set1_ps(-std::numeric_limits<float>::infinity()), otherHigh = high;
    const Entry* e = first;
    for (; last - e >= 2; e += 2) {
        const __m128 a = _mm_loadu_ps(reinterpret_cast<const float*>(e));
        const __m128 b = _mm_loadu_ps(reinterpret_cast<const float*>(e + 1));
        low = _mm_min_ps(low, a), high = _mm_max_ps(high, a);
        otherLow = _mm_min_ps(otherLow, b), otherHigh = _mm_max_ps(otherHigh, b);
    }
    if (e != last) {
        const __m128 a = _mm_loadu_ps(reinterpret_cast<const float*>(e));
        low = _mm_min_ps(low, a), high = _mm_max_ps(high, a);
    }
    low = _mm_min_ps(low, otherLow), high = _mm_max_ps(high, otherHigh);
    alignas(16) float lows[4], highs[4];
    _mm_store_ps(lows, low);
    _mm_store_ps(highs, high);
    return Vec3(highs[0], highs[1], highs[2]) - Vec3(lows[0], lows[1], lows[2]);
#else
    Bounds middles = Bounds::Empty();
    for (const Entry* e = first; e != last; ++e)
        middles.Encapsulate(Vec3(e->centroid[0], e->centroid[1], e->centroid[2]));
    return middles.Size();
#endif
}

}  // namespace

MeshTree::MeshTree(std::vector<DVec3> points, std::vector<Triangle> triangles, std::span<const Bounds> boxes)
    : _points(std::move(points)), _triangles(std::move(triangles)) {
    if (_triangles.empty()) return;
    static auto& spares = *new Spares<Build>;  // never destroyed, so a cook at exit still finds it
    const auto lease = spares.Take();
    Build& build = *lease;
    const auto count = static_cast<int>(_triangles.size());
    build.order.resize(_triangles.size());
    if (boxes.size() == _triangles.size()) {
        build.boxes = boxes;
        for (uint32_t i = 0; i < _triangles.size(); ++i) {
            const Vec3 centroid = boxes[i].Center();
            build.order[i] = {{centroid.x, centroid.y, centroid.z}, i};
        }
    } else {
        // Each triangle's box and centre, in parts that a thread waiting for this cook may take.
        build.bounds.resize(_triangles.size());
        Jobs::Run(count, partSize, [&](int triangle) {
            const auto i = static_cast<uint32_t>(triangle);
            build.bounds[i] = BoundsOf(_points, _triangles[i].corners);
            const Vec3 centroid = build.bounds[i].Center();
            build.order[i] = {{centroid.x, centroid.y, centroid.z}, i};
        });
        build.boxes = build.bounds;
    }
    const Subtree whole{0, static_cast<uint32_t>(_triangles.size()), 0};
    _nodes.resize(NodeCount(whole.end));
    SplitInParts(whole, parallelDepth, build);
    // The leaves name ranges of the order; the triangles take that order once, at the end.
    build.triangles.assign(_triangles.begin(), _triangles.end());
    Jobs::Run(count, partSize, [&](int triangle) {
        const auto i = static_cast<size_t>(triangle);
        _triangles[i] = build.triangles[build.order[i].triangle];
    });
    build.boxes = {};
}

/// Orders the range about its median along the widest spread of centroids, and returns where the second half begins.
uint32_t MeshTree::Partition(uint32_t begin, uint32_t end, Build& build) const {
    Build::Entry* const first = build.order.data() + begin;
    Build::Entry* const last = build.order.data() + end;
    const Vec3 spread = CentroidSpread(first, last);
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const uint32_t middle = begin + (end - begin) / 2;
    Build::Entry* const nth = build.order.data() + middle;
    // One selection for each axis, so that each reads its key at a fixed offset.
    switch (axis) {
        case 0: SelectNth(first, nth, last, [](const Build::Entry& e) { return e.centroid[0]; }); break;
        case 1: SelectNth(first, nth, last, [](const Build::Entry& e) { return e.centroid[1]; }); break;
        default: SelectNth(first, nth, last, [](const Build::Entry& e) { return e.centroid[2]; }); break;
    }
    return middle;
}

/// Builds the subtree of the range at `node`, its first child next to it, and returns the node after the subtree.
uint32_t MeshTree::Split(uint32_t begin, uint32_t end, uint32_t node, Build& build) {
    if (end - begin <= leafSize) {
        Bounds bounds = Bounds::Empty();
        for (uint32_t i = begin; i < end; ++i) bounds.Encapsulate(build.boxes[build.order[i].triangle]);
        _nodes[node] = {bounds, begin, static_cast<uint16_t>(end - begin)};
        return node + 1;
    }
    const uint32_t middle = Partition(begin, end, build);
    const uint32_t second = Split(begin, middle, node + 1, build);
    const uint32_t after = Split(middle, end, second, build);
    // A node's box is the union of its children's, which needs no second walk over its triangles.
    Bounds bounds = _nodes[node + 1].bounds;
    bounds.Encapsulate(_nodes[second].bounds);
    _nodes[node] = {bounds, second, 0};
    return after;
}

/// The subtree of a part, as Split builds it. Each half of one of the first splits has its node range fixed by its
/// size, so either half may be built first, on any thread, and the tree is the one that a single thread builds.
void MeshTree::SplitInParts(const Subtree& part, int depth, Build& build) {
    if (depth == 0 || part.end - part.begin < parallelSize) {
        Split(part.begin, part.end, part.node, build);
        return;
    }
    const uint32_t middle = Partition(part.begin, part.end, build);
    const uint32_t second = part.node + 1 + NodeCount(middle - part.begin);
    const std::array<Subtree, 2> halves{{{part.begin, middle, part.node + 1}, {middle, part.end, second}}};
    Jobs::Run(2, 1, [&](int half) { SplitInParts(halves[static_cast<size_t>(half)], depth - 1, build); });
    Bounds bounds = _nodes[part.node + 1].bounds;
    bounds.Encapsulate(_nodes[second].bounds);
    _nodes[part.node] = {bounds, second, 0};
}

}  // namespace rf::physics
