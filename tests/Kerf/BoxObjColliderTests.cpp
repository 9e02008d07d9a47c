/*
 * Tests how a BoxObj gets its physics shape: which mode is chosen, how boxes or meshes are put on
 * BoxColliderHolder objects, and when those holders are replaced or reused. Ready prepares an
 * object with the indices and mesh that the modes draw on, CalcColliders builds the shape, and
 * StruckFromAbove checks it with a real ray instead of trusting the holder list. Colliders can be
 * built at once or over several frames, and the second way is stepped until its task is done.
 */
#include <gmock/gmock.h>

#include "CutFixture.h"
#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using Mode = KerfManager::ColliderGenModeEnum;
using State = KerfManager::ConnectionStateEnum;

/// An object ready for colliders: indexed, meshed, its palette counted.
BoxObj& Ready(CutWorld& world, const VoxelMesher::VoxelInput& grid, const Vec3& at = {}, const Quat& rotation = {}) {
    // The grid and the kd tree are both built from the same flattened sub-boxes, and their index
    // arrays point back into that list. Changing allSubList afterwards therefore leaves them out
    // of date. The final Result finishes the mesh build before the object is handed out.
    BoxObj& box = world.Add(grid, 0.1f, at, rotation);
    const auto flat = DestructionPipeline::BuildFlatSubArrays({box.allSubList});
    const auto index = DestructionPipeline::BuildGrid(flat, 8);
    box.gridCellDataArr = index.cells, box.gridOriginalIndicesArr = index.originalIndices;
    const Task<DestructionPipeline::SpatialIndex> kd = DestructionPipeline::BuildKdTree(flat, {0.5f}, 8, true);
    const auto tree = kd.Result();
    box.kdCellDataArr = tree.cells, box.kdOriginalIndicesArr = tree.originalIndices;
    box.kdCellLength = static_cast<int32_t>(tree.cells.size());
    MeshBuildPipeline::BuildAccurate({Ref<BoxObj>(&box)}, true, -1, false, false).Result();
    return box;
}

VoxelMesher::VoxelInput Solid(Int3 size, uint8_t colour = 1) {
    auto grid = VoxelMesher::VoxelInput::Empty(size.x, size.y, size.z);
    std::ranges::fill(grid.Colors, colour);
    return grid;
}

/// The voxel object that a ray from above the lattice point reaches, through its collider's holder.
BoxObj* StruckFromAbove(const BoxObj& box, const Vec3& lattice) {
    // The lattice point is turned into world space first, so the check also works for moved and
    // rotated objects. The ray starts 5 above the point and is 10 long, so it passes through and
    // ends 5 below.
    const Vec3 target = CutWorld::World(box, lattice);
    const auto hit = Physics::Raycast({target + Vec3(0, 5, 0), axis::down}, 10);
    if (!hit || !hit->collider) return nullptr;
    // The holder is looked up through the parents, as the collider that was hit may sit on a child
    // slot of it.
    const BoxColliderHolder* const holder = hit->collider->Owner().GetInParent<BoxColliderHolder>();
    // Null means that nothing was hit or that the collider has no holder, so a hit on something
    // foreign does not count as this object.
    return holder ? holder->boxObj.Get() : nullptr;
}

TEST(BoxObjColliders, TheModeFollowsTheAuthoredModeTheIndexAndTheState) {
    struct Case {
        Mode authored;
        State state;
        bool dynamic;
        size_t gridCells;
        Mode expected;
    };
    // An authored Coarse or Perfect stands whatever the rest says. Auto and Smart give the same
    // results here: Coarse when anchored or when the grid has a single cell, else Smart for an
    // object that is disconnected or dynamic, and Coarse for a connected static one.
    const Case cases[] = {
        {Mode::Coarse, State::Disconnected, true, 4, Mode::Coarse},
        {Mode::Perfect, State::Connected, false, 4, Mode::Perfect},
        {Mode::Auto, State::Anchored, true, 4, Mode::Coarse},
        {Mode::Auto, State::Connected, true, 1, Mode::Coarse},
        {Mode::Smart, State::Disconnected, false, 1, Mode::Coarse},
        {Mode::Auto, State::Disconnected, false, 4, Mode::Smart},
        {Mode::Auto, State::Connected, true, 4, Mode::Smart},
        {Mode::Auto, State::Connected, false, 4, Mode::Coarse},
        {Mode::Smart, State::Anchored, false, 4, Mode::Coarse},
    };
    CutWorld world;
    BoxObj& box = world.Add(Solid({1, 1, 1}), 0.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.authored) << " " << int(c.state) << " " << c.dynamic << " "
                                        << c.gridCells);
        box.colliderGenMode = c.authored, box.connectionState = c.state, box.isDynamic = c.dynamic;
        box.gridCellDataArr.assign(c.gridCells, {});
        EXPECT_EQ(box.GetFinalColliderGen(), c.expected);
        // Convexity does not depend on the mode: it follows from being dynamic or disconnected.
        EXPECT_EQ(box.ShouldConvex(), c.dynamic || c.state == State::Disconnected);
    }
}

