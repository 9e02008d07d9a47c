#include <gmock/gmock.h>

#include <bit>
#include <cmath>

#include "CutFixture.h"
#include "Kerf/pipelines/FragPatterns.h"

namespace rf {
namespace {

using namespace DestructionPipeline;

/// One solid object of `size` voxels of 1 m whose lattice is the world's, fragmented alone by one pattern.
struct PatternRun {
    Int3 size;
    Fragmented out;

    PatternRun(FragmentType type, std::shared_ptr<FragSettings> settings, Int3 size, const CallerDataPtr& request)
        : size(size) {
        CutWorld cut;
        auto grid = VoxelMesher::VoxelInput::Empty(size.x, size.y, size.z);
        std::ranges::fill(grid.Colors, uint8_t{1});
        BoxObj& box = cut.Add(grid, 1.0f, Vec3(size) * 0.5f);
        const int32_t cells = size.x * size.y * size.z;
        HitGrid hitGrid{std::vector<uint8_t>(size_t(cells), 1), {0}, {size}, cells};
        const Task<Fragmented> run =
            Frag({{std::move(settings), false}}, {box.CreateBoxData()}, std::move(hitGrid), {Int3(0)}, {size},
                 {{type, Int2(0, 1)}}, request, StageContext::Of(cut.manager, true));
        EXPECT_TRUE(run.IsDone());
        out = run.Result();
    }

    int Index(int x, int y, int z) const { return (x * size.y + y) * size.z + z; }
    bool Removed(int x, int y, int z) const { return out.grid.valid[size_t(Index(x, y, z))] == 255; }
    uint8_t Flag(int x, int y, int z) const { return out.oobFlags[size_t(Index(x, y, z))]; }
};

float DistanceSq(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return (d.x * d.x + d.y * d.y) + d.z * d.z;
}

/// Whether the eight corners of the lattice box [lo, hi] lie in the sphere.
bool CornersIn(const Vec3& lo, const Vec3& hi, const Vec3& centre, float radius) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 4) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 1) ? hi.z : lo.z);
        if (DistanceSq(p, centre) > radius * radius) return false;
    }
    return true;
}

TEST(FragPatterns, StandardRemovesAVoxelWhenItsHashFallsBelowTheFallOff) {
    // A 10 x 10 x 10 grid of 1 m voxels, the sphere of radius 4 at its middle, seed 42.
    const Int3 size(10);
    const Vec3 centre(5.0f);
    const float radius = 4.0f;
    const uint32_t seed = 42;
    const auto hash01 = [](uint32_t i, uint32_t b, uint32_t s) {
        uint32_t h = (i * 0x9E3779B9u) ^ ((b + 1) * s);
        h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
        h = (h ^ (h >> 13)) * 0xC2B2AE35u;
        h ^= h >> 16;
        return float(h & 0xFFFFFFu) / 16777216.0f;
    };
    int previous = 1000;
    for (const float strength : {5.0f, 20.0f, 60.0f}) {
        SCOPED_TRACE(strength);
        const PatternRun run(FragmentType::Standard, nullptr, size, CutWorld::Sphere(centre, radius, seed, strength));
        const float f = (strength * 0.025f) * std::bit_cast<float>(0x3F7FFFF0u);
        int inside = 0, removed = 0;
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                for (int z = 0; z < size.z; ++z) {
                    const Vec3 c = Vec3(float(x), float(y), float(z)) + 0.5f;
                    const float d2 = DistanceSq(c, centre);
                    const float g = radius - 0.8660254f;
                    const bool fully = g > 0 && d2 <= g * g;
                    if (!fully && !CornersIn(c - 0.5f, c + 0.5f, centre, radius)) {
                        EXPECT_FALSE(run.Removed(x, y, z));
                        EXPECT_EQ(run.Flag(x, y, z), 1);
                        continue;
                    }
                    ++inside;
                    const auto p = float(std::exp(double(-(f * (d2 / (radius * radius))))));
                    const bool gone = hash01(uint32_t(run.Index(x, y, z)), 0, seed) < p;
                    removed += gone ? 1 : 0;
                    EXPECT_EQ(run.Removed(x, y, z), gone) << x << " " << y << " " << z;
                    EXPECT_EQ(run.Flag(x, y, z), 0);
                }
        EXPECT_EQ(inside, 136) << "the voxels wholly inside a sphere of radius 4";
        EXPECT_GT(removed, 0);
        EXPECT_LT(removed, previous) << "a stronger cut keeps more of the far voxels";
        previous = removed;
    }
}

