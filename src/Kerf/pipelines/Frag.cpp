/*
 * Runs the fragmentation patterns over the hit voxels. Frag walks the groups in the order of the
 * map's keys, hands each one to the coroutine of its pattern and then moves the edited grid into
 * the result. The patterns write through the references in FragGroup, so all groups share one
 * grid, one oobFlags array and one array of hit marks. The Standard pattern is implemented here
 * and decides each cell by itself, from a hash and a falloff with distance. A group that returns
 * false ends the walk, and the result holds what was written so far.
 */
#include <cmath>

#include "Kerf/pipelines/FragPatterns.h"

namespace rf::DestructionPipeline {
namespace {

/// The hash of one voxel: MurmurHash3's 32-bit finaliser over the mixed key, scaled to [0, 1). The object's index
/// counts from 1 in the key, so that the seed reaches the first object too.
float VoxelHash01(uint32_t i, uint32_t b, uint32_t seed) {
    // With seed 0 the second term vanishes and the value depends on i alone.
    uint32_t h = (i * 0x9E3779B9u) ^ ((b + 1u) * seed);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest result, 16777215 / 16777216, stays below 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

/// Decides one cell of a Standard group: kept with flag 1 outside the hit volume, else removed at random.
void StandardCell(const FragGroup& g, const std::vector<int32_t>& owner, const std::vector<float>& fallOff,
                  const HitVolume& volume, int i) {
    const int32_t cell = g.gridStart + i;
    g.oobFlags[cell] = 0;
    if (g.grid.valid[cell] == emptyVoxel) return;
    const int b = owner[i];
    const Int3 size = g.grid.globalSizePerBox[b];
    const int32_t j = cell - g.grid.gridOffsetPerBox[b];
    // z runs fastest, then y, then x: with size (4, 3, 5), j = 37 gives (2, 1, 2), since 2 * 15 +
    // 1 * 5 + 2 = 37.
    const Int3 local(j / (size.y * size.z), (j / size.z) % size.y, j % size.z);
    const BoxTrans& t = g.boxData[b];
    const Vec3 c = Vec3(g.hitMin[b] + local) + 0.5f;
    const Vec3 p = t.LatticeToWorld(c);
    if (volume.IsVoxelCenterFarOutside(p, t.voxelSize) ||
        (!volume.IsVoxelCenterFullyInside(p, t.voxelSize) && !volume.AreAllVoxelCornersInside(c, t))) {
        g.oobFlags[cell] = 1;
        return;
    }
    // The object counts as hit even when the draw below spares this cell.
    g.FlagHit(b);
    const float u = VoxelHash01(static_cast<uint32_t>(i), static_cast<uint32_t>(b), g.request.seed);
    const float d2 = volume.DistanceSq(p);
    const Vec3 half = volume.half;
    const float diagonal = std::sqrt((half.x * half.x + half.y * half.y) + half.z * half.z);
    const float r2 = volume.boxMode ? diagonal * diagonal : g.request.radius * g.request.radius;
    // At distance 0 the probability is 1 and the cell goes, as u is below 1. With a factor of 2
    // and d2 / r2 = 0.25 it is exp(-0.5), about 0.61.
    const float probability = static_cast<float>(std::exp(static_cast<double>(-(fallOff[b] * (d2 / r2)))));
    if (u < probability) g.grid.valid[cell] = emptyVoxel;
}

int32_t GroupCells(const HitGrid& grid, int first, int count) {
    int64_t cells = 0;
    for (int b = first; b < first + count; ++b) {
        const Int3 s = grid.globalSizePerBox[b];
        // The product and the sum are 64-bit; the group's total must still fit the int32_t that is
        // returned.
        cells += int64_t{s.x} * s.y * s.z;
    }
    return static_cast<int32_t>(cells);
}

Task<bool> RunGroup(FragmentType type, const FragGroup& group, const StageContext& context) {
    switch (type) {
        case FragmentType::Standard: {
            const Task<bool> run = FragmentStandard(group, context);
            co_return co_await run;
        }
        case FragmentType::Slab:
        case FragmentType::Splinter: {
            const Task<bool> run = FragmentSlab(group, context);
            co_return co_await run;
        }
        case FragmentType::Radial: {
            const Task<bool> run = FragmentRadial(group, context);
            co_return co_await run;
        }
    }
    // A type outside the enum leaves its cells untouched and lets the other groups run.
    co_return true;
}

}  // namespace

std::vector<float> FallOffFactors(const CallerData& request, const std::vector<BoxTrans>& boxData, float norm) {
    const float n = request.noFallFacNormalizing ? 1.0f : norm;
    std::vector<float> factors;
    factors.reserve(boxData.size());
    for (const BoxTrans& t : boxData) factors.push_back(((request.strength * n) * fallOffScale) * t.callerStrengthMul);
    return factors;
}

Task<bool> FragmentStandard(const FragGroup& group, const StageContext& context) {
    // The offsets of all objects are passed, so an owner indexes boxData directly. FragmentRadial
    // passes its group's offsets alone and adds g.first.
    const std::vector<int32_t> owner =
        BuildOwnerArray(group.grid.gridOffsetPerBox, group.gridStart, 0, group.cellCount);
    const std::vector<float> fallOff = FallOffFactors(group.request, group.boxData, FallOffNormStandard);
    const HitVolume volume = HitVolume::Of(group.request);
    JobHandle job =
        Jobs::ParallelFor(group.cellCount, 64, [&](int i) { StandardCell(group, owner, fallOff, volume, i); });
    // The job refers to the locals above, so it has to end before this frame does.
    co_await KerfManager::WaitJobComplete(job, context.sync, context.maxFrames);
    co_return !context.Exiting();
}

Task<Fragmented> Frag(std::vector<FragTarget> targets, std::vector<BoxTrans> boxData, HitGrid grid,
                      std::vector<Int3> hitMinInterval, std::vector<Int3> hitMaxInterval,
                      std::map<FragmentType, Int2> fragBoxRanges, CallerDataPtr callerData, StageContext context) {
    Fragmented out;
    // A voxel that no pattern decides on stays with its object.
    out.oobFlags.assign(grid.valid.size(), 1);
    out.hitBoxes.assign(boxData.size(), 0);
    (void)hitMaxInterval;
    for (const auto& [type, range] : fragBoxRanges) {
        // range.x is the first object and range.y the number of objects. The offset is read at
        // range.x, which must therefore be a valid index.
        const FragGroup group{targets,
                              boxData,
                              grid,
                              out.oobFlags,
                              out.hitBoxes,
                              hitMinInterval,
                              *callerData,
                              range.x,
                              range.y,
                              grid.gridOffsetPerBox[range.x],
                              GroupCells(grid, range.x, range.y)};
        const Task<bool> run = RunGroup(type, group, context);
        if (!co_await run) break;
    }
    // The groups hold references to grid, so it can move out only after the loop.
    out.grid = std::move(grid);
    co_return out;
}

}  // namespace rf::DestructionPipeline
