/*
 * Breaks the objects of one group into blocks of a few voxels and removes or keeps each block as a
 * whole. The cells are swept slice by slice along x, and a filled cell that is not yet visited
 * starts a block at its position. Near the hit a block is likely to be cleared; otherwise it is
 * kept, possibly at another size, and in cluster mode it also claims voxels around it. The visited
 * array carries this from slice to slice, so the slices must run in order. Slab and Splinter share
 * the whole path and differ in their parameters and in a turn of the block towards one axis.
 */
#include <cmath>

#include "Kerf/pipelines/FragPatterns.h"

namespace rf::DestructionPipeline {
namespace {

/// One object's block sizes: per position (x, y, z after the splinter turn) a fixed size and a range.
struct SlabParam {
    bool canRandomize = false;
    Int3 fixed{0};
    Int3 min{0};
    Int3 max{0};
    SplinterAxisMode splinterAxisMode = SplinterAxisMode::Auto;
    float outRadiusScaleMul = 0;
    bool clusterMode = false;
    int32_t maxClusterRadius = 0;
    bool useDiscMask = false;
    bool useRadialWeight = false;
    float densityFallExp = 0;
    bool splinterMode = false;
};

SlabParam ParamOf(const FragSettings* f) {
    // Without settings all sizes are 0, so Block returns at once and the object keeps its voxels
    // and the flags it came with.
    if (!f) return {};
    const bool splinter = f->fragmentType == FragmentType::Splinter;
    SlabParam p;
    p.canRandomize = splinter ? f->canRandomSplinterAxis : f->canRandomSlabAxis;
    p.fixed = splinter ? Int3(f->fixedSplinterPrimaryAxis, f->fixedSplinterSecondaryAxis, f->fixedSplinterTertiaryAxis)
                       : Int3(f->fixedSlabPrimaryAxis, f->fixedSlabSecondaryAxis, f->fixedSlabTertiaryAxis);
    const Int2 r0 = splinter ? f->splinterRangePrimary : f->slabRangePrimary;
    const Int2 r1 = splinter ? f->splinterRangeSecondary : f->slabRangeSecondary;
    const Int2 r2 = splinter ? f->splinterRangeTertiary : f->slabRangeTertiary;
    // Regroups the ranges from one pair per axis to one triple per bound: (2, 3), (1, 3), (4, 6)
    // become min (2, 1, 4) and max (3, 3, 6).
    p.min = {r0.x, r1.x, r2.x};
    p.max = {r0.y, r1.y, r2.y};
    p.splinterAxisMode = f->splinterAxisMode;
    p.outRadiusScaleMul = f->outRadiusScaleMul;
    p.clusterMode = !splinter && f->canCluster;
    p.maxClusterRadius = f->maxClusterRadius;
    p.useDiscMask = f->useDiscMask;
    p.useRadialWeight = f->radialWeight;
    p.densityFallExp = f->densityFallExp;
    p.splinterMode = splinter;
    return p;
}

/// Turns the longest fixed size towards the splinter axis, swapping whole (fixed, min, max) triples.
void TurnSplinter(SlabParam& p, const BoxTrans& t) {
    // X, Y and Z become 0, 1 and 2. Auto is replaced below by the object's longest side, with ties
    // going to the earlier axis.
    int axis = static_cast<int>(p.splinterAxisMode) - 1;
    if (p.splinterAxisMode == SplinterAxisMode::Auto || axis > 2) {
        axis = t.sizeY > t.sizeX ? 1 : 0;
        if (t.sizeZ > std::max(t.sizeX, t.sizeY)) axis = 2;
    }
    int longest = p.fixed.y > p.fixed.x ? 1 : 0;
    if (p.fixed.z > std::max(p.fixed.x, p.fixed.y)) longest = 2;
    if (axis == longest) return;
    // The ranges move along with the fixed size, so random blocks turn the same way. For axis 2,
    // fixed (6, 1, 1) becomes (1, 1, 6) and min (4, 1, 1) becomes (1, 1, 4).
    std::swap(p.fixed[axis], p.fixed[longest]);
    std::swap(p.min[axis], p.min[longest]);
    std::swap(p.max[axis], p.max[longest]);
}

/// The state of one group's slices, which run in order on one worker.
struct SlabRun {
    const FragGroup& g;
    const std::vector<SlabParam>& params;
    // First slice of each object, counted over all objects and not just this group's.
    const std::vector<int32_t>& sliceOffsets;
    const std::vector<float>& fallOff;
    std::vector<int32_t> owners;  ///< The object of each slice of the group.
    HitVolume volume;
    float hitRadiusSq = 0;
    // One entry per cell of the group, so grid indices need gridStart subtracted first.
    std::vector<uint8_t> visited;
    // Gives each slice the seed of its own generator.
    XorShift32 shared;

