/*
 * Checks a voxel object through its life: which hits it queues, when its grid cells are rewritten,
 * how an authored object gets its lattice, what a reset leaves behind, and which parts fall after
 * a cut. Each test builds its own world, and the tests that need a clean start per table row build
 * one inside the loop. Hits arrive directly through AddCaller, as a lookup through GetHitBoxes, or
 * as a full cut through the run fixture. Lattice set-up, cell registration and falling are worked
 * out as frames step, so those tests step the world before they read results.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfSpatialGrid.h"
#include "Kerf/runtime/KerfWorldPhysics.h"
#include "KerfWorld.h"
#include "RunFixture.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

TEST(BoxObjLife, ALikeHitIsStoredOnce) {
    struct Case {
        const char* name;
        CallerDataPtr first, second;
        bool storesBoth;
    };
    const Quat turned = Euler(0, 30, 0);
    // A quaternion and its negation describe the same rotation, so a comparison of raw components
    // would wrongly take this pair for two different hits.
    const Quat negated(-turned.w, -turned.x, -turned.y, -turned.z);
    // The rows bracket the limits for the 0.5 voxels used below. A radius change of 0.2 is still
    // alike and 0.3 is not; a shift of 0.24 stays under half a voxel, while 0.25 is exactly half
    // and already counts as a different hit.
    const std::vector<Case> cases{
        {"radius 1 then 1.3", KerfWorld::Sphere({0, 0, 0}, 1), KerfWorld::Sphere({0, 0, 0}, 1.3f), true},
        {"radius 1 then 1.2", KerfWorld::Sphere({0, 0, 0}, 1), KerfWorld::Sphere({0, 0, 0}, 1.2f), false},
        {"a quarter voxel apart", KerfWorld::Sphere({0, 0, 0}, 1), KerfWorld::Sphere({0.24f, 0, 0}, 1), false},
        {"half a voxel apart", KerfWorld::Sphere({0, 0, 0}, 1), KerfWorld::Sphere({0.25f, 0, 0}, 1), true},
        {"the same box turned by its negation", KerfWorld::Box({0, 0, 0}, Vec3(1), turned),
         KerfWorld::Box({0, 0, 0}, Vec3(1), negated), false},
        {"a box turned otherwise", KerfWorld::Box({0, 0, 0}, Vec3(1), turned),
         KerfWorld::Box({0, 0, 0}, Vec3(1), Euler(0, 40, 0)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KerfWorld kerf;
        BoxObj& box = kerf.AddBlock({4, 4, 4}, 0.5f, {0, 0, 0});
        EXPECT_TRUE(box.AddCaller(c.first));
        // The return value tells whether the hit was stored, and the queue size below confirms it,
        // so a refused hit must leave the queue untouched.
        EXPECT_EQ(box.AddCaller(c.second), c.storesBoth);
        EXPECT_EQ(box.queuedCallers.size(), c.storesBoth ? 2u : 1u);
        if (c.storesBoth) {
            // Queue ids must rise in the order of storing.
            EXPECT_LT(box.queuedCallers[0]->queueId, box.queuedCallers[1]->queueId);
        }
    }
}

TEST(BoxObjLife, AMovingObjectReRegistersOnceItHasGoneAHundredthSinceItsCellsWereWritten) {
    KerfWorld kerf(Vec3(10), 10);
    BoxObj& box = kerf.AddBlock({10, 10, 10}, 0.1f, {0.45f, 0.5f, 0.5f});
    box.isDynamic = true;
    // Reads the list afresh on each call, because registering again can replace its entries.
    const auto cellX = [&] { return box.cellDataList.front()->x; };
    const int start = cellX();
    // Twenty moves of 0.0004 add up to 0.008, just under the hundredth that triggers a rewrite.
    for (int frame = 0; frame < 20; ++frame) {
        box.Owner().SetPosition(box.Owner().Position() + Vec3(0.0004f, 0, 0));
        kerf.world.Step();
    }
    EXPECT_EQ(cellX(), start) << "0.008 in all stays in the cells that it has";
    // Pushed along at 0.1 m/s for 10 s: under 0.002 a frame, a metre in all.
    for (int frame = 0; frame < 600; ++frame) {
        // One move is about 0.00167, so comparing with the previous frame would never reach the
        // threshold. The distance has to be measured from the position at which the cells were
        // last written.
        box.Owner().SetPosition(box.Owner().Position() + Vec3(0.1f / 60.0f, 0, 0));
        kerf.world.Step();
    }
    const float x = box.Owner().Position().x;
    // The start at 0.45, the first 0.008 and then 600 moves totalling 1.0 give about 1.458. The
    // assertion makes sure that the object really travelled before the lookup is judged.
    ASSERT_GT(x, 1.4f);
    const std::vector<BoxObj*> struck =
        DestructionTrigger::GetHitBoxes(*KerfWorld::Sphere({x + 0.3f, 0.5f, 0.5f}, 0.1f), false);
    EXPECT_EQ(struck, std::vector<BoxObj*>{&box}) << "a hit where the creeping object stands finds it";
    EXPECT_GT(box.cellDataList.back()->x, start + 1);
}

TEST(BoxObjLife, AnAuthoredObjectTakesItsLatticeFromItsScale) {
    struct Case {
        Vec3 scale;
        bool custom;
        Int3 max;
    };
    // The cell count is the scale divided by the voxel size, 1 from the manager or 0.5 from the
    // object. It rounds down except just below a whole number: 1.97 / 0.5 = 3.94 gives 3, but 1.98
    // / 0.5 = 3.96 gives 4.
    for (const Case& c : {Case{{2, 1, 3}, false, {2, 1, 3}}, Case{{2, 1, 3}, true, {4, 2, 6}},
                          Case{{1.97f, 1.98f, 1}, true, {3, 4, 2}}}) {
        TestWorld world;
        KerfManager& manager = world.Spawn<KerfManager>();
        manager.defSetVoxelSize = 1;
        world.log.Take("[Kerf]");
        SceneObject& object = SceneObject::Create("Authored");
        object.SetLocalScale(c.scale);
        BoxObj& box = object.Add<BoxObj>();
        box.canCusVoxelSize = c.custom;
        // With no size given, the scale is the only source left for the lattice.
        box.sizeX = box.sizeY = box.sizeZ = 0;
        world.Step();
        ASSERT_EQ(box.allSubList.size(), 1u);
        const SubBox& sub = box.allSubList.front();
        EXPECT_EQ(Int3(sub.maxX, sub.maxY, sub.maxZ), c.max);
        EXPECT_EQ(sub.quadEnd, 6);
        EXPECT_FLOAT_EQ(box.voxelSize, c.custom ? 0.5f : 1.0f);
        EXPECT_GT(box.uniqueId, 0);
        EXPECT_TRUE(box.ready);
        world.log.Take("[Kerf]");
    }
}

TEST(BoxObjLife, ResetKeepsTheColliderModeAndVolumeFloorsAtAVoxel) {
    KerfWorld kerf;
    BoxObj& box = kerf.AddBlock({1, 1, 1}, 0.1f, {0, 0, 0});
    // One voxel of 0.1 has a true volume of 0.001, so the floor decides the result here.
    EXPECT_FLOAT_EQ(KerfWorldPhysics::CalcVolume(box), 0.1f) << "the floor is the voxel size, not its cube";
    box.colliderGenMode = KerfManager::ColliderGenModeEnum::Perfect;
    box.ResetBox();
    EXPECT_EQ(box.colliderGenMode, KerfManager::ColliderGenModeEnum::Perfect);
    EXPECT_EQ(box.uniqueId, -1);
    EXPECT_FALSE(box.ready);
}

TEST(BoxObjLife, ACustomRequirementWantsBothOfAPair) {
    KerfWorld kerf;
    std::vector<BoxObj*> boxes;
    for (const int id : {7, 9, 4}) {
        boxes.push_back(&kerf.AddBlock({1, 1, 1}, 0.1f, {0, 0, 0}));
        boxes.back()->inheritableId = id;
    }
    // Ids 9 and 4 are both on this list, yet they do not meet the requirement below, whereas 7 and
    // 9 together do. Finding two listed ids is therefore not enough.
    boxes[0]->requiredBoxesInheritId = {7, 9, 4};
    KerfCustomRequire& require = kerf.world.Spawn<KerfCustomRequire>();
    EXPECT_TRUE(require.Run(*boxes[0], std::vector<BoxObj*>{boxes[0], boxes[1]}));
    EXPECT_FALSE(require.Run(*boxes[0], std::vector<BoxObj*>{boxes[1], boxes[2]}));
}

TEST(BoxObjLife, CustomDataIsFoundByItsExactNameAndTheFirstOfTwinsWins) {
    KerfWorld kerf;
    BoxObj& box = kerf.AddBlock({1, 1, 1}, 0.1f, {0, 0, 0});
    box.customDataList = {{.varName = "hp", .intValue = 3}, {.varName = "hp", .intValue = 5}, {.varName = "Team"}};
    ASSERT_TRUE(box.GetCustomData("hp"));
    EXPECT_EQ(box.GetCustomData("hp")->intValue, 3);
    EXPECT_TRUE(box.GetCustomData("Team"));
    EXPECT_FALSE(box.GetCustomData("team")) << "names compare exactly";
    EXPECT_FALSE(box.GetCustomData("armour"));
}

TEST(Attachment, WhatStandsAfterACutThroughTheMiddle) {
    struct Case {
        const char* name;
        State state;
        bool listsItsFooting;
        bool baseFalls, topFalls;
    };
    // Without an anchor both halves fall, and with one both stay. Attachment to the footing holds
    // only the base, since the cut separates the top from it.
    const std::vector<Case> cases{{"Connected", State::Connected, false, true, true},
                                  {"Anchored", State::Anchored, false, false, false},
                                  {"Connected, attached to its footing", State::Connected, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld run;
        BoxObj& footing = run.AddFooting({20, 2, 20}, {0, 0, 0});
        BoxObj& pillar = run.Add({6, 40, 6}, {0, 2.002f, 0}, c.state);
        if (c.listsItsFooting) {
            pillar.canWlAttach = true;
            pillar.wlAttachedBox = {Ref<BoxObj>(&pillar), Ref<BoxObj>(&footing)};
        }
        run.world.Step(2);
        run.Caller().boxMode = true;
        run.Caller().boxBounds = {2, 0.3f, 2};
        run.Cut({0, 2.0f, 0}, 0);
        run.world.Step(2);
        bool baseFell = false, topFell = false;
        for (BoxObj* box : RunWorld::LiveBoxes()) {
            // The footing also lies below the dividing height and would otherwise be taken for the
            // pillar's base.
            if (box == &footing) continue;
            const bool top = box->Owner().Position().y > 2.0f;
            (top ? topFell : baseFell) = box->connectionState == State::Disconnected;
        }
        EXPECT_EQ(baseFell, c.baseFalls);
        EXPECT_EQ(topFell, c.topFalls);
        EXPECT_EQ(footing.connectionState, State::Anchored);
    }
}

}  // namespace
}  // namespace rf
