/*
 * Runs whole cuts through a simulated world and checks what the player would notice: open holes,
 * standing remains, falling pieces, materials and loose chips. A test builds objects, steps the
 * world so that they are registered, cuts, and steps again before it looks. Objects come from a
 * pool, so a reference taken before a cut may afterwards name a parked object or one handed out
 * again under a new id. For that reason ids, centres and lattice frames are saved before the cut
 * and compared after it.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/KerfParent.h"
#include "RunFixture.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

TEST(DestructionRun, AShotMakesAHoleThroughTheWallAndTheRestStands) {
    RunWorld run;
    BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
    BoxObj& wall = run.AddWall({40, 30, 4}, footing, {0, 1.5f, 0});
    run.world.Step(3);
    const int32_t wallId = wall.uniqueId;
    const Ray through{{0, 1.5f, -3}, {0, 0, 1}};
    ASSERT_TRUE(Physics::Raycast(through, 10.0f)) << "the wall stands in the way";
    run.Cut({0, 1.5f, 0}, 0.5f);
    run.world.Step(3);
    // Either outcome proves the cut: the object is still parked, or it has already been reused for
    // a piece and carries a new id. Checking the pooled flag alone would miss the second case.
    EXPECT_TRUE(wall.pooled || wall.uniqueId != wallId) << "the cut object went back to the pool";
    EXPECT_GE(RunWorld::LiveBoxes().size(), 2u) << "the footing and what is left of the wall";
    const auto hit = Physics::Raycast(through, 10.0f);
    // The wall is 4 voxels of 0.1 deep, so it fills z -0.2 to 0.2, at distances 2.8 to 3.2 from
    // the ray's start. A hit nearer than 4.0 would therefore be wall left in the hole.
    EXPECT_FALSE(hit && hit->distance < 4.0f) << "the ray passes through the hole";
    const auto beside = Physics::Raycast({{1.2f, 1.5f, -3}, {0, 0, 1}}, 10.0f);
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->distance, 2.8f, 0.01f) << "what remains is where it was";
    run.world.Run(1s);
    for (BoxObj* box : RunWorld::LiveBoxes()) {
        // The footing stands at height 0 and would fail the height check meant for the wall's
        // remains.
        if (box->connectionState == State::Anchored) continue;
        EXPECT_NEAR(box->Owner().Position().y, 1.5f, 0.5f) << "the wall did not fall";
    }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(DestructionRun, ATowerCutAtItsFootFallsAndCanBeCutWhereItLies) {
    RunWorld run;
    BoxObj& footing = run.AddFooting({20, 2, 20}, {0, 0, 0});
    run.AddWall({6, 40, 6}, footing, {0, 2.0f, 0});
    run.world.Step(3);
    // In box mode the shape comes from boxBounds, which is why the cut passes a radius of 0. The
    // box is 2.0 wide against a tower of 0.6, so it severs the tower right across and leaves
    // nothing to hold the upper part.
    run.Caller().boxMode = true;
    run.Caller().boxBounds = {2.0f, 0.4f, 2.0f};
    run.Cut({0, 0.5f, 0}, 0.0f);
    run.world.Run(3s);
    std::vector<BoxObj*> fallen;
    for (BoxObj* box : RunWorld::LiveBoxes()) {
        // Height picks out the upper part: the footing at 0 and the stump below the cut both lie
        // under 0.8.
        if (box->Owner().Position().y > 0.8f) fallen.push_back(box);
    }
    ASSERT_FALSE(fallen.empty());
    BoxObj& top = *fallen.front();
    EXPECT_EQ(top.connectionState, KerfManager::ConnectionStateEnum::Disconnected);
    EXPECT_TRUE(top.isDynamic) << "a fallen piece follows its pose in the world grid";
    EXPECT_TRUE(top.parentHolder);
    EXPECT_LT(top.Owner().Position().y, 2.3f) << "it fell";

    // The caller keeps its settings between cuts, so box mode has to be switched off before a
    // sphere can be used.
    run.Caller().boxMode = false;
    const int32_t before = top.uniqueId;
    const Vec3 where = top.centerPos;
    run.Cut(where, 0.3f);
    run.world.Step(3);
    EXPECT_TRUE(top.pooled || top.uniqueId != before) << "the fallen piece was cut where it lies";
}

}  // namespace
}  // namespace rf

#include "destruction/VoxelMaterialRaycast.h"

namespace rf {
namespace {

/// Bricks (48) are Bricks and mortar rows (51, every third row) are Stone, through the voxel-lit table.
void GiveMaterials(BoxObj& box) {
    box.useVoxelLitFormat = true;
    box.voxelLitPalette.assign(256, Color32{128, 128, 128, 255});
    // The table is indexed by a voxel's uint8_t id, so it needs 256 entries; ids without an entry
    // of their own keep type 0.
    box.voxelLitMaterialTypeLut.assign(256, 0);
    box.voxelLitMaterialTypeLut[48] = static_cast<uint8_t>(VoxelMaterialType::Bricks);
    box.voxelLitMaterialTypeLut[51] = static_cast<uint8_t>(VoxelMaterialType::Stone);
}

// The same wall is cut once for each collider mode, as each has to leave the hole open and still
// lead a hit back to the right voxel. Every mode gets a new world, so no colliders carry over.
TEST(DestructionRun, ARayThroughTheHoleGoesOnAndBesideItFindsTheMaterial) {
    using Mode = KerfManager::ColliderGenModeEnum;
    for (const Mode mode : {Mode::Coarse, Mode::Smart, Mode::Perfect}) {
        SCOPED_TRACE(static_cast<int>(mode));
        RunWorld run;
        BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
        BoxObj& wall = run.AddWall({40, 30, 4}, footing, {0, 1.502f, 0});
        wall.colliderGenMode = mode;
        GiveMaterials(wall);
        run.world.Step(2);
        run.Cut({0, 1.5f, 0}, 0.45f);
        run.world.Step(2);
        // Straight through the middle of the hole: nothing until the ground far behind.
        const auto through = Physics::Raycast({{0, 1.52f, -3}, {0, 0, 1}}, 6.0f);
        EXPECT_FALSE(through) << "the hole is open";
        // Column 31, rows 12 and 14 of the lattice: a brick, and a mortar row.
        for (const auto& [height, type] : {std::pair{0.0521f + 1.2f, VoxelMaterialType::Bricks},
                                           std::pair{0.0521f + 1.4f, VoxelMaterialType::Stone}}) {
            // The wall's lower left corner is at x -2.0 and y 1.502 - 1.5 = 0.002. So x 1.15 is
            // 31.5 voxels along, the middle of column 31, and height 1.2521 is 12.5 voxels up, the
            // middle of row 12. Aiming at middles keeps rounding from choosing a neighbour.
            const auto beside = Physics::Raycast({{1.15f, height, -3}, {0, 0, 1}}, 6.0f);
            ASSERT_TRUE(beside);
            EXPECT_NEAR(beside->distance, 2.8f, 0.01f);
            uint8_t id = 0;
            VoxelMaterialType found{};
            Component* owner = nullptr;
            ASSERT_TRUE(VoxelMaterialRaycast::TryGetVoxelMaterialType(*beside, id, found, owner));
            EXPECT_EQ(found, type) << "at " << height;
        }
    }
}

TEST(DestructionRun, SurvivingVoxelsKeepTheirWorldPlaceOnATurnedOffsetObject) {
    RunWorld run;
    const Quat turn = Euler(20, 35, 10);
    BoxObj& block = run.Add({16, 12, 10}, {3.3f, 6.7f, -2.1f}, KerfManager::ConnectionStateEnum::Anchored, turn);
    run.world.Step(2);
    // Taken before the cut, because the pieces are measured against this frame and the block
    // itself may be pooled by then.
    const DestructionPipeline::BoxTrans before = block.CreateBoxData();
    const Vec3 hit = before.LatticeToWorld(Vec3(8, 6, 0));
    run.Cut(hit, 0.4f);
    run.world.Step(1);
    int kept = 0;
    for (BoxObj* box : RunWorld::LiveBoxes()) {
        const DestructionPipeline::BoxTrans after = box->CreateBoxData();
        for (const SubBox& s : box->allSubList) {
            for (const Vec3& corner : {Vec3(s.minX, s.minY, s.minZ), Vec3(s.maxX, s.maxY, s.maxZ)}) {
                // Back in the lattice of the object before the cut, a corner lands on a whole lattice point.
                const Vec3 world = after.LatticeToWorld(corner);
                // This undoes LatticeToWorld by hand: subtract the lattice origin, turn back,
                // divide by the voxel size. A piece whose origin had slipped by half a voxel would
                // give corners at .5 and fail.
                const Vec3 local = Inverse(turn) * (world - Vec3(before.startPosX, before.startPosY, before.startPosZ));
                const Vec3 lattice = local / before.voxelSize;
                EXPECT_NEAR(Distance(lattice, glm::round(lattice)), 0.0f, 0.01f);
            }
            kept += static_cast<int>(s.Volume());
        }
    }
    EXPECT_LT(kept, 16 * 12 * 10) << "the cut took voxels";
    // A radius of 0.4 is 4 voxels, and even a full sphere of that size holds about 268. The centre
    // lies on a face, so roughly half of that is taken from the 1920.
    EXPECT_GT(kept, 16 * 12 * 10 - 300) << "only those near the hit";
}

}  // namespace
}  // namespace rf

#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfOneDebris.h"

namespace rf {
namespace {

/// A one-box chip of one voxel taken from the pool and left lying at `at`, as a cut leaves its debris.
KerfOneDebris& LooseChip(RunWorld& run, const Vec3& at) {
    KerfOneDebris& chip = *run.manager->GetOneDebris();
    // Detached first, so that the local scale set below is also the world scale and no parent's
    // transform bears on the chip.
    chip.Owner().SetParent(nullptr);
    chip.Owner().SetPose(at, Quat());
    chip.Owner().SetLocalScale(Vec3(0.1f));
    chip.Owner().SetActive(true);
    run.world.Step();
    return chip;
}

TEST(DestructionRun, AHitOnLooseChipsSendsThemBackAndFindsOnlyTheObject) {
    RunWorld run;
    BoxObj& block = run.Add({10, 10, 10}, {0, 2, 0}, KerfManager::ConnectionStateEnum::Anchored);
    run.world.Step(2);
    KerfOneDebris& chip = LooseChip(run, {0, 2, -0.7f});
    // The first pass asks for chips only: it returns the chip and reports no objects, although the
    // sphere also reaches the block. The second pass reports the block, with the chip already
    // parked.
    for (const bool onlyChips : {true, false}) {
        SCOPED_TRACE(onlyChips);
        const CallerDataPtr request = run.Caller().BuildCallerData();
        request->pos = {0, 2, -0.5f};
        request->radius = 0.4f;
        const std::vector<BoxObj*> hits = DestructionTrigger::GetHitBoxes(*request, onlyChips);
        EXPECT_TRUE(chip.pooled) << "the chip went back to its pool";
        EXPECT_EQ(hits, onlyChips ? std::vector<BoxObj*>{} : std::vector<BoxObj*>{&block});
    }
}

TEST(DestructionRun, ATriggeredCutSendsLooseChipsBackAndCutsOnlyTheObjectsItIsGiven) {
    RunWorld run;
    BoxObj& given = run.Add({10, 10, 10}, {0, 2, 0}, KerfManager::ConnectionStateEnum::Anchored);
    BoxObj& other = run.Add({10, 10, 10}, {1.0f, 2, 0}, KerfManager::ConnectionStateEnum::Anchored);
    run.world.Step(2);
    KerfOneDebris& chip = LooseChip(run, {0.5f, 2, -0.5f});
    const int32_t otherId = other.uniqueId;
    const CallerDataPtr request = run.Caller().BuildCallerData();
    // The two blocks share the face at x 0.5. A sphere centred there meets both, so only the list
    // of targets can spare the second one.
    request->pos = {0.5f, 2, -0.5f};
    request->radius = 0.4f;
    DestructionTrigger::TriggerDestruction(request, {Ref<BoxObj>(&given)});
    run.world.Step(3);
    EXPECT_TRUE(chip.pooled) << "the chip in the shape went back to its pool";
    EXPECT_TRUE(given.pooled) << "the given object was cut and its pieces replace it";
    EXPECT_FALSE(other.pooled) << "the shape meets it, but it was not given";
    // An object that was cut, parked and handed out again would also read as not pooled; the
    // unchanged id rules that out.
    EXPECT_EQ(other.uniqueId, otherId);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// Adds up sub-box volumes over all live objects, so a test that compares totals must know
// everything in its scene.
int64_t LiveVoxels() {
    int64_t count = 0;
    for (const BoxObj* box : RunWorld::LiveBoxes()) {
        for (const SubBox& sub : box->allSubList) count += sub.Volume();
    }
    return count;
}

TEST(DestructionRun, AWarmUpCutsItsOwnObjectOnceAtTheEndOfItsFirstFrame) {
    RunWorld run;
    BoxObj& block = run.Add({10, 10, 10}, {0, 0.5f, 0}, State::Anchored);
    KerfCaller& caller = block.Owner().Add<KerfCaller>();
    caller.radius = 0.3f;
    caller.strength = 0;
    int hits = 0;
    caller.OnShootStart.Subscribe([&](const CallerDataPtr&) { ++hits; });
    caller.OnFindHitBoxes.Subscribe([&](const KerfCaller::BoxList&, const CallerDataPtr&) { ++hits; });
    // Added last, so that the caller's settings and both subscriptions are in place before the
    // warm-up acts.
    block.Owner().Add<KerfWarmUp>();
    run.world.Step(5);
    EXPECT_LT(LiveVoxels(), 1000) << "the sphere at the object's centre took voxels";
    // A radius of 0.3 is 3 voxels, a sphere of about 113, so some 887 of the 1000 should remain.
    EXPECT_GT(LiveVoxels(), 800);
    EXPECT_EQ(hits, 0) << "no request and no hit test of the caller";
    const int64_t after = LiveVoxels();
    run.world.Step(5);
    EXPECT_EQ(LiveVoxels(), after) << "once";
}

}  // namespace
}  // namespace rf