    int Cell(int b, int x, int y, int z) const {
        const Int3 s = g.grid.globalSizePerBox[b];
        return g.grid.gridOffsetPerBox[b] + x * s.y * s.z + y * s.z + z;
    }
    void Claim(int b, const Int3& at, uint8_t flag, float d2, XorShift32& random);
    void Block(int b, const Int3& at, const SlabParam& p, XorShift32& random);
    void Slice(int n);
};

// Gives free voxels around a kept one the same flag and marks them visited, so that no block
// starts on them. A block that starts elsewhere can still reach over them and overwrite that.
void SlabRun::Claim(int b, const Int3& at, uint8_t flag, float d2, XorShift32& random) {
    const SlabParam& p = params[b];
    const float sigma = Clamp01(d2 / std::max(hitRadiusSq, 0.000001f));
    const float mc = static_cast<float>(p.maxClusterRadius);
    // The claim radius shrinks from maxClusterRadius at the hit to 1 at the hit radius: for 5 and
    // sigma 0.5 it is -4 * 0.5 + 5 = 3.
    const int rc = ToInt((1 - mc) * sigma + mc);
    if (rc < 1) return;
    const Int3 size = g.grid.globalSizePerBox[b];
    const float rc2 = static_cast<float>(rc * rc);
    int count = 0;
    for (int dx = -rc; dx <= rc; ++dx) {
        for (int dy = -rc; dy <= rc; ++dy) {
            for (int dz = -rc; dz <= rc; ++dz) {
                // One voxel claims at most 2 * rc others. The scan starts at the lowest offsets,
                // so these are taken first.
                if (count >= 2 * rc) return;
                if (dx == 0 && dy == 0 && dz == 0) continue;
                const auto disc = static_cast<float>(dx * dx + dy * dy),
                           ball = static_cast<float>(dx * dx + dy * dy + dz * dz);
                if ((p.useDiscMask && disc > rc2) || ball > rc2) continue;
                const Int3 target = at + Int3(dx, dy, dz);
                if (glm::any(glm::lessThan(target, Int3(0))) || glm::any(glm::greaterThanEqual(target, size))) continue;
                if (p.useRadialWeight) {
                    const auto l = static_cast<float>(std::log(static_cast<double>(1 - ball * (1 / rc2))));
                    // Amounts to (1 - ball / rc2) to the power of densityFallExp: at ball 4,
                    // radius 3 and exponent 1, about 0.56. Towards the rim the log falls to minus
                    // infinity and, for a positive exponent, the weight to 0.
                    const auto w = static_cast<float>(std::exp(static_cast<double>(p.densityFallExp * l)));
                    if (random.NextFloat() > w) continue;
                }
                const int cell = Cell(b, target.x, target.y, target.z) - g.gridStart;
                if (visited[cell]) continue;
                visited[cell] = 1;
                g.oobFlags[g.gridStart + cell] = flag;
                ++count;
            }
        }
    }
}

/// A kept extent of `scale` times the block, at least one voxel and never past the grid.
int KeptExtent(float scale, int size, int room) {
    const float product = std::ceil(scale * static_cast<float>(size));
    // Scale 1.5 on size 3 gives ceil(4.5) = 5, or 4 if only 4 cells are left. A product that is
    // not finite counts as one voxel.
    return std::min(std::isfinite(product) ? std::max(1, ToInt(product)) : 1, room);
}

void SlabRun::Block(int b, const Int3& at, const SlabParam& p, XorShift32& random) {
    const Int3 grid = g.grid.globalSizePerBox[b];
    Int3 f = p.fixed;
    if (p.canRandomize) {
        for (int a = 0; a < 3; ++a) f[a] = p.max[a] > p.min[a] ? random.NextInt(p.min[a], p.max[a]) : p.min[a];
    }
    // Blocks at the far edges are cut to the cells that remain.
    f = glm::min(f, grid - at);
    if (f.x < 1 || f.y < 1 || f.z < 1) return;
    const BoxTrans& t = g.boxData[b];
    const Vec3 gridCentre = Vec3(at) + Vec3(f) / 2.0f;
    const Vec3 lattice = gridCentre + Vec3(g.hitMin[b]);
    const Vec3 p0 = t.LatticeToWorld(lattice);
    const float s = t.voxelSize;
    const Vec3 sf = s * Vec3(f);
    // Half the block's diagonal is the radius of the sphere around it, which the two centre tests
    // use: 2 x 2 x 1 voxels of size 1 give 1.5.
    const float h = 0.5f * std::sqrt((sf.x * sf.x + sf.y * sf.y) + sf.z * sf.z);
    const float d2 = volume.DistanceSq(p0);
    // A block that only partly lies in the volume counts as outside. The corner test runs when the
    // centre tests leave the matter open.
    const bool outside = volume.IsFragmentCenterFarOutside(p0, h) ||
                         (!volume.IsFragmentCenterFullyInside(p0, h) &&
                          !volume.AreAllFragmentCornersInside(gridCentre, f, t, g.hitMin[b]));
    const auto each = [&](const Int3& extent, auto&& visit) {
        for (int x = at.x; x < at.x + extent.x; ++x)
            for (int y = at.y; y < at.y + extent.y; ++y)
                for (int z = at.z; z < at.z + extent.z; ++z) visit(Int3(x, y, z), Cell(b, x, y, z));
    };
    const auto mark = [&](uint8_t flag) {
        // flag is captured by value because the returned lambda outlives this call's parameter.
        return [&, flag](const Int3& voxel, int cell) {
            visited[cell - g.gridStart] = 1;
            g.oobFlags[cell] = flag;
            if (p.clusterMode) Claim(b, voxel, flag, d2, random);
        };
    };
    if (outside) return each(f, mark(1));
    g.FlagHit(b);
    const Vec3 half = volume.half;
    const float diagonal = std::sqrt((half.x * half.x + half.y * half.y) + half.z * half.z);
    const float r2 = volume.boxMode ? diagonal * diagonal : hitRadiusSq;
    const float tt = d2 / r2;
    // One draw decides for the whole block, so its voxels stay or go together.
    const float u = static_cast<float>(random.NextUInt() & 0xFFFFFFu) / 16777216.0f;
    const float probability = static_cast<float>(std::exp(static_cast<double>(-(fallOff[b] * tt))));
    if (u <= probability) {
        return each(f, [&](const Int3&, int cell) {
            visited[cell - g.gridStart] = 1;
            g.grid.valid[cell] = emptyVoxel;
        });
    }
    // Blends from outRadiusScaleMul at the centre to 1 at the rim: for 2 and tt = 0.25 it is 0.25
    // + 1.5 = 1.75, so an extent of 3 grows to 6 where there is room. Below 1 the block shrinks,
    // and the cells it leaves unvisited can start blocks of their own.
    const float sc = tt + p.outRadiusScaleMul * (1 - tt);
    const Int3 room = grid - at;
    each(Int3(KeptExtent(sc, f.x, room.x), KeptExtent(sc, f.y, room.y), KeptExtent(sc, f.z, room.z)), mark(0));
}

void SlabRun::Slice(int n) {
    const int b = owners[n];
    // Turns the group's slice number into an x within the object: with x sizes 4, 3, 5 and first =
    // 1, slice 4 belongs to object 2 and has lx = 4 + 4 - 7 = 1.
    const int lx = sliceOffsets[g.first] + n - sliceOffsets[b];
    const Int3 size = g.grid.globalSizePerBox[b];
    if (size.x - lx <= 0) return;
    // A copy, so that the turn does not add up from slice to slice.
    SlabParam p = params[b];
    if (p.splinterMode) TurnSplinter(p, g.boxData[b]);
    // Each slice takes one number from the shared generator, so the result depends on the slices'
    // order.
    XorShift32 random(shared.NextUInt() ^ (static_cast<uint32_t>(lx) * 0x9E3779B9u));
    for (int y = 0; y < size.y; ++y) {
        for (int z = 0; z < size.z; ++z) {
            const int cell = Cell(b, lx, y, z);
            if (visited[cell - g.gridStart] || g.grid.valid[cell] == emptyVoxel) continue;
            Block(b, Int3(lx, y, z), p, random);
        }
    }
}

}  // namespace

Task<bool> FragmentSlab(const FragGroup& group, const StageContext& context) {
    std::vector<SlabParam> params;
    std::vector<int32_t> sliceOffsets;
    int32_t slices = 0;
    // Covers all objects, not just the group's, so that parameters and offsets share their index
    // with boxData.
    for (size_t b = 0; b < group.targets.size(); ++b) {
        params.push_back(ParamOf(group.targets[b].settings.get()));
        sliceOffsets.push_back(slices);
        slices += group.grid.globalSizePerBox[b].x;
    }
    const std::vector<float> fallOff = FallOffFactors(group.request, group.boxData, FallOffNormSlab);
    // For a group that ends with the last object there is no next offset, and the total takes its
    // place.
    const int32_t groupSlices =
        (group.first + group.count < std::ssize(sliceOffsets) ? sliceOffsets[group.first + group.count] : slices) -
        sliceOffsets[group.first];
    SlabRun run{group,
                params,
                sliceOffsets,
                fallOff,
                BuildOwnerArray(sliceOffsets, sliceOffsets[group.first], 0, groupSlices),
                HitVolume::Of(group.request),
                group.request.radius * group.request.radius,
                std::vector<uint8_t>(group.cellCount),
                XorShift32(group.request.seed ^ 0x0BADC0DEu)};
    // One batch: blocks reach into later slices, and every slice draws from the one shared generator.
    JobHandle job = Jobs::ParallelFor(groupSlices, std::max(groupSlices, 1), [&](int n) { run.Slice(n); });
    co_await KerfManager::WaitJobComplete(job, context.sync, context.maxFrames);
    co_return !context.Exiting();
}

}  // namespace rf::DestructionPipeline
