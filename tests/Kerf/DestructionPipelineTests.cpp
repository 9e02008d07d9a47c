/*
 * Runs the cutting pipeline on random voxel models and compares its islands with a plain dense
 * grid that is simple enough to trust as an oracle. Patterns lists the fragment settings to try,
 * Apply puts one on an object, and ExpectSound checks the outcome: no voxel appears or changes
 * colour, none goes far from the cut, and each island is exactly one connected component. The
 * other tests compare whole results, across worker counts, modes and seeds, or pin down edge cases
 * such as misses, grazes and cancellation. The voxels before a cut must be taken from the object
 * ahead of the call, as they are the reference for everything after it.
 */
#include <gmock/gmock.h>

#include "CutFixture.h"
#include "Kerf/pipelines/MeshVertex.h"
#include "platform/math/Random.h"

namespace rf {
namespace {

using DestructionPipeline::DestroyResult;
using DestructionPipeline::Island;

struct Pattern {
    const char* name;
    std::shared_ptr<FragSettings> settings;  ///< None: Standard.
};

// Tests pick entries by position, so the order matters: 0 is Standard, 1 and 2 are Slab, 3 is
// Splinter, 4 and 5 are Radial. Add new ones at the end.
std::vector<Pattern> Patterns() {
    const auto make = [](FragmentType type, float crack = 1) {
        // Each pattern gets settings of its own, so that changing the grown slab's leaves the
        // plain slab's alone.
        auto settings = std::make_shared<FragSettings>();
        settings->fragmentType = type;
        settings->crackLengthMultiplier = crack;
        settings->canCluster = type == FragmentType::Slab;
        return settings;
    };
    auto grown = make(FragmentType::Slab);
    grown->outRadiusScaleMul = 3;  // kept blocks grow past their own size, and must stay in the grid
    grown->canRandomSlabAxis = true;
    return {{"Standard", nullptr},
            {"Slab", make(FragmentType::Slab)},
            {"Slab, grown blocks", grown},
            {"Splinter", make(FragmentType::Splinter)},
            {"Radial", make(FragmentType::Radial)},
            {"Radial, long cracks", make(FragmentType::Radial, 2.5f)}};
}

void Apply(const Pattern& pattern, BoxObj& box) {
    // The flag and the settings are set together: Standard has none, and then the flag must be
    // off.
    box.canAdvancedFrag = pattern.settings != nullptr;
    box.fragSettings = pattern.settings;
}

/// How far from the request's centre a voxel may be changed: its shape's reach, or the crack sphere's.
float Reach(const CallerData& c, const Pattern& pattern, float voxelSize) {
    // A box may be turned any way, so half its diagonal bounds it: 1.2 by 0.8 by 1.0 gives about
    // 1.755 / 2 = 0.877.
    float reach = c.boxMode ? Length(Vec3(c.boxBoundsX, c.boxBoundsY, c.boxBoundsZ)) / 2 : c.radius;
    if (pattern.settings && pattern.settings->fragmentType == FragmentType::Radial) {
        const float l0 = c.boxMode ? std::max({c.boxBoundsX, c.boxBoundsY, c.boxBoundsZ}) : c.radius;
        // Cracks can run well past the shape. The same box with a multiplier of 2.5 gives 1.2 *
        // 2.5 = 3.0, which replaces the 0.877.
        reach = std::max(reach, l0 * pattern.settings->crackLengthMultiplier);
    }
    // Half of a unit cube's diagonal is about 0.8660, rounded up here. A voxel that is touched
    // only at a corner has its centre that much farther out.
    return reach + voxelSize * 0.8661f;
}

std::set<size_t> CellsOf(const Island& island, const DenseVoxels& frame) {
    std::set<size_t> cells;
    for (const SubBox& s : island)
        for (int x = s.minX; x < s.maxX; ++x)
            for (int y = s.minY; y < s.maxY; ++y)
                for (int z = s.minZ; z < s.maxZ; ++z) cells.insert((size_t(x) * frame.size.y + y) * frame.size.z + z);
    return cells;
}

/// The oracle's checks of one object's result against its voxels before the cut.
int ExpectSound(const BoxObj& box, const DenseVoxels& before, const DestroyResult& result, size_t i,
                const CallerData& request, const Pattern& pattern, bool faceOnly) {
    std::vector<Island> islands = result.mainIslandSubs[i];
    // Main islands and debris are joined first, since a voxel that became debris was split off,
    // not removed.
    islands.insert(islands.end(), result.debrisIslandSubs[i].begin(), result.debrisIslandSubs[i].end());
    const DenseVoxels after = DenseVoxels::Of(islands, before.size);
    const float reach = Reach(request, pattern, box.voxelSize);
    int removed = 0;
    for (int x = 0; x < before.size.x; ++x)
        for (int y = 0; y < before.size.y; ++y)
            for (int z = 0; z < before.size.z; ++z) {
                const Int3 p(x, y, z);
                // 255 marks an empty cell. A filled cell must equal the old one, which catches
                // both a new voxel and a changed colour.
                if (after.At(p) != 255) {
                    EXPECT_EQ(after.At(p), before.At(p)) << "a voxel appeared or changed colour";
                } else if (before.At(p) != 255) {
                    // The half added to each index moves from the voxel's corner to its centre.
                    const Vec3 centre = CutWorld::World(box, Vec3(p) + 0.5f);
                    EXPECT_LE(Distance(centre, request.pos), reach) << "a voxel far from the cut went";
                    ++removed;
                }
            }
    // Sets of sets make the comparison independent of the order of islands and of their boxes. It
    // fails both when one island holds two separate pieces and when one piece is split over two
    // islands.
    std::set<std::set<size_t>> pieces;
    for (const Island& island : islands) pieces.insert(CellsOf(island, before));
    // Must use the same notion of neighbour as the manager's ignoreDiagonalsInIsland; with the
    // other one, pieces that touch at an edge would be counted differently.
    const auto components = after.Components(faceOnly);
    EXPECT_EQ(pieces, std::set<std::set<size_t>>(components.begin(), components.end()));
    for (const Island& debris : result.debrisIslandSubs[i]) {
        for (const SubBox& s : debris) {
            // The middle of a sub box is half the sum of its bounds: 2 to 5 gives 3.5.
            const Vec3 centre = CutWorld::World(box, Vec3(s.minX + s.maxX, s.minY + s.maxY, s.minZ + s.maxZ) / 2.0f);
            EXPECT_LE(Distance(centre, request.pos),
                      reach + Length(Vec3(s.maxX - s.minX, s.maxY - s.minY, s.maxZ - s.minZ)) * box.voxelSize);
        }
    }
    // The count goes back to the caller, which can then tell that a pattern really cut something
    // and didn't pass by doing nothing.
    return removed;
}

TEST(Cut, WhatRemainsAgreesWithADenseOracle) {
    // A fixed seed keeps the models' poses and the cuts repeatable from run to run.
    Random random(7);
    for (const Pattern& pattern : Patterns()) {
        int removed = 0;
        for (const bool boxMode : {false, true}) {
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(testing::Message()
                             << pattern.name << (boxMode ? ", box" : ", sphere") << ", round " << round);
                CutWorld cut;
                // Only round 1 of the three counts neighbours by faces alone; rounds 0 and 2 take
                // diagonals too.
                const bool faceOnly = round % 2 == 1;
                cut.manager->ignoreDiagonalsInIsland = faceOnly;
                const auto grid = RandomModel({14, 10, 8}, 100 + round);
                BoxObj& box = cut.Add(grid, 0.25f, random.InsideUnitSphere() * 5.0f, random.Rotation());
                Apply(pattern, box);
                // Chosen in voxel coordinates inside the 14 by 10 by 8 model and then moved to the
                // world, so that the cut lands on the object whatever its pose.
                const Vec3 centre =
                    CutWorld::World(box, Vec3(random.Range(3, 11), random.Range(2, 8), random.Range(2, 6)));
                const CallerDataPtr request =
                    boxMode ? CutWorld::Box(centre, Vec3(1.2f, 0.8f, 1.0f), random.Rotation(), round)
                            : CutWorld::Sphere(centre, random.Range(0.5f, 1.1f), round, 2.0f * round);
                const DenseVoxels before = DenseVoxels::Of(box.allSubList, {14, 10, 8});
                const DestroyResult result = cut.Cut({&box}, request);
                // Stops here on a miss, because the island lists are empty when every object was
                // missed and ExpectSound reads entry 0.
                ASSERT_EQ(result.missedBoxes, std::vector<bool>{false});
                removed += ExpectSound(box, before, result, 0, *request, pattern, faceOnly);
            }
        }
        // Judged over all six cuts of a pattern, as a single one may meet only gaps in the model.
        EXPECT_GT(removed, 0) << pattern.name << " never cut anything";
    }
}

TEST(Cut, StandardAtStrengthZeroRemovesWhatLiesWhollyInside) {
    // A voxel goes when its farthest corner (a, b, c) lies within the radius. In one octant,
    // radius 2.0 admits only (1, 1, 1), as 3 <= 4, so 1 * 8 = 8 go. At 3.2 the limit is 10.24,
    // which also admits the three orders each of (1, 1, 2) and (1, 2, 2), and 7 * 8 = 56 go. At
    // 1.7 the limit 2.89 is below 3 and nothing goes.
    const std::pair<float, int> cases[] = {{1.7f, 0}, {2.0f, 8}, {3.2f, 56}, {4.0f, 136}};
    for (const auto& [radius, removed] : cases) {
        SCOPED_TRACE(radius);
        CutWorld cut;
        auto grid = VoxelMesher::VoxelInput::Empty(10, 10, 10);
        std::ranges::fill(grid.Colors, uint8_t{3});
        BoxObj& box = cut.Add(grid, 1.0f);
        const DestroyResult result = cut.Cut({&box}, CutWorld::Sphere(Vec3(0), radius));
        std::vector<Island> islands = result.mainIslandSubs[0];
        islands.insert(islands.end(), result.debrisIslandSubs[0].begin(), result.debrisIslandSubs[0].end());
        EXPECT_EQ(1000 - DenseVoxels::Of(islands, {10, 10, 10}).Count(), removed);
    }
}

bool SameResult(const DestroyResult& a, const DestroyResult& b) {
    // Despite its name this is exact equality with no tolerance: a result may not differ even in
    // the last digit.
    const auto near = [](const std::vector<Vec3>& x, const std::vector<Vec3>& y) { return x == y; };
    return a.mainIslandSubs == b.mainIslandSubs && a.debrisIslandSubs == b.debrisIslandSubs &&
           near(a.hitBoxPosArr, b.hitBoxPosArr) && near(a.hitBoxSizeArr, b.hitBoxSizeArr) &&
           a.missedBoxes == b.missedBoxes;
}

/// Three objects of three patterns, overlapping under one cut.
DestroyResult CutThree(int workers, bool async, KerfManager::AsyncDestructionMode mode) {
    CutWorld cut(async, workers);
    cut.manager->asyncDestructionMode = mode;
    const auto patterns = Patterns();
    std::vector<BoxObj*> boxes;
    for (int i = 0; i < 3; ++i) {
        // The models are 12 * 0.2 = 2.4 wide but stand only 0.7 apart, so they overlap and one
        // sphere reaches them together.
        BoxObj& box =
            cut.Add(RandomModel({12, 9, 7}, 50 + i), 0.2f, Vec3(i * 0.7f, 0.1f * i, 0), Euler(10.0f * i, 20, 0));
        // i * 2 + 1 takes entries 1, 3 and 5: Slab, Splinter and Radial with long cracks.
        Apply(patterns[(i * 2 + 1) % patterns.size()], box);
        boxes.push_back(&box);
    }
    return cut.Cut(boxes, CutWorld::Sphere(Vec3(0.9f, 0.2f, 0.1f), 0.9f, 9, 1.5f));
}

TEST(Cut, IsTheSameAtAnyWorkerCountWithOrWithoutWaiting) {
    // No workers and no waiting gives the reference that all twelve combinations below must equal.
    const DestroyResult reference = CutThree(0, false, KerfManager::AsyncDestructionMode::Minimal);
    // Makes sure that there is something to compare, as empty results would agree with each other.
    ASSERT_FALSE(reference.mainIslandSubs[1].empty());
    for (const int workers : {1, 2, 8}) {
        for (const auto mode : {KerfManager::AsyncDestructionMode::Minimal, KerfManager::AsyncDestructionMode::Full}) {
            for (const bool async : {false, true}) {
                SCOPED_TRACE(testing::Message() << workers << " workers, async " << async << ", mode " << int(mode));
                EXPECT_TRUE(SameResult(CutThree(workers, async, mode), reference));
            }
        }
    }
}

TEST(Cut, TheSeedDecidesThePatternAndAbsurdCracksAreRefused) {
    const auto cutWith = [](const Pattern& pattern, uint32_t seed, LogCapture* log = nullptr) {
        // Each call builds a new world with the same model, so that only the pattern and the seed
        // can make a difference.
        CutWorld cut;
        BoxObj& box = cut.Add(RandomModel({16, 16, 4}, 1, 1), 0.25f);
        Apply(pattern, box);
        DestroyResult result = cut.Cut({&box}, CutWorld::Sphere(CutWorld::World(box, Vec3(8, 8, 2)), 1.6f, seed, 1.5f));
        if (log) log->Take("[Kerf] Radial settings");
        return result;
    };
    for (const Pattern& pattern : {Patterns()[0], Patterns()[4]}) {
        SCOPED_TRACE(pattern.name);
        EXPECT_TRUE(SameResult(cutWith(pattern, 5), cutWith(pattern, 5)));
        EXPECT_FALSE(SameResult(cutWith(pattern, 5), cutWith(pattern, 6)))
            << "a lone object's pattern follows the seed";
    }
    // A copy, so that just the one field differs from the ordinary Radial settings.
    auto absurd = std::make_shared<FragSettings>(*Patterns()[4].settings);
    // A crack of 0.8 in steps of 1e-9 would come to 800 million segments.
    absurd->minSegmentLength = 1e-9f;
    CutWorld cut;
    BoxObj& box = cut.Add(RandomModel({8, 8, 8}, 2), 0.25f);
    box.canAdvancedFrag = true;
    box.fragSettings = absurd;
    const DenseVoxels before = DenseVoxels::Of(box.allSubList, {8, 8, 8});
    const DestroyResult result = cut.Cut({&box}, CutWorld::Sphere(CutWorld::World(box, Vec3(4)), 0.8f));
    EXPECT_EQ(cut.world.log.Take("[Kerf] Radial settings"), 1);
    // The refusal leaves the object whole: its main islands hold the very voxels it had before,
    // and one message is logged.
    EXPECT_EQ(DenseVoxels::Of(result.mainIslandSubs[0], {8, 8, 8}), before);
}

TEST(Cut, KeepsTheCallersOrderAndReportsMisses) {
    CutWorld cut;
    const auto patterns = Patterns();
    std::vector<BoxObj*> boxes;
    for (int i = 0; i < 3; ++i) {
        // The widths are 6, 7 and 8, so results handed back in the wrong order would not fit the
        // sizes used below. At 10 apart, a radius of 2.5 reaches only the middle object.
        BoxObj& box = cut.Add(RandomModel({6 + i, 6, 6}, i), 1.0f, Vec3(10.0f * i, 0, 0));
        Apply(patterns[i == 1 ? 0 : 4], box);  // Radial, Standard, Radial: sorted as Standard, Radial, Radial.
        boxes.push_back(&box);
    }
    const DestroyResult hitSecond = cut.Cut(boxes, CutWorld::Sphere(CutWorld::World(*boxes[1], Vec3(3)), 2.5f));
    EXPECT_EQ(hitSecond.missedBoxes, (std::vector<bool>{true, false, true}));
    // A missed object keeps all its voxels as its one island; the hit one loses some of its own.
    EXPECT_EQ(DenseVoxels::Of(hitSecond.mainIslandSubs[0], {6, 6, 6}),
              DenseVoxels::Of(boxes[0]->allSubList, {6, 6, 6}));
    // Only main islands are counted here, so voxels that became debris count as lost too.
    EXPECT_LT(DenseVoxels::Of(hitSecond.mainIslandSubs[1], {7, 6, 6}).Count(),
              DenseVoxels::Of(boxes[1]->allSubList, {7, 6, 6}).Count());

    const DestroyResult none = cut.Cut(boxes, CutWorld::Sphere(Vec3(0, 100, 0), 1));
    EXPECT_EQ(none.missedBoxes, (std::vector<bool>{true, true, true}));
    // When every object is missed the arrays are empty instead of holding one entry for each
    // object. Look at missedBoxes before indexing them.
    EXPECT_TRUE(none.mainIslandSubs.empty() && none.hitBoxPosArr.empty());
    EXPECT_TRUE(cut.Cut({}, CutWorld::Sphere(Vec3(0), 1)).missedBoxes.empty());
}

TEST(Cut, AGrazedObjectKeepsEverythingAndHasAnEmptyHitBox) {
    CutWorld cut;
    auto grid = VoxelMesher::VoxelInput::Empty(4, 4, 4);
    std::ranges::fill(grid.Colors, uint8_t{1});
    BoxObj& box = cut.Add(grid, 1.0f, Vec3(2));
    // The sphere reaches 0.05 voxels into the face x = 0, which rounds to no cell at all.
    const DestroyResult result = cut.Cut({&box}, CutWorld::Sphere(Vec3(-0.3f, 2, 2), 0.35f));
    // Touching is enough to count as a hit, even when nothing can be removed: the object isn't
    // missed, yet its hit box has no size and all 4 * 4 * 4 = 64 voxels stay.
    ASSERT_EQ(result.missedBoxes, std::vector<bool>{false});
    EXPECT_EQ(result.hitBoxSizeArr[0], Vec3(0));
    EXPECT_EQ(DenseVoxels::Of(result.mainIslandSubs[0], {4, 4, 4}).Count(), 64);
}

TEST(Cut, StopsWithNothingWhenTheManagerGoesAway) {
    CutWorld cut(true);
    cut.manager->asyncDestructionMode = KerfManager::AsyncDestructionMode::Full;
    BoxObj& box = cut.Add(RandomModel({10, 10, 10}, 3), 1.0f);
    // Holds the jobs for three frames, so that they are still open after the single step below and
    // the manager is disabled in the middle of the run.
    Jobs::HoldForFrames(3);
    // Kept in a local, so that the list lives until the task is done.
    std::vector<Ref<BoxObj>> boxes{box};
    const Task<DestroyResult> run = DestructionPipeline::Destroy(boxes, CutWorld::Sphere(Vec3(0), 3));
    cut.world.Step();
    cut.manager->SetEnabled(false);
    cut.StepUntilDone(run);
    // A run that was stopped reports its object as missed and returns no islands, so a caller has
    // nothing half done to apply.
    EXPECT_EQ(run.Result().missedBoxes, std::vector<bool>{true});
    EXPECT_TRUE(run.Result().mainIslandSubs.empty());
}

}  // namespace
}  // namespace rf