TEST(BoxObjColliders, BoxesAreSpreadOverHoldersLargestFirst) {
    const int32_t standard[] = {50, 10, 5, 2, 1}, large[] = {50, 10, 5};
    // Takes the largest size that still fits, again and again: 123 is 50 + 50 + 10 + 10 + 2 + 1.
    // When the rest is smaller than the smallest size, one more of that size is used, so 8 boxes
    // become 5 + 5 with two slots to spare.
    EXPECT_THAT(BoxObj::PlanBoxHolders(123, standard), testing::ElementsAre(50, 50, 10, 10, 2, 1));
    EXPECT_THAT(BoxObj::PlanBoxHolders(7, standard), testing::ElementsAre(5, 2));
    EXPECT_THAT(BoxObj::PlanBoxHolders(8, large), testing::ElementsAre(5, 5));
    EXPECT_TRUE(BoxObj::PlanBoxHolders(0, standard).empty());
}

TEST(BoxObjColliders, BoxCollidersSitOnTheVoxelsOfARotatedOffsetObject) {
    CutWorld world;
    auto grid = Solid({7, 1, 1});
    BoxObj& box = Ready(world, grid, {3, 1, -2}, Quat(Vec3(0, 0.7f, 0)));
    box.colliderGenMode = Mode::Perfect;
    // One sub-box per voxel, so that seven boxes need a holder of five and one of two.
    box.allSubList.clear();
    // The colours alternate between 1 and 2, so no two neighbours have the same one.
    for (int x = 0; x < 7; ++x) box.allSubList.push_back({x, 0, 0, x + 1, 1, 1, static_cast<uint8_t>(x % 2 + 1)});
    // Set before the colliders are built, because the slots take over the owner's layer and tag at
    // that time.
    box.Owner().SetLayer(3);
    box.Owner().tag = "Wall";
    box.CalcColliders(true, -1).Result();
    ASSERT_EQ(box.boxColliderHolderList.size(), 2u);
    const SceneObject& slot = *box.boxColliderHolderList[0]->boxColObjArr[0];
    EXPECT_EQ(slot.Layer(), 3);
    EXPECT_EQ(slot.tag, "Wall");
    EXPECT_EQ(box.boxColliderHolderList[0]->instanceAmount, 5);
    EXPECT_EQ(box.boxColliderHolderList[1]->instanceAmount, 2);
    for (int x = 0; x < 7; ++x) EXPECT_EQ(StruckFromAbove(box, {x + 0.5f, 0.5f, 0.5f}), &box) << x;
    // The object ends at x = 7, so a ray at 7.6 must miss. This would catch a collider that is too
    // long or shifted.
    EXPECT_EQ(StruckFromAbove(box, {7.6f, 0.5f, 0.5f}), nullptr);

    // Without the small holders, the last one has spare slots: they are off, not left where they were.
    *BoxColliderHolder::activeSizes = {50, 10, 5};
    // Six boxes with 5 as the smallest size need a second holder with one slot in use. The seventh
    // voxel's collider must be gone as well.
    box.allSubList.resize(6);
    box.CalcBoxColliders();
    ASSERT_EQ(box.boxColliderHolderList.size(), 2u);
    EXPECT_EQ(StruckFromAbove(box, {5.5f, 0.5f, 0.5f}), &box);
    EXPECT_EQ(StruckFromAbove(box, {6.5f, 0.5f, 0.5f}), nullptr);
    const auto& last = box.boxColliderHolderList.back()->boxColObjArr;
    EXPECT_TRUE(last[0]->Get<BoxCollider>()->IsEnabled());
    EXPECT_FALSE(last[1]->Get<BoxCollider>()->IsEnabled());
}

