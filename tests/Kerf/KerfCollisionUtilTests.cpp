/*
 * Checks the two stages of finding what a cut or an object touches: the world grid offers
 * candidates by cell, then exact tests compare shapes with the candidates' sub-boxes. Hollow and
 * L-shaped objects separate the two, since their bounds contain space without voxels. The batch
 * functions answer with one byte per input in input order, and callers depend on that alignment.
 */
#include <gmock/gmock.h>

#include "Kerf/runtime/KerfCollisionJobs.h"
#include "Kerf/runtime/KerfCollisionUtil.h"
#include "KerfWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf {
namespace {

using namespace KerfCollisionUtil;

// A 10-voxel cube of 0.1 m with walls one voxel thick and nothing inside.
std::vector<SubBox> Shell() {
    // Each entry is a lower corner and an exclusive upper corner in voxels. The two z plates are
    // full, and the other walls are shortened to fit between them, so no voxel is covered twice:
    // 100 + 100 + 80 + 80 + 64 + 64 = 488, which is 1000 less the empty 8 x 8 x 8.
    return {{0, 0, 0, 10, 10, 1}, {0, 0, 9, 10, 10, 10}, {0, 0, 1, 1, 10, 9},
            {9, 0, 1, 10, 10, 9}, {1, 0, 1, 9, 1, 9},    {1, 9, 1, 9, 10, 9}};
}

// `wide` crosses x = 0 and `late` does not. `wide` comes first although it was added second, so
// the order follows the cells and not the insertion, and it is listed once despite reaching into
// more than one cell.
TEST(KerfCollisionUtil, TheGridOffersEachObjectOnceInCellOrder) {
    KerfWorld kerf(Vec3(10), 10);
    BoxObj& late = kerf.world.Spawn<BoxObj>();
    BoxObj& wide = kerf.world.Spawn<BoxObj>();
    late.uniqueId = 7, wide.uniqueId = 8;
    late.cusInitAlready = wide.cusInitAlready = true;
    kerf.grid->AddBoxObj(late, 0.2f, 0.2f, 0.2f, 0.8f, 0.8f, 0.8f);
    kerf.grid->AddBoxObj(wide, -0.8f, 0.2f, 0.2f, 0.8f, 0.8f, 0.8f);
    EXPECT_THAT(FindCallerHitCell(*KerfWorld::Sphere({0, 0.5f, 0.5f}, 0.6f)), testing::ElementsAre(&wide, &late));
    EXPECT_THAT(FindCallerHitCell(*KerfWorld::Box({-0.5f, 0.5f, 0.5f}, Vec3(0.4f), Euler(0, 45, 0))),
                testing::ElementsAre(&wide));
    EXPECT_TRUE(FindCallerHitCell(*KerfWorld::Sphere({100, 0, 0}, 1)).empty());
    // Destroy takes effect with the next step, hence the Step before the search. A missing grid
    // gives an empty result, not an error.
    kerf.grid->Owner().Destroy();
    kerf.world.Step();
    EXPECT_TRUE(FindCallerHitCell(*KerfWorld::Sphere({0, 0.5f, 0.5f}, 1)).empty()) << "without a grid";
}

// The hollow middle reaches 0.4 m from the centre in each direction. A sphere of radius 0.1 there
// meets no voxel, while one of 0.42 passes the inner face of the walls and hits.
TEST(KerfCollisionUtil, ShapesMeetSubBoxesNotTheWholeCuboid) {
    Jobs::SetWorkerCount(2);
    KerfWorld kerf;
    BoxObj& shell = kerf.AddBoxes(Shell(), {10, 10, 10}, 0.1f, {1, 1, 1}, Euler(0, 30, 0));
    BoxObj& solid = kerf.AddBlock({10, 10, 10}, 0.1f, {3, 1, 1});
    std::vector<BoxObj*> both{&shell, &solid};
    struct Case {
        const char* name;
        CallerDataPtr request;
        std::vector<uint8_t> hits;
    };
    const Case cases[] = {
        {"a small sphere in the empty middle", KerfWorld::Sphere({1, 1, 1}, 0.1f), {0, 0}},
        {"a sphere that reaches a wall", KerfWorld::Sphere({1, 1, 1}, 0.42f), {1, 0}},
        {"a sphere in the solid block", KerfWorld::Sphere({3, 1, 1}, 0.1f), {0, 1}},
        {"a box in the empty middle", KerfWorld::Box({1, 1, 1}, Vec3(0.3f), Euler(0, 30, 0)), {0, 0}},
        {"a box across both", KerfWorld::Box({2, 1, 1}, {2, 0.2f, 0.2f}), {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CallerIntersectWithBoxBatch(both, *c.request), c.hits);
    }
    EXPECT_TRUE(CallerIntersectWithBoxBatch({}, *cases[0].request).empty());
    const std::vector<BoxObj*> withAGap{&shell, nullptr, &solid};
    // A null object keeps its slot with result 0, so the results still line up with the input.
    EXPECT_EQ(CallerIntersectWithBoxBatch(withAGap, *cases[4].request), (std::vector<uint8_t>{1, 0, 1}));

    // The last argument chooses the test: false compares with the whole cuboid, true with the
    // sub-boxes. The same small sphere therefore hits and then misses the same shell.
    EXPECT_TRUE(CallerIntersectWithBox(*cases[0].request, shell, false)) << "the whole cuboid holds the sphere";
    EXPECT_FALSE(CallerIntersectWithBox(*cases[0].request, shell, true));
    EXPECT_TRUE(CallerIntersectWithBox(*cases[1].request, shell, true));
    // This sphere sits at x = 3, outside the shell's cuboid from 0.5 to 1.5, so even the coarse
    // test has to say no.
    EXPECT_FALSE(CallerIntersectWithBox(*cases[2].request, shell, false));
}

TEST(KerfCollisionUtil, ObjectsTouchWithinTheConnectionLeniency) {
    struct Case {
        float gap;
        bool touch;
    };
    for (const Case c : {Case{0.005f, true}, Case{0.02f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.gap);
        KerfWorld kerf;
        kerf.manager->connectionLeniencyDist = 0.01f;
        // Rotated alike, so that the gap lies across the objects' own x.
        const Quat turn = Euler(0, 20, 0);
        BoxObj& a = kerf.AddBlock({10, 4, 4}, 0.1f, {0, 0, 0}, turn);
        BoxObj& b = kerf.AddBlock({10, 4, 4}, 0.1f, turn * Vec3(1 + c.gap, 0, 0), turn);
        BoxObj& far = kerf.AddBlock({2, 2, 2}, 0.1f, {5, 0, 0});
        // The distant block goes first, so a result written to the wrong index would show.
        std::vector<BoxObj*> others{&far, &b};
        EXPECT_EQ(BoxIntersectWithManyBoxes(a, others), (std::vector<uint8_t>{0, c.touch}));
        EXPECT_EQ(BoxIntersectWithBox(a, b, a.allSubList), c.touch);
        EXPECT_TRUE(BoxIntersectWithManyBoxes(a, {}).empty());
        // The batch test reaches A's sub-boxes through its grid cells. Without cells nothing is
        // found, even where the two blocks touch.
        a.gridCellDataArr.clear();
        a.gridCellLength = 0;
        EXPECT_EQ(BoxIntersectWithManyBoxes(a, others), (std::vector<uint8_t>{0, 0})) << "A without cells";
    }
}

TEST(KerfCollisionUtil, AChildTouchesSubBoxesNotJustTheirCell) {
    KerfWorld kerf;
    // An L of two bars: its one grid cell spans the empty corner between them.
    BoxObj& ell = kerf.AddBoxes({{0, 0, 0, 10, 1, 1}, {0, 1, 0, 1, 10, 1}}, {10, 10, 1}, 0.1f, {0, 0, 0});
    // The test depends on a single cell: with more of them, the empty corner could be ruled out by
    // its cell alone.
    ASSERT_EQ(ell.gridCellLength, 1);
    const auto t = ell.CreateBoxData();
    // The first child sits at (7, 7) in the empty corner, the second at (7, 0.5) inside the lower
    // bar. Both lie in the one cell, so only the sub-box comparison can tell them apart.
    const std::vector<Vec3> positions{t.LatticeToWorld({7, 7, 0.5f}), t.LatticeToWorld({7, 0.5f, 0.5f})};
    const std::vector<Quat> rotations(2);
    const std::vector<Vec3> sizes(2, Vec3(0.1f));
    std::vector<uint8_t> results(2, 0);
    const ChildTransConnection job{{ell.allSubList, ell.gridCellDataArr, ell.gridOriginalIndicesArr},
                                   t,
                                   0.01f,
                                   positions,
                                   rotations,
                                   sizes,
                                   results};
    // The job is run by hand, one index per child, and each call writes only its own result.
    for (int i = 0; i < 2; ++i) job.Execute(i);
    EXPECT_EQ(results, (std::vector<uint8_t>{0, 1}));
}

}  // namespace
}  // namespace rf
