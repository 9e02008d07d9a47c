/*
 * Runs the stages of a cut one at a time on small, hand-made inputs: finding hit sub-boxes,
 * slicing them, gridding and merging fragments, indexing, and grouping into islands. The stages
 * are asked to finish at once, so their results can be read without stepping the world. Most
 * expectations are exact values worked out by hand; the strewn-box island test compares with a
 * search over all pairs instead. The last tests cover the overlap, ray and containment checks on
 * single shapes.
 */
#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <set>

#include "CutFixture.h"
#include "Kerf/pipelines/BoxCollisionUtil.h"
#include "Kerf/pipelines/Limits.h"
#include "platform/math/Random.h"

namespace rf {
namespace {

using namespace DestructionPipeline;

// Takes the result of a task that must already be finished. A stage that still waits for a frame
// fails the expectation here, rather than looking like a wrong result later.
template <class T>
T RunNow(const Task<T>& task) {
    EXPECT_TRUE(task.IsDone());
    return task.Result();
}

TEST(Slice27, CutsAHitSubBoxIntoItsCellsAndTheCentre) {
    CutWorld cut;
    // A solid block of one colour becomes a single sub-box, so the slice has exactly one box to
    // divide.
    auto grid = VoxelMesher::VoxelInput::Empty(10, 10, 10);
    std::ranges::fill(grid.Colors, uint8_t{7});
    BoxObj& box = cut.Add(grid, 1.0f, Vec3(5));
    // Lattice and world agree here; the region is [2, 5) x [3, 6) x [4, 7).
    const CallerDataPtr request = CutWorld::Sphere(Vec3(3.5f, 4.5f, 5.5f), 1.5f);
    const StageContext now = StageContext::Of(cut.manager, true);
    const std::vector<BoxTrans> poses{box.CreateBoxData()};
    const HitSubs hits = RunNow(FindAllHitSubs(poses, request, {box.allSubList}, now));
    ASSERT_EQ(hits.hitSubCounts, std::vector<int32_t>{1});
    const Sliced sliced = RunNow(Slice27(poses, request, hits, hits.survivorsPerBox, now));
    ASSERT_EQ(sliced.slice.hitCentralSubs.size(), 1u);
    EXPECT_EQ(sliced.slice.hitCentralSubs[0].SubBox, (SubBox{2, 3, 4, 5, 6, 7, 7, 0, 0}));
    // Two cuts on each axis give 3 x 3 x 3 = 27 cells. The centre goes to the hit list, and the
    // other 26 survive, ordered from the lowest corner to the highest.
    ASSERT_EQ(sliced.survivors[0].size(), 26u);
    EXPECT_EQ(sliced.survivors[0].front(), (SubBox{0, 0, 0, 2, 3, 4, 7, 0, 0}));
    EXPECT_EQ(sliced.survivors[0].back(), (SubBox{5, 6, 7, 10, 10, 10, 7, 0, 0}));
    EXPECT_EQ(sliced.slice.hitMinInterval[0], Int3(2, 3, 4));
    EXPECT_EQ(sliced.slice.hitMaxInterval[0], Int3(5, 6, 7));
}

TEST(FindAllHitSubs, SplitsHitsFromSurvivorsInTheirOrder) {
    CutWorld cut;
    auto grid = VoxelMesher::VoxelInput::Empty(6, 1, 1);
    // Each voxel gets its own colour, so none merge and the row stays six sub-boxes. Colour 0 is
    // solid here; 255 is the empty value.
    for (int x = 0; x < 6; ++x) grid.At(x, 0, 0) = static_cast<uint8_t>(x);
    BoxObj& box = cut.Add(grid, 1.0f, Vec3(3, 0.5f, 0.5f));
    std::vector<BoxTrans> poses{box.CreateBoxData(), box.CreateBoxData()};
    // The second pose shares the sub-boxes but has no voxel size, so it has to be reported as
    // missed instead of being tested.
    poses[1].voxelSize = 0;
    const StageContext now = StageContext::Of(cut.manager, true);
    const auto hits = RunNow(
        FindAllHitSubs(poses, CutWorld::Sphere(Vec3(2, 0.5f, 0.5f), 0.5f), {box.allSubList, box.allSubList}, now));
    // The sphere spans x from 1.5 to 2.5 and so hits voxels 1 and 2. Voxels 0, 3, 4 and 5 survive
    // in that order, which is why entry 1 starts at x = 3. The missed box still gets a start, 2,
    // equal to the end of the box before it.
    EXPECT_EQ(hits.hitSubCounts, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(hits.hitSubStarts, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(hits.missedBoxes, (std::vector<bool>{false, true}));
    EXPECT_EQ(hits.survivorsPerBox[0].size(), 4u);
    EXPECT_EQ(hits.survivorsPerBox[0][1].minX, 3);
    EXPECT_EQ(hits.survivorsPerBox[0][3].minX, 5);
    // A sphere of radius 0 hits nothing, and an object without sub-boxes counts as missed too.
    const auto none =
        RunNow(FindAllHitSubs(poses, CutWorld::Sphere(Vec3(2, 0.5f, 0.5f), 0), {box.allSubList, {}}, now));
    EXPECT_EQ(none.missedBoxes, (std::vector<bool>{true, true}));
}

TEST(Greedy, MergesRunsZFirstAndRefusesTooMuch) {
    struct Case {
        const char* name;
        Int3 size;
        std::vector<uint8_t> cells;
        bool ignoreColor;
        std::vector<SubBox> boxes;
    };
    // Cells are listed with z fastest, then y, then x. In the L, x = 0 is filled for all three z
    // and x = 1 only at z = 0, so merging along z first gives a run of 3 and a single cell; x
    // first would have given two runs of 2. With colours ignored, the merged box keeps the colour
    // of its first cell.
    const Case cases[] = {
        {"one colour", {2, 2, 2}, std::vector<uint8_t>(8, 4), false, {{0, 0, 0, 2, 2, 2, 4}}},
        {"two colours", {2, 1, 1}, {1, 2}, false, {{0, 0, 0, 1, 1, 1, 1}, {1, 0, 0, 2, 1, 1, 2}}},
        {"colours ignored", {2, 1, 1}, {1, 2}, true, {{0, 0, 0, 2, 1, 1, 1}}},
        {"an L", {2, 1, 3}, {5, 5, 5, 5, 255, 255}, false, {{0, 0, 0, 1, 1, 3, 5}, {1, 0, 0, 2, 1, 1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Merging uses the grid up, setting each taken cell to 255, so it works on a copy of the
        // case's cells.
        std::vector<uint8_t> cells = c.cells;
        std::vector<SubBox> boxes;
        for (const auto& out : MergeGrid(cells, c.size, Int3(0), {}, c.ignoreColor, 0)) boxes.push_back(out.Sub);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_TRUE(std::ranges::all_of(cells, [](uint8_t v) { return v == 255; }));
    }
    CutWorld cut;
    Fragmented huge;
    huge.grid.globalSizePerBox = {Int3(0), Int3(0)};
    huge.grid.gridOffsetPerBox = {0, 0};
    // Only the count is raised past the limit, with no cells allocated. The stage must refuse on
    // the count alone and still return one zero per object, so that later stages can index by
    // object.
    huge.grid.voxelCount = maxVoxelCount + 1;
    const auto merged =
        RunNow(Greedy(huge, {Int3(0), Int3(0)}, false, std::vector<SubList>(2), StageContext::Of(cut.manager, true)));
    EXPECT_EQ(merged.fragments.counts, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(cut.world.log.Take("Voxel count (59652324) exceeds maximum capacity (59652323)"), 1);
}

TEST(BuildGridIndexes, SizesGrazedObjectsAsEmptyAndRefusesHugeRegionsBeforeAllocating) {
    CutWorld cut;
    const StageContext now = StageContext::Of(cut.manager, true);
    const std::vector<SubObjOutputPair> cells{{{0, 0, 0, 4, 2, 2, 3, 0, 0}, 1}};
    // Object 0 keeps the starting bounds of an untouched region, with its minimum above its
    // maximum. Subtracting those would overflow, so it must be sized as zero. Object 1 spans x
    // from 1 to 3, and the cell reaching from 0 to 4 is clipped to that, filling all 2 x 2 x 2 = 8
    // entries with colour 3.
    const auto grid =
        RunNow(BuildGridIndexes(2, cells, {Int3(INT32_MAX), Int3(1, 0, 0)}, {Int3(INT32_MIN), Int3(3, 2, 2)}, now));
    EXPECT_EQ(grid.globalSizePerBox, (std::vector<Int3>{Int3(0), Int3(2, 2, 2)}));
    EXPECT_EQ(grid.gridOffsetPerBox, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(grid.valid, std::vector<uint8_t>(8, 3));
    const auto huge = RunNow(BuildGridIndexes(1, {}, {Int3(0)}, {Int3(4000, 4000, 4000)}, now));
    EXPECT_TRUE(huge.valid.empty());
    // The product is 64,000,000,000, too large for 32 bits, so the count is 64-bit and the
    // multiplication starts from an int64_t.
    EXPECT_EQ(huge.voxelCount, int64_t{4000} * 4000 * 4000);
}

SubList Units(int nx, int ny, int nz) {
    SubList subs;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            for (int z = 0; z < nz; ++z) subs.push_back({x, y, z, x + 1, y + 1, z + 1});
    return subs;
}

TEST(Indexes, GridAndKdCellsHoldEverySubBoxAndTouchingPairsShareOne) {
    // 343 is 7 x 7 x 7, whereas the row 35 long gets 7 cells along x alone, as it has no extent to
    // divide on the other axes.
    EXPECT_EQ(BuildGrid(BuildFlatSubArrays({Units(10, 10, 10)}), 35).cells.size(), 343u);
    EXPECT_EQ(BuildGrid(BuildFlatSubArrays({Units(35, 1, 1)}), 35).cells.size(), 7u);
    // The boxes touch at x = 5. Contact is looked for within cells, so one cell must list both or
    // their contact would be lost.
    const auto pair = BuildGrid(BuildFlatSubArrays({{{0, 0, 0, 5, 1, 1}, {5, 0, 0, 10, 1, 1}}}), 1);
    EXPECT_TRUE(std::ranges::any_of(pair.cells, [](const CellData& c) { return c.rangeEnd - c.rangeStart == 2; }));
    // Turns start offsets into an owner for each entry. Owner 1 starts at 5 just as owner 2 does,
    // so it is empty and is skipped: entries 0 to 4 go to 0, 5 to 8 to 2, and 9 and 10 to 3.
    EXPECT_EQ(BuildOwnerArray(std::vector<int32_t>{0, 5, 5, 9}, 0, 0, 11),
              (std::vector<int32_t>{0, 0, 0, 0, 0, 2, 2, 2, 2, 3, 3}));

    const auto kd = [](SubList subs, float fill = 0.5f, int maxPerLeaf = 35) {
        // The first object is a filler of 100 identical boxes, so that the object under test is
        // number 1 and its sub-boxes start at 100. Mistakes in per-object offsets would not show
        // with a single object.
        return RunNow(BuildKdTree(BuildFlatSubArrays({SubList(100, SubBox{90, 90, 90, 91, 91, 91}), std::move(subs)}),
                                  {fill, fill}, maxPerLeaf, true));
    };
    const auto l = kd({{0, 0, 0, 1, 1, 1}, {1, 0, 0, 2, 1, 1}, {0, 1, 0, 1, 2, 1}});
    // The pair holds the number of sub-box entries in the object's leaves, then the number of
    // leaves. The L's three touching boxes stay together in one leaf.
    EXPECT_EQ(l.leafCellCountPerBox[1], Int2(3, 1));
    // Skipping the filler's entries leaves those of the second object, whose indices must count
    // from the start of the flat list and not from the object's own.
    EXPECT_GE(*std::ranges::min_element(std::span(l.originalIndices).subspan(l.leafCellCountPerBox[0].x)), 100);
    // A gap between the boxes is enough to give them a leaf each, though two are far below the
    // limit per leaf.
    EXPECT_EQ(kd({{0, 0, 0, 1, 1, 1}, {5, 0, 0, 6, 1, 1}}).leafCellCountPerBox[1].y, 2);
    // Two of three touch: the third, apart from both, still splits the cell.
    EXPECT_EQ(kd({{0, 0, 0, 1, 1, 1}, {1, 0, 0, 2, 1, 1}, {5, 0, 0, 6, 1, 1}}).leafCellCountPerBox[1].y, 2);
    // A row without gaps must still split here, since 36 is one more than the 35 allowed in a
    // leaf.
    EXPECT_GT(kd(Units(36, 1, 1)).leafCellCountPerBox[1].y, 1);
    // A deep, thin staircase needs far more pending splits than a fixed stack would hold.
    SubList stairs;
    for (int i = 0; i < 3000; ++i) stairs.push_back({i, i, 0, i + 1, i + 1, 1});
    const auto deep = kd(stairs, 0, 1);
    // With one box allowed per leaf, the entries still add up to 3000, so none is dropped or
    // listed twice on the way down.
    EXPECT_EQ(deep.leafCellCountPerBox[1].x, 3000);
}

TEST(Islands, FollowContactWithAndWithoutDiagonals) {
    CutWorld cut;
    // The survivors argument says how many sub-boxes, from the front of the list, were left
    // untouched by the cut; those after them are fragments.
    const auto islands = [&](SubList subs, bool filter, KerfManager::ConnectionStateEnum state, int survivors) {
        const FlatSubs flat = BuildFlatSubArrays({subs});
        return RunNow(ProcessIslands({{state, filter}}, flat, {survivors}, BuildGrid(flat, 35), true,
                                     StageContext::Of(cut.manager, true)));
    };
    const SubList edge{{0, 0, 0, 1, 1, 1}, {1, 1, 0, 2, 2, 1}}, face{{0, 0, 0, 1, 1, 1}, {1, 0, 0, 2, 1, 1}};
    using State = KerfManager::ConnectionStateEnum;
    // The edge pair meets only along a line. It is one island when diagonals count and two when
    // they are filtered out, while the pair sharing a face holds together either way.
    EXPECT_EQ(islands(edge, false, State::Connected, 2).mainIslands[0].size(), 1u);
    EXPECT_EQ(islands(edge, true, State::Connected, 2).mainIslands[0].size(), 2u);
    EXPECT_EQ(islands(face, true, State::Connected, 2).mainIslands[0].size(), 1u);
    const SubList apart{{0, 0, 0, 1, 1, 1}, {3, 0, 0, 4, 1, 1}, {6, 0, 0, 7, 1, 1}};
    // The first two boxes are survivors of an anchored object, so they stay in one main island
    // although they do not touch. The third is a fragment in contact with neither, and becomes
    // debris.
    const Islands anchored = islands(apart, false, State::Anchored, 2);
    ASSERT_EQ(anchored.mainIslands[0].size(), 1u);
    EXPECT_EQ(anchored.mainIslands[0][0].size(), 2u);
    EXPECT_EQ(anchored.debrisIslands[0].size(), 1u);
    // Islands come in the order of their first boxes, save the one that holds the object's first box: it comes last.
    const SubList row{{0, 0, 0, 1, 1, 1}, {5, 0, 0, 6, 1, 1}, {1, 0, 0, 2, 1, 1}, {9, 0, 0, 10, 1, 1}};
    const Islands ordered = islands(row, false, State::Connected, 4);
    std::vector<std::vector<int>> starts;
    for (const Island& island : ordered.mainIslands[0]) {
        starts.emplace_back();
        // The boxes of the row differ in their lowest x, so that number is enough to tell them
        // apart.
        for (const SubBox& box : island) starts.back().push_back(box.minX);
    }
    EXPECT_EQ(starts, (std::vector<std::vector<int>>{{5}, {9}, {0, 1}}));
}

TEST(Islands, AreTheSetsOfBoxesThatMeetWhereverTheGridPutsThem) {
    CutWorld cut;
    Random random(21);
    // Boxes strewn over a block, dense enough that the grid's cells hold many and islands reach across cells.
    SubList subs;
    while (subs.size() < 300) {
        const Int3 at(random.Range(0, 24), random.Range(0, 24), random.Range(0, 8));
        const Int3 size(random.Range(1, 4), random.Range(1, 3), 1);
        const SubBox box{at.x, at.y, at.z, at.x + size.x, at.y + size.y, at.z + size.z};
        if (std::ranges::find(subs, box) == subs.end()) subs.push_back(box);  // each box told apart by its bounds
    }
    for (const bool filter : {false, true}) {
        SCOPED_TRACE(filter ? "without diagonals" : "with diagonals");
        // Every pair against every other.
        std::vector<int> group(subs.size());
        std::iota(group.begin(), group.end(), 0);
        const auto root = [&](int i) {
            while (group[i] != i) i = group[i];
            return i;
        };
        for (size_t a = 0; a < subs.size(); ++a) {
            for (size_t b = a + 1; b < subs.size(); ++b) {
                const SubBox &p = subs[a], &q = subs[b];
                // The comparisons include equality, so boxes that only touch also meet.
                const bool meet = p.maxX >= q.minX && q.maxX >= p.minX && p.maxY >= q.minY && q.maxY >= p.minY &&
                                  p.maxZ >= q.minZ && q.maxZ >= p.minZ;
                // Counts the axes on which the two boxes only touch. One means a shared face, two
                // an edge and three a corner, so the filter keeps pairs with fewer than two.
                // Overlapping boxes can count zero and are always kept.
                const int touching = (p.maxX == q.minX || p.minX == q.maxX) + (p.maxY == q.minY || p.minY == q.maxY) +
                                     (p.maxZ == q.minZ || p.minZ == q.maxZ);
                // The roots are joined, not the boxes themselves, so that two groups merge whole.
                if (meet && (!filter || touching < 2)) group[root(int(a))] = root(int(b));
            }
        }
        std::map<int, std::vector<int>> expected;
        for (size_t i = 0; i < subs.size(); ++i) expected[root(int(i))].push_back(int(i));
        // Sets of sorted members compare the grouping alone, whatever order the islands and their
        // boxes come in.
        std::set<std::vector<int>> expectedSets;
        for (const auto& [r, members] : expected) expectedSets.insert(members);

        const FlatSubs flat = BuildFlatSubArrays({subs});
        const Islands islands =
            RunNow(ProcessIslands({{KerfManager::ConnectionStateEnum::Connected, filter}}, flat, {int32_t(subs.size())},
                                  BuildGrid(flat, 35), true, StageContext::Of(cut.manager, true)));
        std::set<std::vector<int>> found;
        for (const Island& island : islands.mainIslands[0]) {
            std::vector<int> members;
            for (const SubBox& box : island) {
                members.push_back(int(std::ranges::find(subs, box) - subs.begin()));
            }
            std::ranges::sort(members);
            found.insert(members);
        }
        // Keeps the comparison meaningful: the boxes must form neither a few large groups nor
        // mostly single ones, which a broken search could match by chance. Changing the seed or
        // the density may break these bounds.
        EXPECT_GT(expectedSets.size(), 10u);
        EXPECT_LT(expectedSets.size(), subs.size() / 2);
        EXPECT_EQ(found, expectedSets);
    }
}

TEST(BoxCollisionUtil, TouchingCountsAndSeparationIsFound) {
    using namespace BoxCollisionUtil;
    const Quat id;
    const Vec3 one(1);
    // Sizes are full edge lengths, so unit cubes one apart share a face, and that counts as
    // overlap.
    EXPECT_TRUE(CheckSATOverlap(Vec3(0), id, one, Vec3(1, 0, 0), id, one));
    EXPECT_FALSE(CheckSATOverlap(Vec3(0), id, one, Vec3(1.001f, 0, 0), id, one));
    // Two long bars crossing diagonally with a gap: no face axis separates them, an edge axis does.
    const Quat turned = Euler(0, 45, 0);
    EXPECT_FALSE(CheckSATOverlap(Vec3(0), id, Vec3(4, 0.2f, 0.2f), Vec3(0, 0.25f, 0), turned, Vec3(4, 0.2f, 0.2f)));
    const Quat tilted = Euler(0, 0, 30);
    // The cube tilted by 30 degrees reaches 0.5 x (cos 30 + sin 30), about 0.683, along x. With
    // the other's 0.5 they part at about 1.183, so the first two distances overlap and the last
    // two do not.
    for (const float dx : {0.5f, 1.1f, 1.4f, 3.0f}) {
        SCOPED_TRACE(dx);
        EXPECT_EQ(
            CheckSATOverlapRawBIdentity(0, 0, 0, tilted.x, tilted.y, tilted.z, tilted.w, 1, 1, 1, dx, 0, 0, 1, 1, 1),
            CheckSATOverlap(Vec3(0), tilted, one, Vec3(dx, 0, 0), id, one));
    }
    // A rotation of all zeros and a cuboid without height are both refused, although the sphere
    // sits at the centre. A rotation of length 2 is accepted, and there the sphere at 1.5 with
    // radius 1 just reaches the face at 0.5.
    EXPECT_FALSE(IsSphereIntersectingCuboidRaw(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1));
    EXPECT_FALSE(IsSphereIntersectingCuboidRaw(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1));
    EXPECT_TRUE(IsSphereIntersectingCuboidRaw(1.5f, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1));
    EXPECT_TRUE(IsSphereIntersectingCuboid(Vec3(0), 0.1f, Vec3(0), Vec4(0, 0, 0, 2), one));
    // The top face is at y = 0.5: a ray at 0.6 misses and one running along the face counts. So
    // does one that ends exactly on the face at x = -0.5.
    EXPECT_FALSE(RayIntersectsCuboid(Vec3(0), id, one, Vec3(-2, 0.6f, 0), Vec3(2, 0.6f, 0)));
    EXPECT_TRUE(RayIntersectsCuboid(Vec3(0), id, one, Vec3(-2, 0.5f, 0), Vec3(2, 0.5f, 0)));
    EXPECT_TRUE(RayIntersectsCuboid(Vec3(0), id, one, Vec3(-2, 0, 0), Vec3(-0.5f, 0, 0)));
    EXPECT_EQ(IsCuboidFullyWithinCuboid(Vec3(0), Vec4(0, 0, 0, 1), Vec3(0.5f), Vec3(0), Vec4(0, 0, 0, 1), one), 1);
}

TEST(BoxCollisionUtil, BoundingSpheresAndPointsInACuboid) {
    using namespace BoxCollisionUtil;
    // Unit cubes have a bounding radius of sqrt(3)/2 each, so their spheres meet up to sqrt(3) apart.
    const std::pair<float, bool> spheres[] = {{0.0f, true}, {1.73f, true}, {1.74f, false}};
    for (const auto& [dx, meet] : spheres) {
        SCOPED_TRACE(dx);
        EXPECT_EQ(BroadDiagRadiusCheck(Vec3(0), Vec3(1), Vec3(dx, 0, 0), Vec3(1)), meet);
    }
    // A 4 x 1 x 1 bar turned 90 degrees about y lies along z.
    const Quat turned = Euler(0, 90, 0);
    const Vec4 rot(turned.x, turned.y, turned.z, turned.w);
    // Turned, the bar reaches 2 along z but only 0.5 along x and y, so 1.9 is inside on z and
    // outside on x.
    const std::pair<Vec3, bool> points[] = {{{0, 0, 1.9f}, true}, {{0, 0, 2.1f}, false}, {{1.9f, 0, 0}, false},
                                            {{0.4f, 0, 0}, true}, {{0.6f, 0, 0}, false}, {{0, 0.51f, 0}, false}};
    for (const auto& [point, inside] : points) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y << ", " << point.z);
        // Point and centre are moved by the same offset, so the answer must depend only on their
        // difference.
        EXPECT_EQ(IsPointInsideCuboid(point + Vec3(3, 1, 2), Vec3(3, 1, 2), rot, Vec3(4, 1, 1)), inside);
    }
    EXPECT_TRUE(IsPointInsideCuboid(Vec3(2, 0.5f, 0), Vec3(0), Vec4(0, 0, 0, 1), Vec3(4, 1, 1))) << "faces count";
}

}  // namespace
}  // namespace rf