TEST(FragPatterns, SlabAndSplinterBlocksHaveTheirSizesAndGoWhole) {
    // An 8 x 12 x 8 grid, y its longest side, the sphere of radius 4.5 at (4, 3, 4), strength 0: every block
    // wholly inside goes, every other one stays whole with flag 1.
    const auto slab = [](Int3 fixed) {
        auto s = std::make_shared<FragSettings>();
        s->fragmentType = FragmentType::Slab;
        s->fixedSlabPrimaryAxis = fixed.x, s->fixedSlabSecondaryAxis = fixed.y, s->fixedSlabTertiaryAxis = fixed.z;
        return s;
    };
    const auto splinter = [](SplinterAxisMode mode) {
        auto s = std::make_shared<FragSettings>();
        s->fragmentType = FragmentType::Splinter;
        s->splinterAxisMode = mode;
        return s;
    };
    const struct {
        const char* name;
        std::shared_ptr<FragSettings> settings;
        Int3 block;
    } cases[] = {
        {"Slab, the default 2 x 2 x 2", slab({2, 2, 2}), {2, 2, 2}},
        {"Slab, fixed 3 x 1 x 2", slab({3, 1, 2}), {3, 1, 2}},
        {"Splinter along x", splinter(SplinterAxisMode::X), {6, 1, 1}},
        {"Splinter along z", splinter(SplinterAxisMode::Z), {1, 1, 6}},
        {"Splinter turned to the longest side", splinter(SplinterAxisMode::Auto), {1, 6, 1}},
    };
    const Int3 size(8, 12, 8);
    const Vec3 centre(4, 3, 4);
    const float radius = 4.5f;
    for (const auto& [name, settings, block] : cases) {
        SCOPED_TRACE(name);
        const PatternRun run(settings->fragmentType, settings, size, CutWorld::Sphere(centre, radius, 9, 0));
        int removed = 0;
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                for (int z = 0; z < size.z; ++z) {
                    // Blocks tile the grid in scan order from its corner, clipped at its far sides.
                    const Int3 lo = Int3(x, y, z) / block * block;
                    const Int3 hi = glm::min(lo + block, size);
                    const bool gone = CornersIn(Vec3(lo), Vec3(hi), centre, radius);
                    removed += gone ? 1 : 0;
                    EXPECT_EQ(run.Removed(x, y, z), gone) << x << " " << y << " " << z;
                    if (!gone) {
                        EXPECT_EQ(run.Flag(x, y, z), 1);
                    }
                }
        EXPECT_GT(removed, 0);
    }
}

/// Slab settings of blocks one voxel wide, with claims of radius 1 or none, and no weighting by the distance.
std::shared_ptr<FragSettings> SingleVoxelBlocks(bool claims) {
    auto settings = std::make_shared<FragSettings>();
    settings->fixedSlabPrimaryAxis = settings->fixedSlabSecondaryAxis = settings->fixedSlabTertiaryAxis = 1;
    settings->canCluster = claims;
    settings->maxClusterRadius = 1;
    settings->radialWeight = false;
    return settings;
}

TEST(FragPatterns, SlabClaimsTheNextCellsWithTheFlagOfTheBlockThatClaims) {
    // A row of 8 voxels, single-voxel blocks, the sphere of radius 3 about the middle of voxel 3, a strength so
    // high that only a block at the very centre can go, and a claim radius of 1: each block then claims its one
    // unvisited neighbour ahead. Voxel 0 lies outside (flag 1) and claims voxel 1, which would have been kept
    // inside (flag 0); voxel 2 is kept and claims voxel 3, the centre, which would have gone.
    const struct {
        bool claims;
        std::vector<uint8_t> kept;
        std::vector<uint8_t> flags;  ///< 9 where the voxel went.
    } cases[] = {
        {false, {1, 1, 1, 0, 1, 1, 1, 1}, {1, 0, 0, 9, 0, 0, 1, 1}},
        {true, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 0, 0, 1, 1}},
    };
    for (const auto& [claims, kept, flags] : cases) {
        SCOPED_TRACE(claims ? "claims" : "no claims");
        const std::shared_ptr<FragSettings> settings = SingleVoxelBlocks(claims);
        const PatternRun run(FragmentType::Slab, settings, {8, 1, 1},
                             CutWorld::Sphere({3.5f, 0.5f, 0.5f}, 3.0f, 3, 10000.0f));
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(!run.Removed(x, 0, 0), kept[size_t(x)] == 1);
            if (kept[size_t(x)]) {
                EXPECT_EQ(run.Flag(x, 0, 0), flags[size_t(x)]);
            }
        }
    }

    // In a 5 x 5 x 5 grid, the corner voxel pokes out of the sphere of radius 4 about (2.5, 2.5, 2.5) while its
    // three neighbours ahead lie inside. A claim of radius 1 takes at most two, in the order z, then y, then x, and
    // gives them its flag; the third stays its own block, kept inside.
    for (const bool claims : {false, true}) {
        SCOPED_TRACE(claims ? "claims in a grid" : "no claims in a grid");
        const std::shared_ptr<FragSettings> settings = SingleVoxelBlocks(claims);
        const PatternRun run(FragmentType::Slab, settings, {5, 5, 5}, CutWorld::Sphere(Vec3(2.5f), 4.0f, 3, 10000.0f));
        EXPECT_EQ(run.Flag(0, 0, 0), 1);
        EXPECT_EQ(run.Flag(0, 0, 1), claims ? 1 : 0);
        EXPECT_EQ(run.Flag(0, 1, 0), claims ? 1 : 0);
        EXPECT_EQ(run.Flag(1, 0, 0), 0);
        EXPECT_FALSE(run.Removed(0, 0, 1) || run.Removed(0, 1, 0) || run.Removed(1, 0, 0));
    }
}

