/*
 * Checks the world grid that records which voxel objects touch which cell. Set-up derives cell
 * counts and sizes from the bounds, the resolution and the owner's position; registration then
 * writes both ways, cells into the object's list and the object into each cell. The remaining
 * tests cover repeated registration, removal, a second grid in the scene, and the limit above
 * which cells are not drawn.
 */
#include <gmock/gmock.h>

#include "KerfWorld.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

KerfSpatialGrid& GridOf(Vec3 bounds, int resolution, Vec3 position = {}) {
    SceneObject& object = SceneObject::Create("Grid");
    // The position is set before the grid is added, because the grid's minimum corner is derived
    // from it.
    object.SetPosition(position);
    return object.AddWith<KerfSpatialGrid>([&](KerfSpatialGrid& grid) {
        grid.gridBounds = bounds;
        grid.resolution = resolution;
    });
}

TEST(KerfSpatialGrid, CountsCellsFromTheShortestSide) {
    struct Case {
        Vec3 bounds;
        int resolution;
        Int3 counts;
        Vec3 cellSize;
    };
    // The wanted cell edge is the shortest side over the resolution: 50 / 10 = 5 gives 20, 10 and
    // 40 cells. A side that does not divide evenly gets a rounded count and stretched cells, so
    // 4.5 m becomes 4 cells of 1.125 m. Resolution 0 counts as 1.
    const Case cases[] = {
        {{100, 100, 100}, 10, {10, 10, 10}, {10, 10, 10}},
        {{100, 50, 200}, 10, {20, 10, 40}, {5, 5, 5}},
        {{45, 10, 10}, 10, {45, 10, 10}, {1, 1, 1}},
        {{4.5f, 1, 5.5f}, 1, {4, 1, 6}, {4.5f / 4, 1, 5.5f / 6}},  // Halves go to the even count.
        {{4.5f, 1, 2.5f}, 0, {4, 1, 2}, {4.5f / 4, 1, 2.5f / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounds.x << " " << c.bounds.y << " " << c.bounds.z);
        TestWorld world;
        const KerfSpatialGrid& grid = GridOf(c.bounds, c.resolution, {1, 2, 3});
        EXPECT_EQ(Int3(grid.cellAmountPerX, grid.cellAmountPerY, grid.cellAmountPerZ), c.counts);
        EXPECT_FLOAT_EQ(grid.cellSizeX, c.cellSize.x);
        EXPECT_FLOAT_EQ(grid.cellSizeZ, c.cellSize.z);
        EXPECT_EQ(grid.totalCells, c.counts.x * c.counts.y * c.counts.z);
        // The position is the centre: a 100 m cube at (1, 2, 3) starts at (-49, -48, -47).
        EXPECT_EQ(grid.gridMin, Vec3(1, 2, 3) - c.bounds / 2.0f);
        const auto& last = *grid.gridData.back();
        EXPECT_EQ(Int3(last.x, last.y, last.z), c.counts - 1);
        const auto& second = *grid.gridData[1];
        EXPECT_EQ(Int3(second.x, second.y, second.z), Int3(0, 0, 1)) << "z is innermost";
    }
}

TEST(KerfSpatialGrid, RegistersBoundsInTheCellsThatTheyTouch) {
    // Cells of 1 m from -5 to 5 on each axis.
    struct Case {
        const char* name;
        Vec3 low, high;
        std::vector<Int3> cells;
    };
    // The expected cells run from the one holding the low corner to the last one that begins
    // before the high corner, both limited to 0..9. At coordinate 1 a zero-size box would run from
    // 6 to 5, which is empty, while on the outer faces the limits pull both ends into the same
    // border cell.
    const Case cases[] = {
        {"inside one cell", {0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}, {{5, 5, 5}}},
        {"across a boundary, x outermost",
         {-0.5f, 0.2f, -0.5f},
         {0.5f, 0.8f, 0.5f},
         {{4, 5, 4}, {4, 5, 5}, {5, 5, 4}, {5, 5, 5}}},
        {"high face on a boundary", {0.2f, 0.2f, 0.2f}, {1, 0.8f, 0.8f}, {{5, 5, 5}}},
        {"beyond the +x face", {7, 0.2f, 0.2f}, {9, 0.8f, 0.8f}, {{9, 5, 5}}},
        {"zero size on an interior boundary", {1, 1, 1}, {1, 1, 1}, {}},
        {"zero size on the minimum face", {-5, -5, -5}, {-5, -5, -5}, {{0, 0, 0}}},
        {"zero size on the maximum face", {5, 5, 5}, {5, 5, 5}, {{9, 9, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KerfWorld kerf(Vec3(10), 10);
        BoxObj& box = kerf.world.Spawn<BoxObj>();
        const auto& cells = kerf.grid->AddBoxObj(box, c.low.x, c.low.y, c.low.z, c.high.x, c.high.y, c.high.z);
        EXPECT_EQ(&cells, &box.cellDataList);
        std::vector<Int3> found;
        for (const auto& cell : cells) {
            found.emplace_back(cell->x, cell->y, cell->z);
            EXPECT_THAT(cell->boxObjList, testing::Contains(Ref<BoxObj>(box)));
        }
        // Compares the order too: x varies slowest and z fastest.
        EXPECT_EQ(found, c.cells);
    }
}

TEST(KerfSpatialGrid, RegisteringAgainRefillsTheListAndRemovalMatchesById) {
    KerfWorld kerf(Vec3(10), 10);
    // Ten voxels of 0.1 m centred on 0.5 span 0 to 1 m, exactly one cell.
    BoxObj& box = kerf.AddBlock({10, 10, 10}, 0.1f, {0.5f, 0.5f, 0.5f});
    ASSERT_EQ(box.cellDataList.size(), 1u);
    // Held separately, because the next registration refills the object's own list.
    const WorldCellPtr first = box.cellDataList[0];
    // Crosses the plane x = 0, so it touches cells 4 and 5 in x.
    kerf.grid->AddBoxObj(box, -0.5f, 0.2f, 0.2f, 0.5f, 0.8f, 0.8f);
    EXPECT_EQ(box.cellDataList.size(), 2u);
    EXPECT_EQ(first->boxObjList.size(), 2u) << "each registration lists the object once more";
    box.RemoveFromPartition();
    // Removal walks the current list and takes one entry from each cell in it: of the two entries
    // here, one remains. The cell at x = 4 had one and ends empty.
    EXPECT_EQ(first->boxObjList.size(), 1u);
    EXPECT_TRUE(box.cellDataList[0]->boxObjList.empty());
}

TEST(KerfSpatialGrid, StaysAlignedWithTheWorldAndASecondGridRemovesItself) {
    KerfWorld kerf;
    kerf.grid->Owner().SetRotation(Euler(0, 30, 0));
    // Held by Ref so that its removal during the step can be seen.
    const Ref<KerfSpatialGrid> second(GridOf(Vec3(5), 2));
    kerf.world.Step();
    EXPECT_EQ(kerf.grid->Owner().Rotation(), Quat());
    EXPECT_EQ(KerfSpatialGrid::KerfSpatialGridInstance(), kerf.grid);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(KerfSpatialGrid, AGridTooFineToDrawSwitchesItsCellDrawingOffAndBack) {
    TestWorld world;
    KerfSpatialGrid& grid = GridOf({100, 100, 100}, 10);
    grid.showCells = true;
    grid.resolution = 40;  // 64,000 cells, above the 50,000 that can be drawn.
    grid.SetupVars();
    EXPECT_FALSE(grid.showCells);
    // False records that the grid itself switched the drawing off, which is what lets a coarser
    // set-up switch it on again.
    EXPECT_FALSE(grid.canAutoDisable);
    // 50 cells a side make 125,000.
    grid.resolution = 50;  // Still too fine: nothing changes.
    grid.SetupVars();
    EXPECT_FALSE(grid.showCells);
    grid.resolution = 10;
    grid.SetupVars();
    EXPECT_TRUE(grid.showCells) << "as it was before";
    EXPECT_TRUE(grid.canAutoDisable);
    EXPECT_EQ(grid.previousTotalCells, 1000);
}

}  // namespace
}  // namespace rf