TEST(BoxObjColliders, ACoarseColliderIsTheBakedRenderMesh) {
    // Both ways of building must end in the same collider. The second one is stepped frame by
    // frame until its task is done.
    for (const bool sync : {true, false}) {
        SCOPED_TRACE(sync);
        CutWorld world(false, 2);
        BoxObj& box = Ready(world, RandomModel({6, 3, 6}, 4), {1, 0, 1}, Quat(Vec3(0.2f, 0.4f, 0)));
        box.colliderGenMode = Mode::Coarse;
        const Task<> build = box.CalcColliders(sync, -1);
        while (!build.IsDone()) world.world.Step();
        build.Result();
        ASSERT_EQ(box.boxColliderHolderList.size(), 1u);
        const MeshCollider& collider = *box.boxColliderHolderList[0]->meshCollider;
        // The very same mesh object and not a copy, so the collider shares the data that is
        // rendered.
        EXPECT_EQ(collider.Mesh(), box.sharedMesh);
        EXPECT_FALSE(collider.Convex());
        EXPECT_TRUE(box.sharedMesh->derived.concaveShape);
        EXPECT_EQ(StruckFromAbove(box, {3, 1, 3}), &box);
    }
}

TEST(BoxObjColliders, AFallingObjectGetsOneConvexColliderPerKdCell) {
    CutWorld world;
    BoxObj& box = Ready(world, RandomModel({8, 3, 8}, 6));
    box.isDynamic = true;
    // With a single cell, one collider per cell could not be told from one for the whole object.
    ASSERT_GT(box.kdCellLength, 1);
    ASSERT_EQ(box.GetFinalColliderGen(), Mode::Smart);
    box.CalcColliders(true, -1).Result();
    ASSERT_EQ(std::ssize(box.boxColliderHolderList), box.kdCellLength);
    for (const Ref<BoxColliderHolder>& holder : box.boxColliderHolderList) {
        EXPECT_TRUE(holder->meshCollider->Convex());
        EXPECT_EQ(holder->boxObj.Get(), &box);
    }
    // The old holders go back when the colliders are rebuilt, and are reused.
    const std::vector<Ref<BoxColliderHolder>> before = box.boxColliderHolderList;
    box.colliderGenMode = Mode::Coarse;
    box.CalcColliders(true, -1).Result();
    ASSERT_EQ(box.boxColliderHolderList.size(), 1u);
    // The one holder now in use is among the old ones, so it came back from the pool rather than
    // being made anew.
    EXPECT_THAT(before, testing::Contains(box.boxColliderHolderList[0]));
    const auto parked = std::ranges::count_if(before, [](const Ref<BoxColliderHolder>& h) { return h->pooled; });
    // All the old holders but the reused one are waiting in the pool, so none was lost.
    EXPECT_EQ(parked, std::ssize(before) - 1);
}

// A convex hull needs volume. Four points in one plane, a lone triangle and a missing mesh have
// none, so each is refused with one log message before the physics library sees it.
TEST(BoxObjColliders, DegenerateMeshesGetNoConvexCollider) {
    CutWorld world;
    BoxObj& box = world.Add(Solid({1, 1, 1}), 0.1f);
    auto flat = std::make_shared<Mesh>();
    flat->Set(std::vector<StandardVertex>{{{0, 0, 0}}, {{1, 0, 0}}, {{0, 0, 1}}, {{1, 0, 1}}}, {0, 1, 2, 2, 1, 3});
    auto triangle = std::make_shared<Mesh>();
    triangle->Set(std::vector<StandardVertex>{{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 1}}}, {0, 1, 2});
    for (const MeshPtr& mesh : {flat, triangle, MeshPtr()}) {
        box.CreateMeshCollider(true, 30, mesh);
        EXPECT_EQ(world.world.log.Take("защита от краша QuickHull"), 1);
    }
    EXPECT_TRUE(box.boxColliderHolderList.empty());
    // The same flat mesh is fine as a non-convex collider, where the triangles are used as they
    // are.
    box.CreateMeshCollider(false, 30, flat);
    EXPECT_EQ(box.boxColliderHolderList.size(), 1u);
}

TEST(BoxObjColliders, AnObjectWithoutAMeshWarnsAndKeepsItsColliders) {
    CutWorld world;
    // Added without going through Ready, so no mesh has been built for it.
    BoxObj& box = world.Add(Solid({1, 1, 1}), 0.1f);
    box.CalcSingleMeshCollider(true, -1).Result();
    EXPECT_EQ(world.world.log.Take("has no MeshFilter/sharedMesh"), 1);
    EXPECT_TRUE(box.boxColliderHolderList.empty());
}

