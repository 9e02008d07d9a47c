/*
 * Gives each object a dense block of palette indices in one shared voxel array and paints its hit
 * centre cells into it. BuildGridIndexes places the blocks back to back, fills the array with
 * emptyVoxel, then lets parallel jobs call Rasterise on the cells. Sizes and offsets must be final
 * before the jobs start, as every job reads them.
 */
#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/pipelines/Limits.h"

namespace rf::DestructionPipeline {
namespace {

/// An empty interval, such as a grazed object's (max below min), has size 0, without overflow.
Int3 GridSize(const Int3& min, const Int3& max) {
    Int3 size;
    for (int a = 0; a < 3; ++a) size[a] = static_cast<int32_t>(std::max<int64_t>(int64_t{max[a]} - min[a], 0));
    return size;
}

/// Writes one centre cell's palette index into its object's grid, clipped to the grid, a z row at a time.
void Rasterise(const SubObjOutputPair& pair, const HitGrid& grid, const std::vector<Int3>& hitMin,
               std::span<uint8_t> valid) {
    const int b = pair.Index;
    if (b < 0 || b >= std::ssize(grid.globalSizePerBox)) return;
    const Int3 size = grid.globalSizePerBox[b];
    const int64_t off = grid.gridOffsetPerBox[b];
    if (size.x < 1 || size.y < 1 || size.z < 1 || off < 0) return;
    const int64_t volume = int64_t{size.x} * size.y * size.z;
    if (off + volume > std::ssize(valid)) return;
    const SubBox& s = pair.SubBox;
    const Int3 h = hitMin[b];
    Int3 lo, hi;
    for (int a = 0; a < 3; ++a) {
        const int64_t cellMin = a == 0 ? s.minX : (a == 1 ? s.minY : s.minZ);
        const int64_t cellMax = a == 0 ? s.maxX : (a == 1 ? s.maxY : s.maxZ);
        // Both ends are moved into the grid and clamped to it: with h 10 and size 8, a cell from 7
        // to 13 gives -3 and 3, so voxels 0, 1 and 2 are written.
        lo[a] = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(size[a], cellMin - h[a]), 0));
        hi[a] = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(size[a], cellMax - h[a]), 0));
        if (hi[a] - lo[a] < 1) return;
    }
    const int64_t yz = int64_t{size.y} * size.z;
    for (int x = lo.x; x < hi.x; ++x) {
        for (int y = lo.y; y < hi.y; ++y) {
            const int64_t row = off + x * yz + int64_t{y} * size.z + lo.z;
            std::fill_n(valid.begin() + row, hi.z - lo.z, s.magicaIndex);
        }
    }
}

}  // namespace

Task<HitGrid> BuildGridIndexes(int boxCount, std::vector<SubObjOutputPair> hitCentralSubs,
                               std::vector<Int3> hitMinInterval, std::vector<Int3> hitMaxInterval,
                               StageContext context) {
    HitGrid grid;
    for (int b = 0; b < boxCount; ++b) {
        const Int3 size = GridSize(hitMinInterval[b], hitMaxInterval[b]);
        // The offset is taken before the object's own volume is added: volumes 24, 0 and 10 give
        // offsets 0, 24 and 24.
        grid.gridOffsetPerBox.push_back(static_cast<int32_t>(std::min<int64_t>(grid.voxelCount, maxVoxelCount)));
        grid.globalSizePerBox.push_back(size);
        grid.voxelCount += int64_t{size.x} * size.y * size.z;
    }
    // Too large a region is refused by the merging stage; allocating it first could exhaust the memory.
    if (grid.voxelCount > maxVoxelCount) {
        // With sizes zeroed no object claims voxels that were not allocated, while voxelCount
        // keeps its excessive value, by which a caller can tell the refusal.
        std::ranges::fill(grid.globalSizePerBox, Int3(0));
        std::ranges::fill(grid.gridOffsetPerBox, 0);
        co_return grid;
    }
    grid.valid.assign(static_cast<size_t>(grid.voxelCount), emptyVoxel);
    // Cells run in no set order, so those of one object must not overlap, or a shared voxel's
    // index would depend on timing.
    JobHandle job = Jobs::ParallelFor(static_cast<int>(hitCentralSubs.size()), 32,
                                      [&](int i) { Rasterise(hitCentralSubs[i], grid, hitMinInterval, grid.valid); });
    co_await KerfManager::WaitJobComplete(job, context.sync, context.maxFrames);
    co_return grid;
}

}  // namespace rf::DestructionPipeline
