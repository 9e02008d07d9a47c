#include <array>
#include <bit>
#include <span>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "Kerf/pipelines/DestructionPipeline.h"

namespace rf::DestructionPipeline {
namespace {

/// Closed intervals meet on every axis; with the filter, touching only on two or more axes (an edge or a corner)
/// does not count. The six comparisons are joined without branches: most pairs of a cell do not meet, and an early
/// way out on each axis was a branch that the processor could not foresee.
bool AabbPass(int32_t aMinX, int32_t aMinY, int32_t aMinZ, int32_t aMaxX, int32_t aMaxY, int32_t aMaxZ, int32_t bMinX,
              int32_t bMinY, int32_t bMinZ, int32_t bMaxX, int32_t bMaxY, int32_t bMaxZ, bool filterDiag) {
    const bool meet =
        (aMaxX >= bMinX) & (bMaxX >= aMinX) & (aMaxY >= bMinY) & (bMaxY >= aMinY) & (aMaxZ >= bMinZ) & (bMaxZ >= aMinZ);
    if (!meet) return false;
    if (!filterDiag) return true;
    const int touching =
        (aMaxX == bMinX || aMinX == bMaxX) + (aMaxY == bMinY || aMinY == bMaxY) + (aMaxZ == bMinZ || aMinZ == bMaxZ);
    return touching < 2;
}

/// A cell's boxes, each bound in its own array, so that a box is tested against four others at once, with the
/// whole contact test.
class CellBoxes {
public:
    void Fill(std::span<const SubBox> subs, std::span<const int32_t> entries) {
        _count = entries.size();
        const size_t padded = _count + 3;  // a load of four may start at the last box
        std::array<int32_t*, 6> bounds;
        for (int b = 0; b < 6; ++b) {
            _bounds[b].assign(padded, 0);
            bounds[b] = _bounds[b].data();
        }
        for (size_t k = 0; k < _count; ++k) {
            const SubBox& box = subs[static_cast<size_t>(entries[k])];
            bounds[0][k] = box.minX, bounds[1][k] = box.minY, bounds[2][k] = box.minZ;
            bounds[3][k] = box.maxX, bounds[4][k] = box.maxY, bounds[5][k] = box.maxZ;
        }
    }

    /// Calls `meet(i, j)` for each pair i < j whose boxes pass the contact test, by i and then j.
    template <class Meet>
    void ForEachMeeting(bool filterDiag, const Meet& meet) const {
        const auto n = static_cast<int>(_count);
        for (int i = 0; i < n; ++i) {
            int j = i + 1;
#if defined(__SSE2__)
            __m128i low[3], high[3];
            // Lanes where touching on two axes or more counts as apart: all of them with the filter, else none.
            const __m128i filter = _mm_set1_epi32(filterDiag ? -1 : 0), one = _mm_set1_epi32(1);
            for (int a = 0; a < 3; ++a) {
                low[a] = _mm_set1_epi32(_bounds[a][static_cast<size_t>(i)]);
                high[a] = _mm_set1_epi32(_bounds[a + 3][static_cast<size_t>(i)]);
            }
            for (; j < n; j += 4) {
                __m128i apart = _mm_setzero_si128(), touching = _mm_setzero_si128();
                for (int a = 0; a < 3; ++a) {
                    const auto otherLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_bounds[a].data() + j));
                    const auto otherHigh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_bounds[a + 3].data() + j));
                    apart = _mm_or_si128(apart, _mm_cmpgt_epi32(otherLow, high[a]));
                    apart = _mm_or_si128(apart, _mm_cmpgt_epi32(low[a], otherHigh));
                    // One for the axis where a face of one box lies on a face of the other.
                    const __m128i flush =
                        _mm_or_si128(_mm_cmpeq_epi32(high[a], otherLow), _mm_cmpeq_epi32(low[a], otherHigh));
                    touching = _mm_sub_epi32(touching, flush);
                }
                apart = _mm_or_si128(apart, _mm_and_si128(filter, _mm_cmpgt_epi32(touching, one)));
                auto meets = static_cast<unsigned>(~_mm_movemask_ps(_mm_castsi128_ps(apart)) & 0xF);
                if (n - j < 4) meets &= (1u << (n - j)) - 1;
                for (; meets != 0; meets &= meets - 1) meet(i, j + std::countr_zero(meets));
            }
#else
            for (; j < n; ++j) {
                if (Pass(i, j, filterDiag)) meet(i, j);
            }
#endif
        }
    }

private:
    /// The contact test of boxes i and j of the cell, read from the cell's own bounds rather than from the boxes
    /// scattered over the object.
    bool Pass(int i, int j, bool filterDiag) const {
        const auto a = static_cast<size_t>(i), b = static_cast<size_t>(j);
        const auto& [minX, minY, minZ, maxX, maxY, maxZ] = _bounds;
        return AabbPass(minX[a], minY[a], minZ[a], maxX[a], maxY[a], maxZ[a], minX[b], minY[b], minZ[b], maxX[b],
                        maxY[b], maxZ[b], filterDiag);
    }

    std::array<std::vector<int32_t>, 6> _bounds;  ///< Least x, y, z, then greatest, each with three to spare.
    size_t _count = 0;
};

