/*
 * Sorts sub-boxes into uniform grids, one per object, and joins the grids into one index over a
 * flat array. BuildFlatSubArrays lays the objects' lists end to end; BuildGrid then runs
 * BuildObject on each object's stretch in parallel, and AppendObject shifts the local results to
 * global positions, one object after another. BuildOwnerArray goes the other way, from an element
 * of a flat array back to its object.
 */
#include <cmath>

#include "Kerf/pipelines/DestructionPipeline.h"

namespace rf::DestructionPipeline {
namespace {

// The limit per object; it bounds the count array in BuildObject and keeps cell numbers within an
// int.
constexpr int64_t MaxGridCells = 262144;

struct GridParameters {
    Int3 min{0}, max{0}, dim{0};
    Vec3 invStep{0}, step{0};

    int CellOf(int a, int32_t t) const {
        // The clamp puts the upper bound into the last cell: with min 0, extent 100 and 5 cells, t
        // = 100 gives 5 and becomes 4.
        return Clamp(ToInt(static_cast<float>(t - min[a]) * invStep[a]), 0, dim[a] - 1);
    }
};

/// Cells per axis: the sub-box count over the target per cell, spread by the extents, finer for small sub-boxes.
GridParameters Parameters(std::span<const SubBox> subs, int target) {
    GridParameters p{Int3(INT32_MAX), Int3(INT32_MIN)};
    float diagonals = 0;
    for (const SubBox& s : subs) {
        p.min = glm::min(p.min, Int3(s.minX, s.minY, s.minZ));
        p.max = glm::max(p.max, Int3(s.maxX, s.maxY, s.maxZ));
        diagonals += Length(Vec3(s.maxX - s.minX, s.maxY - s.minY, s.maxZ - s.minZ));
    }
    // The list must not be empty, or this divides by zero; BuildObject returns before that.
    const float meanSubSize = diagonals / static_cast<float>(subs.size());
    // The cube root of the wanted cell count: 800 sub-boxes at 100 per cell want 8 cells, so 2 per
    // axis.
    const float c = static_cast<float>(
        std::pow(static_cast<double>(static_cast<float>(subs.size()) / static_cast<float>(target)), 0.33333334f));
    const Vec3 extent(p.max - p.min);
    const float avgExtent = (extent.x + extent.y + extent.z) / 3 + 0.000001f;
    float r = meanSubSize / avgExtent;
    if (r > 2 || std::isnan(r)) r = 2;
    if (r < 0.1f) r = 0.1f;
    const float g = std::sqrt(r);
    // Extents 24, 12 and 3 average 13; with c = 2 and g = 0.5 they give 7, 3 and 0 cells, and the
    // 0 is raised to 1. A flat axis thus keeps one cell.
    for (int a = 0; a < 3; ++a) p.dim[a] = std::max(ToInt((extent[a] / avgExtent) * c * (1 / g)), 1);
    int64_t total = int64_t{p.dim.x} * p.dim.y * p.dim.z;
    if (total > MaxGridCells) {
        const auto s = static_cast<float>(std::pow(static_cast<double>(MaxGridCells) / total, 0.33333334f));
        for (int a = 0; a < 3; ++a) p.dim[a] = std::max(ToInt(std::floor(s * p.dim[a])), 1);
    }
    // Scaling can still end above the limit, because an axis of 1 cannot shrink: 1 × 1000 × 1000
    // becomes about 1 × 640 × 640. The longest axis then loses an eighth, at least 1, per pass, so
    // the loop ends.
    while ((total = int64_t{p.dim.x} * p.dim.y * p.dim.z) > MaxGridCells) {
        int& d = (p.dim.x >= 2 && p.dim.x >= p.dim.y && p.dim.x >= p.dim.z) ? p.dim.x
                 : (p.dim.y >= p.dim.z && p.dim.y >= 2)                     ? p.dim.y
                 : p.dim.z >= 2                                             ? p.dim.z
                                                                            : p.dim.x;
        if (d < 2) break;
        d = std::max(d - std::max(d / 8, 1), 1);
    }
    for (int a = 0; a < 3; ++a) {
        p.invStep[a] = static_cast<float>(p.dim[a]) / (extent[a] + 0.000001f);
        p.step[a] = extent[a] / static_cast<float>(p.dim[a]);
    }
    return p;
}

/// One object's cells: its entries sorted by cell, then the occupied cells z slowest, x fastest.
void BuildObject(std::span<const SubBox> subs, int target, std::vector<int32_t>& leaves, std::vector<CellData>& cells) {
    if (subs.empty()) return;
    const GridParameters p = Parameters(subs, target);
    const int cellsXY = p.dim.x * p.dim.y, total = cellsXY * p.dim.z;
    // Shifted by one: counts[c + 1] first counts the entries of cell c. After the running sum,
    // cell c owns the range from counts[c] up to counts[c + 1], so 0, 2, 0, 3 becomes 0, 2, 2, 5
    // and cell 1 is empty.
    std::vector<int32_t> counts(total + 1), entryCell;
    std::vector<int32_t> owners;
    entryCell.reserve(subs.size()), owners.reserve(subs.size());
    for (size_t i = 0; i < subs.size(); ++i) {
        const SubBox& s = subs[i];
        // The cells that the box spans, worked out once rather than at every step of the loops.
        const Int3 low(p.CellOf(0, s.minX), p.CellOf(1, s.minY), p.CellOf(2, s.minZ));
        // The maximum corner counts as inside, so a box that ends on a cell border can also be
        // entered in the next cell.
        const Int3 high(p.CellOf(0, s.maxX), p.CellOf(1, s.maxY), p.CellOf(2, s.maxZ));
        for (int z = low.z; z <= high.z; ++z)
            for (int y = low.y; y <= high.y; ++y)
                for (int x = low.x; x <= high.x; ++x) {
                    entryCell.push_back(x + p.dim.x * y + cellsXY * z);
                    owners.push_back(static_cast<int32_t>(i));
                    ++counts[entryCell.back() + 1];
                }
    }
    for (int c = 0; c < total; ++c) counts[c + 1] += counts[c];
    std::vector<int32_t> cursor(counts.begin(), counts.end() - 1);
    leaves.resize(entryCell.size());
    // A counting sort that keeps the order of entry, so the sub-box indices within a cell ascend.
    for (size_t e = 0; e < entryCell.size(); ++e) leaves[cursor[entryCell[e]]++] = owners[e];
    for (int z = 0; z < p.dim.z; ++z)
        for (int y = 0; y < p.dim.y; ++y)
            for (int x = 0; x < p.dim.x; ++x) {
                const int c = x + p.dim.x * y + cellsXY * z;
                if (counts[c + 1] == counts[c]) continue;
                const Int3 at(x, y, z);
                CellData cell;
                int32_t* const mins[3] = {&cell.minX, &cell.minY, &cell.minZ};
                int32_t* const maxs[3] = {&cell.maxX, &cell.maxY, &cell.maxZ};
                // A cell ends where its neighbour begins, and the last one takes the exact bound,
                // since truncated steps can fall short. Extent 10 in 3 cells from 0 gives 0 to 3,
                // 3 to 6 and 6 to 10.
                for (int a = 0; a < 3; ++a) {
                    *mins[a] = p.min[a] + ToInt(p.step[a] * static_cast<float>(at[a]));
                    *maxs[a] =
                        at[a] == p.dim[a] - 1 ? p.max[a] : p.min[a] + ToInt(p.step[a] * static_cast<float>(at[a] + 1));
                }
                cell.rangeStart = counts[c];
                cell.rangeEnd = counts[c + 1];
                cells.push_back(cell);
            }
}

}  // namespace

FlatSubs BuildFlatSubArrays(const std::vector<SubList>& arrays) {
    FlatSubs flat;
    for (const SubList& list : arrays) {
        flat.starts.push_back(static_cast<int32_t>(flat.subs.size()));
        flat.counts.push_back(static_cast<int32_t>(list.size()));
        flat.subs.insert(flat.subs.end(), list.begin(), list.end());
    }
    return flat;
}

/// Joins per-object leaves and cells into one index: leaves become flat indices, ranges point into the whole.
void AppendObject(SpatialIndex& index, int object, int32_t subStart, std::span<const int32_t> leaves,
                  std::span<const CellData> cells) {
    // Must be read before the leaves are appended. Ranges shift by this base and leaves by
    // subStart; the two differ because one sub-box can have several leaves.
    const auto leafBase = static_cast<int32_t>(index.originalIndices.size());
    for (const int32_t leaf : leaves) index.originalIndices.push_back(leaf + subStart);
    for (CellData cell : cells) {
        cell.rangeStart += leafBase;
        cell.rangeEnd += leafBase;
        index.cells.push_back(cell);
        index.cellOwner.push_back(object);
    }
    index.leafCellCountPerBox.emplace_back(static_cast<int32_t>(leaves.size()), static_cast<int32_t>(cells.size()));
}

SpatialIndex BuildGrid(const FlatSubs& flat, int kdMaxSubInCell) {
    SpatialIndex index;
    if (flat.subs.empty()) return index;
    const int objects = static_cast<int>(flat.starts.size());
    std::vector<std::vector<int32_t>> leaves(objects);
    std::vector<std::vector<CellData>> cells(objects);
    Jobs::Run(objects, 1, [&](int b) {
        const int64_t start = flat.starts[b], count = flat.counts[b];
        // An empty or out-of-range stretch leaves its vectors empty, and AppendObject still
        // records a 0, 0 pair, so the pairs stay in step with the objects.
        if (start < 0 || count <= 0 || start + count > std::ssize(flat.subs)) return;
        BuildObject(std::span(flat.subs).subspan(start, count), std::max(kdMaxSubInCell, 1), leaves[b], cells[b]);
    });
    for (int b = 0; b < objects; ++b) AppendObject(index, b, flat.starts[b], leaves[b], cells[b]);
    if (index.originalIndices.empty()) return {};
    return index;
}

std::vector<int32_t> BuildOwnerArray(std::span<const int32_t> offsetPerBox, int32_t baseOffset, int32_t boxIndexOffset,
                                     int count) {
    std::vector<int32_t> owner(std::max(count, 0));
    const int last = static_cast<int>(offsetPerBox.size()) - 1;
    Jobs::Run(count, 1024, [&](int i) {
        // Finds the last offset not above the element; the offsets must ascend. In 0, 3, 3, 5
        // element 3 belongs to index 2, which passes over the empty object 1.
        int lo = 0, hi = std::max(last, 0);
        const int64_t element = int64_t{i} + baseOffset;
        while (lo < hi) {
            // Rounded up, because lo = mid would never advance with lo = 0 and hi = 1 if mid were
            // rounded down.
            const int mid = lo + (hi - lo + 1) / 2;
            if (element < offsetPerBox[mid]) {
                hi = mid - 1;
            } else {
                lo = mid;
            }
        }
        owner[i] = lo + boxIndexOffset;
    });
    return owner;
}

}  // namespace rf::DestructionPipeline