// The old colliders may be replaced only once the new ones are finished. Otherwise a bake that is
// cut short would leave an object that things fall through.
TEST(BoxObjColliders, AManagerThatExitsDuringTheBakeLeavesTheOldColliders) {
    for (const Mode mode : {Mode::Coarse, Mode::Smart}) {
        SCOPED_TRACE(int(mode));
        CutWorld world(false, 2);
        BoxObj& box = Ready(world, RandomModel({6, 3, 6}, 2));
        // Gives the object finished colliders first, so that there is something to lose.
        box.colliderGenMode = Mode::Perfect;
        box.CalcColliders(true, -1).Result();
        const std::vector<Ref<BoxColliderHolder>> before = box.boxColliderHolderList;
        box.colliderGenMode = mode;
        // Dynamic, so that the Smart authored mode is not turned into Coarse for a connected
        // static object.
        box.isDynamic = true;
        // Holds the jobs back, so that the bake is still under way when the manager is switched
        // off two lines below.
        Jobs::HoldForFrames(3);
        const Task<> build = box.CalcColliders(false, -1);
        world.manager->SetEnabled(false);
        while (!build.IsDone()) world.world.Step();
        EXPECT_EQ(box.boxColliderHolderList, before);
    }
}

// A cell is dominated when one colour makes up most of its boxes, and an object with many such
// cells is not diverse.
TEST(BoxObjColliders, ColourDiversityCountsTheCellsThatOneColourDominates) {
    CutWorld world;
    BoxObj& box = world.Add(Solid({1, 1, 1}), 0.1f);
    // Builds a row of single-voxel boxes, one for each colour given, listed in order by the index
    // array.
    const auto cellOf = [&](std::vector<uint8_t> colours) {
        box.allSubList.clear();
        for (size_t i = 0; i < colours.size(); ++i) {
            box.allSubList.push_back({int(i), 0, 0, int(i) + 1, 1, 1, colours[i]});
        }
        box.gridOriginalIndicesArr.resize(colours.size());
        std::iota(box.gridOriginalIndicesArr.begin(), box.gridOriginalIndicesArr.end(), 0);
        // Two cells listing the same boxes, so that the share of dominated cells is all or nothing.
        const CellData cell{0, 0, 0, 1, 1, 1, 0, static_cast<int32_t>(colours.size())};
        box.gridCellDataArr = {cell, cell};
    };
    box.totalColors = 4;
    // Four colours with one box each: none dominates, so the object is diverse.
    cellOf({1, 2, 3, 4});
    EXPECT_TRUE(box.CalcIfColorDistributionIsDiverse());
    // Nine boxes of ten share a colour, so both cells are dominated.
    cellOf({1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
    EXPECT_FALSE(box.CalcIfColorDistributionIsDiverse());
    // The same boxes that counted as diverse above no longer do when the object's colour total is
    // 1.
    box.totalColors = 1;
    cellOf({1, 2, 3, 4});
    EXPECT_FALSE(box.CalcIfColorDistributionIsDiverse());
}

// A falling object must not move before its colliders are in place, so its parent body stays
// kinematic until a step after they are built.
TEST(BoxObjColliders, AnAuthoredFallingObjectIsReleasedOneStepAfterItsColliders) {
    CutWorld world;
    BoxObj& box = Ready(world, Solid({2, 2, 2}));
    KerfParent& parent = KerfParentRegistry::Instance().Acquire();
    box.Owner().SetParent(&parent.Owner());
    // Set besides the scene parent above: the object's own link to its KerfParent is a separate
    // field.
    box.parentHolder = &parent;
    box.colliderGenMode = Mode::Perfect;
    box.CalcCollidersAndReleaseInitialParent(true, true, -1).Result();
    // Still held directly after the call, although the colliders are finished.
    EXPECT_TRUE(parent.rb->IsKinematic());
    // Runs the world on for a moment, which lets the delayed release happen.
    world.world.Run(0.05s);
    EXPECT_FALSE(parent.rb->IsKinematic());
    EXPECT_EQ(parent.rb->Detection(), CollisionDetection::ContinuousDynamic);
}

}  // namespace
}  // namespace rf