/// Union by rank with path halving; on a tie the first argument's root stays the root.
struct UnionFind {
    std::vector<int32_t> parent, rank;

    explicit UnionFind(size_t n) : parent(n), rank(n) {
        for (size_t i = 0; i < n; ++i) parent[i] = static_cast<int32_t>(i);
    }
    int32_t Find(int32_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
    void Union(int32_t a, int32_t b) {
        const int32_t ra = Find(a), rb = Find(b);
        if (ra == rb) return;
        if (rank[ra] < rank[rb]) {
            parent[ra] = rb;
        } else {
            parent[rb] = ra;
            if (rank[ra] == rank[rb]) ++rank[ra];
        }
    }
};

/// One object's islands, numbered in order of first appearance; the island rooted at flat sub-box 0 goes last.
/// `number` has an entry of -1 for every flat sub-box, and is left so.
void SortObject(const IslandTarget& target, std::span<const SubBox> subs, std::span<const int32_t> roots,
                int32_t survivors, bool canSpawnDebris, std::vector<int32_t>& number, std::vector<Island>& main,
                std::vector<Island>& debris) {
    std::vector<int32_t> sizes;
    bool rootZero = false;
    for (const int32_t root : roots) {
        if (root == 0) rootZero = true;
        if (root == 0 || number[root] >= 0) continue;
        number[root] = static_cast<int32_t>(sizes.size());
        sizes.push_back(0);
    }
    if (rootZero) {
        number[0] = static_cast<int32_t>(sizes.size());
        sizes.push_back(0);
    }
    for (const int32_t root : roots) ++sizes[number[root]];
    std::vector<Island> islands(sizes.size());
    for (size_t n = 0; n < islands.size(); ++n) islands[n].reserve(sizes[n]);
    std::vector<bool> holdsSurvivor(islands.size());
    for (size_t k = 0; k < subs.size(); ++k) {
        const auto n = static_cast<size_t>(number[roots[k]]);
        islands[n].push_back(subs[k]);
        if (static_cast<int32_t>(k) < survivors) holdsSurvivor[n] = true;
    }
    for (const int32_t root : roots) number[root] = -1;
    const bool anchored = target.connectionState == KerfManager::ConnectionStateEnum::Anchored;
    for (size_t n = 0; n < islands.size(); ++n) {
        if (!holdsSurvivor[n]) {
            if (canSpawnDebris) debris.push_back(std::move(islands[n]));
        } else if (anchored && !main.empty()) {
            main.front().insert(main.front().end(), islands[n].begin(), islands[n].end());
        } else {
            main.push_back(std::move(islands[n]));
        }
    }
}

}  // namespace

Task<Islands> ProcessIslands(std::vector<IslandTarget> targets, FlatSubs flat, std::vector<int32_t> survivorCounts,
                             SpatialIndex index, bool canSpawnDebris, StageContext context) {
    const size_t objects = targets.size();
    Islands result{std::vector<std::vector<Island>>(objects), std::vector<std::vector<Island>>(objects)};
    if (flat.subs.empty()) co_return result;

    std::vector<std::vector<std::pair<int32_t, int32_t>>> edges(index.cells.size());
    UnionFind sets(flat.subs.size());
    // A cut wall has a hundred or so cells of up to 35 boxes, and its pairs are a quarter of a millisecond of work,
    // which the next steps of the cut wait for: small batches let the workers share them. Each cell keeps its own
    // list of pairs, so the sets are joined in the same order whoever tests them.
    JobHandle gather = Jobs::ParallelFor(static_cast<int>(index.cells.size()), 8, [&](int c) {
        const CellData& cell = index.cells[c];
        const bool filter = targets[index.cellOwner[c]].ignoreDiagonals;
        thread_local CellBoxes boxes;
        thread_local std::vector<std::pair<int32_t, int32_t>> found;
        boxes.Fill(flat.subs,
                   std::span(index.originalIndices).subspan(cell.rangeStart, cell.rangeEnd - cell.rangeStart));
        found.clear();
        boxes.ForEachMeeting(filter, [&](int i, int j) {
            const int32_t a = index.originalIndices[cell.rangeStart + i],
                          b = index.originalIndices[cell.rangeStart + j];
            if (a != b) found.emplace_back(a, b);
        });
        edges[c].assign(found.begin(), found.end());
    });
    JobHandle join = Jobs::Schedule(
        [&] {
            for (const auto& block : edges)
                for (const auto& [a, b] : block) sets.Union(a, b);
            for (size_t i = 0; i < flat.subs.size(); ++i) sets.parent[i] = sets.Find(static_cast<int32_t>(i));
        },
        std::move(gather));
    co_await KerfManager::WaitJobComplete(join, context.sync, context.maxFrames);
    if (context.Exiting()) co_return Islands{};

    std::vector<int32_t> number(flat.subs.size(), -1);
    for (size_t b = 0; b < objects; ++b) {
        const int32_t start = flat.starts[b], count = flat.counts[b];
        if (count == 0) continue;
        SortObject(targets[b], std::span(flat.subs).subspan(start, count),
                   std::span<const int32_t>(sets.parent).subspan(start, count), survivorCounts[b], canSpawnDebris,
                   number, result.mainIslands[b], result.debrisIslands[b]);
    }
    co_return result;
}

}  // namespace rf::DestructionPipeline