/// Marsaglia's xorshift of the Part's steps: seeded by one advance, each draw the state before an advance.
struct Xorshift {
    uint32_t s;
    explicit Xorshift(uint32_t seed) : s(seed) { Advance(); }
    void Advance() { s ^= s << 13, s ^= s >> 17, s ^= s << 5; }
    uint32_t Draw() {
        const uint32_t o = s;
        Advance();
        return o;
    }
};

TEST(FragPatterns, RadialSpokesTurnAndRingsGrowByTheSettings) {
    // Three spokes of segments 0.5 m long (times 1.05 per segment) turning by up to 10 degrees, rings of density 2
    // growing by 2, for a sphere of radius 2 with seed 77 on object 5: the crack reaches eff = 2 - (0.025 + 0.25).
    auto f = std::make_shared<FragSettings>();
    f->fragmentType = FragmentType::Radial;
    f->radialSpokes = 3;
    f->minSegmentLength = f->maxSegmentLength = 0.5f;
    f->maxZigZagAngleDeg = 10;
    f->ringDensity = 2;
    f->ringGrowthExp = 2;
    f->planeMode = RadialPlaneMode::Z;
    CutWorld cut;
    auto grid = VoxelMesher::VoxelInput::Empty(16, 16, 4);
    std::ranges::fill(grid.Colors, uint8_t{1});
    BoxObj& box = cut.Add(grid, 0.25f, Vec3(2, 2, 0.5f));
    BoxTrans pose = box.CreateBoxData();
    pose.id = 5;
    const CallerDataPtr request = CutWorld::Sphere(Vec3(2, 2, 0.5f), 2.0f, 77);
    const RadialBox cracks = BuildRadialData(*f, {f, false}, pose, *request);
    ASSERT_FALSE(cracks.refused);

    // Rings: N = trunc(2 x 0.8 x 2) = 3, spacing 0.91 x (1.6 / 3); the third radius, 4 spacings, passes eff.
    const float spacing = (0.3f * -0.3f + 1) * ((2.0f * 0.8f) / 3.0f);
    EXPECT_THAT(cracks.rings, testing::ElementsAre(testing::FloatEq(spacing), testing::FloatEq(spacing * 2)));
    EXPECT_FLOAT_EQ(cracks.ringThickness, 0.25f);
    EXPECT_FLOAT_EQ(cracks.crackThicknessSq, 0.0625f);
    EXPECT_FLOAT_EQ(cracks.hitRadiusSq, 4.0f);
    // The plane of the thinnest side: z is the normal, x the forward direction.
    EXPECT_EQ(cracks.planeForward, Vec3(1, 0, 0));
    EXPECT_EQ(cracks.planeRight, Vec3(0, 1, 0));

    // Spokes: segments of 0.5, 0.525, 0.55125 and what is left of 1.725, so five points each.
    const float eff = 2.0f - (0.025f + 0.25f);
    Xorshift random(5u ^ 77u);
    ASSERT_EQ(cracks.spokes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<Vec2>& points = cracks.spokes[size_t(i)];
        ASSERT_EQ(points.size(), 5u);
        EXPECT_EQ(points[0], Vec2(0));
        const float a = std::bit_cast<float>(0x3F800000u | (random.Draw() >> 9)) - 1.0f;
        float angle = (float(i) * 6.2831855f) / 3.0f + (a * 0.4f + -0.2f);
        float covered = 0, sign = 1;
        Vec2 at(0);
        for (int q = 0; q < 4; ++q) {
            const uint32_t r = random.Draw() - 1u;
            float len = 0.5f * float(std::pow(double(1.05f), q));
            if (covered + len > eff) len = eff - covered;
            const float turn = (10.0f * (float(r >> 16) * (1.0f / 65535))) * (pi / 180);
            EXPECT_GE(turn, 0.0f);
            EXPECT_LE(turn, 10.0f * pi / 180 + 1e-6f);
            angle += sign * turn;
            at += len * Vec2(float(std::cos(double(angle))), float(std::sin(double(angle))));
            covered += len, sign = -sign;
            EXPECT_NEAR(points[size_t(q) + 1].x, at.x, 1e-5f);
            EXPECT_NEAR(points[size_t(q) + 1].y, at.y, 1e-5f);
        }
        EXPECT_FLOAT_EQ(covered, eff) << "the spoke ends at eff";
        const Vec2 first = points[1];
        const float heading = std::atan2(first.y, first.x);
        const float base = std::remainder(float(i) * 2.0943951f, 6.2831855f);
        EXPECT_NEAR(std::remainder(heading - base, 6.2831855f), 0.0f, 0.2f + 10.0f * pi / 180)
            << "each spoke starts within its jitter and first turn of a third of a circle";
    }
}

}  // namespace
}  // namespace rf
