/*
 * Checks the sample scripts that start destruction, react to it or draw it, mostly inside a
 * KerfWorld. Callers are either really triggered, with CountedCallers noting which fired and when,
 * or their events are raised by hand with a FakeBatch, so that fragment counts and progress are
 * known exactly. Results are then read from the world's log, from the public fields of the
 * scripts, from physics bodies or from the number of debug lines drawn. Scripts are stepped once
 * before events are raised at them, so that they have started and are listening.
 */
#include <gtest/gtest.h>

#include "../KerfWorld.h"
#include "Kerf/runtime/KerfGizmos.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfParent.h"
#include "Kerf/samples/DestructionEventSamples.h"
#include "Kerf/samples/SampleSceneScripts.h"
#include "Kerf/samples/SampleWalker.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/DebugDraw.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Callers that count their requests, and when each came.
struct CountedCallers {
    // The subscriptions capture this object's address, so it must not be copied or moved, and it
    // must still exist whenever one of its callers fires. The index in each entry is the caller's
    // position in the list.
    explicit CountedCallers(KerfWorld& kerf, int count) {
        for (int i = 0; i < count; ++i) {
            KerfCaller& caller = kerf.AddCaller(Vec3(100.0f + float(i), 0, 0), 0.5f);
            callers.push_back(&caller);
            caller.OnShootStart.Subscribe([this, i](const CallerDataPtr&) { fired.push_back({i, Time::Now()}); });
        }
    }
    std::vector<KerfCaller*> callers;
    std::vector<std::pair<int, float>> fired;
};

TEST(RunCaller, StopsAtABreakPointUnlessItsEntryIsDisabled) {
    struct Case {
        std::vector<RunCaller::RunCallerData> entries;
        std::vector<int> expected;
    };
    KerfWorld kerf;
    CountedCallers counted(kerf, 3);
    const auto entry = [&](int i, bool breakPoint, bool disable) {
        return RunCaller::RunCallerData{counted.callers[size_t(i)], 0.0f, breakPoint, disable, false};
    };
    // In the second case entry 1 fires and then stops the run, which gives 0, 1. In the third the
    // same entry is disabled: it neither fires nor stops anything, so the run goes on to entry 2
    // and gives 0, 2.
    const std::vector<Case> cases = {
        {{entry(0, false, false), entry(1, false, false), entry(2, false, false)}, {0, 1, 2}},
        {{entry(0, false, false), entry(1, true, false), entry(2, false, false)}, {0, 1}},
        {{entry(0, false, false), entry(1, true, true), entry(2, false, false)}, {0, 2}},
    };
    for (const Case& c : cases) {
        counted.fired.clear();
        // The entries are set after spawning but before the first step, so the script has to read
        // them once it runs. The RunCallers of earlier cases stay in this world, and the expected
        // order holds only if they do not run again.
        kerf.world.Spawn<RunCaller>().callerArr = c.entries;
        kerf.world.Step(3);
        std::vector<int> order;
        for (const auto& [index, time] : counted.fired) order.push_back(index);
        EXPECT_EQ(order, c.expected);
    }
}

TEST(RunButton, DelaysAddUpWithinAList) {
    KerfWorld kerf;
    CountedCallers counted(kerf, 2);
    RunButton& button = kerf.world.Spawn<RunButton>();
    button.toBeRanCallers = {{counted.callers[0], 1.0f}, {counted.callers[1], 2.0f}};
    kerf.world.Step();
    const float clicked = Time::Now();
    button.Run();
    // The second delay counts from the first shot and not from the click: 1 + 2 = 3 seconds. The
    // run lasts 3.1 seconds to leave room for the step in which it fires.
    kerf.world.Run(std::chrono::milliseconds(3100));
    ASSERT_EQ(counted.fired.size(), 2u);
    EXPECT_NEAR(counted.fired[0].second - clicked, 1.0f, 0.05f);
    EXPECT_NEAR(counted.fired[1].second - clicked, 3.0f, 0.05f);
}

TEST(Spinner, TurnsAboutItsAxisAndNotWithoutOne) {
    TestWorld world;
    Spinner& spinner = world.Spawn<Spinner>();
    Spinner& still = world.Spawn<Spinner>();
    still.rotationAxis = Vec3(0.0f);
    // A quarter turn in 0.9 seconds means a default speed of 100 degrees a second about y. The
    // zero axis gives no direction to turn about, so that object must keep exactly the identity
    // rotation.
    world.Run(std::chrono::milliseconds(900));
    EXPECT_NEAR(EulerAngles(spinner.Owner().Rotation()).y, 90.0f, 2.0f);
    EXPECT_EQ(still.Owner().Rotation(), Quat());
}

/// A batch of one record that made `fragments` voxel objects, and `debris` one-box pieces.
struct FakeBatch {
    // However many fragments are asked for, they go into one record with one source, so Fragments
    // has size 1 while CreatedKerfs has the requested count. The blocks and debris are real
    // objects of the given world, held by plain pointers, so the batch is usable only while that
    // world lives. A progress of 1 or more also marks the batch complete.
    FakeBatch(KerfWorld& kerf, int fragments, int debris, float progress) {
        auto record = std::make_shared<KerfWorldPhysics::CreatedBoxData>();
        record->SourceBox = &kerf.AddBlock({4, 4, 4}, 0.1f, {0, 0, 0});
        record->SourceBox->Owner().name = "Source";
        for (int i = 0; i < fragments; ++i) record->CreatedKerfs.push_back(&kerf.AddBlock({2, 2, 2}, 0.1f, {1, 0, 0}));
        batch.Fragments.push_back(record);
        for (int i = 0; i < debris; ++i) batch.OneDebris.push_back(&kerf.world.Spawn<KerfOneDebris>());
        batch.CreationProgress = progress;
        batch.IsComplete = progress >= 1.0f;
    }
    KerfCaller::FragmentBatch batch;
};

TEST(FullCallerFragmentEventExample, LogsEachBatchInOrderWithOnlyTheLinesThatApply) {
    KerfWorld kerf;
    KerfCaller& caller = kerf.AddCaller({0, 0, 0}, 0.5f);
    FullCallerFragmentEventExample& example = caller.Owner().Add<FullCallerFragmentEventExample>();
    kerf.world.Step();
    kerf.world.log.Take("");

    caller.OnShootStart.Raise(KerfWorld::Sphere({1, 2, 3}, 0.5f));
    EXPECT_EQ(kerf.world.log.Take("<color=orange>DESTRUCTION STARTED</color> at position (1.00, 2.00, 3.00)"), 1);
    EXPECT_EQ(kerf.world.log.Take("   Mode: Sphere, Force: "), 1);

    const FakeBatch few(kerf, 3, 0, 0.5f);
    caller.RaiseOnFragmentBatchCreated(few.batch);
    EXPECT_EQ(kerf.world.log.Take("<color=cyan>BATCH #1</color>"), 1);
    EXPECT_EQ(kerf.world.log.Take("   Progress: <b>50.0%</b> | Complete: <b>False</b>"), 1);
    // Fragments counts the records, of which a FakeBatch has one, and BoxObjs counts the pieces
    // inside them.
    EXPECT_EQ(kerf.world.log.Take("   Fragments: <b>1</b> | BoxObjs: <b>3</b> | OneDebris: <b>0</b>"), 1);
    EXPECT_EQ(kerf.world.log.Take("more fragments"), 0) << "three fragments list in full";
    EXPECT_EQ(kerf.world.log.Take("OneDebris Objects"), 0) << "no debris, no debris lines";
    EXPECT_EQ(kerf.world.log.Take("└─ Fragment["), 3);
    EXPECT_EQ(kerf.world.log.Take("   Progress: Current=50.0%, Average=50.0%"), 1);

    // The listing stops after three fragments and after five debris pieces, so 5 and 7 each leave
    // 2 for the closing line.
    const FakeBatch many(kerf, 5, 7, 1.0f);
    caller.RaiseOnFragmentBatchCreated(many.batch);
    EXPECT_EQ(kerf.world.log.Take("└─ ... and 2 more fragments"), 1);
    EXPECT_EQ(kerf.world.log.Take("└─ ... and 2 more OneDebris objects"), 1);
    EXPECT_EQ(kerf.world.log.Take("└─ OneDebris: "), 5);
    // Each FakeBatch makes its own source block, so two batches give two sources although both are
    // named "Source".
    EXPECT_EQ(kerf.world.log.Take("   Sources: 2 original objects fragmented"), 1);
    // Totals run over both batches: 3 + 5 = 8 fragments and 0 + 7 = 7 debris pieces.
    EXPECT_EQ(example.totalBoxObjFragments, 8);
    EXPECT_EQ(example.totalOneDebris, 7);

    caller.RaiseOnAllFragmentsComplete(many.batch);
    EXPECT_EQ(kerf.world.log.Take("      Total Batches: <b>2</b>"), 1);
    EXPECT_EQ(kerf.world.log.Take("   Source → 3 BoxObj fragments"), 1);
    EXPECT_EQ(kerf.world.log.Take("   Progress: <b>100%</b>"), 1);
    EXPECT_EQ(kerf.world.log.Take("───"), 2);
    EXPECT_FALSE(example.destructionInProgress);
    kerf.world.log.Take("");
}

TEST(FullCallerFragmentEventExample, CountsSourcesOnlyWithDetailsAndSkipsProgressBeforeABatch) {
    KerfWorld kerf;
    KerfCaller& caller = kerf.AddCaller({0, 0, 0}, 0.5f);
    FullCallerFragmentEventExample& example = caller.Owner().Add<FullCallerFragmentEventExample>();
    example.logDetailedInfo = false;
    kerf.world.Step();
    caller.OnShootStart.Raise(KerfWorld::Sphere({0, 0, 0}, 0.5f));
    const FakeBatch batch(kerf, 2, 0, 0.5f);
    caller.RaiseOnFragmentBatchCreated(batch.batch);
    // Without details the map of sources stays empty, yet the progress line is still logged.
    EXPECT_TRUE(example.sourceToFragmentsMap.empty());
    EXPECT_EQ(kerf.world.log.Take("Progress: Current="), 1);
    // A new shot must clear the progress of the one before, so the history is empty again until
    // its first batch arrives.
    caller.OnShootStart.Raise(KerfWorld::Sphere({0, 0, 0}, 0.5f));
    EXPECT_TRUE(example.batchProgressHistory.empty());
    kerf.world.log.Take("");
}

TEST(OnFragmentsCreatedExample, PushesOnlyFallingPiecesAndTintsAll) {
    KerfWorld kerf;
    KerfCaller& caller = kerf.AddCaller({0, 0, 0}, 0.5f);
    caller.Owner().Add<OnFragmentsCreatedExample>();
    kerf.world.Step();
    FakeBatch made(kerf, 3, 0, 0.5f);
    BoxObj& falling = *made.batch.Fragments[0]->CreatedKerfs[0];
    BoxObj& standing = *made.batch.Fragments[0]->CreatedKerfs[1];
    // A piece that falls but has no parent yet is only tinted; the batch goes on.
    made.batch.Fragments[0]->CreatedKerfs[2]->connectionState = KerfManager::ConnectionStateEnum::Disconnected;
    falling.connectionState = KerfManager::ConnectionStateEnum::Disconnected;
    standing.connectionState = KerfManager::ConnectionStateEnum::Anchored;
    Rigidbody& fallingBody = SceneObject::Create("Parent A").Add<Rigidbody>();
    Rigidbody& standingBody = SceneObject::Create("Parent B").Add<Rigidbody>();
    // With gravity off for both bodies, any vertical speed can come only from the script's push,
    // which allows the exact comparison with zero below.
    fallingBody.SetUseGravity(false);
    standingBody.SetUseGravity(false);
    // The push reaches a body through the piece's parentHolder and its rb, so both links are set
    // up for the falling and the standing piece. What differs between the two is the connection
    // state.
    falling.parentHolder = &fallingBody.Owner().Add<KerfParent>();
    falling.parentHolder->rb = &fallingBody;
    standing.parentHolder = &standingBody.Owner().Add<KerfParent>();
    standing.parentHolder->rb = &standingBody;
    MeshRenderer& renderer = falling.Owner().Add<MeshRenderer>();
    falling.meshRend = &renderer;
    caller.RaiseOnFragmentBatchCreated(made.batch);
    kerf.world.Step(2);
    EXPECT_GT(fallingBody.Velocity().y, 0.0f);
    EXPECT_EQ(standingBody.Velocity().y, 0.0f);
    EXPECT_NE(renderer.Block().GetVector("_BaseColor"), Vec4(0.0f));
    EXPECT_EQ(kerf.world.log.Take("Fragment batch created: Count=1, OneDebris=0, Progress=0.5"), 1);
    EXPECT_TRUE(standing.IsAlive());
}

TEST(KerfGizmos, DrawsEveryCellOrTheChosenOne) {
    KerfWorld kerf;
    BoxObj& box = kerf.AddBoxes({{0, 0, 0, 4, 4, 4, 0, 0, 6}, {4, 0, 0, 8, 4, 4, 0, 0, 6}}, {8, 4, 4}, 0.1f, {0, 0, 0});
    box.showGridCells = true;
    // Ending the frame first clears the lines drawn earlier, so the count covers this one draw.
    const auto linesOf = [&](int32_t index) {
        DebugDraw::EndFrame();
        KerfGizmos::DrawLeaf(box, box.gridOriginalIndicesArr, box.gridCellDataArr, box.gridCellLength, index);
        return DebugDraw::LineCount();
    };
    const size_t cells = size_t(box.gridCellLength);
    ASSERT_GT(cells, 0u);
    // A box is drawn as its 12 edges. Index -1 draws all sub-boxes and an outline for each cell,
    // hence the sum.
    EXPECT_EQ(linesOf(-1), 12 * (box.allSubList.size() + cells));
    const CellData& first = box.gridCellDataArr[0];
    // The range includes both ends, hence the + 1: a cell with range 0 to 1 has 2 sub-boxes and
    // gives 24 lines. A chosen cell adds no outline of its own.
    EXPECT_EQ(linesOf(0), 12 * size_t(first.rangeEnd - first.rangeStart + 1));
    EXPECT_EQ(linesOf(int32_t(cells) + 5), 0u) << "a cell past the end draws nothing";

    DebugDraw::EndFrame();
    box.canShowGizmos = true;
    box.canShowPartitions = true;
    KerfGizmos::DrawBoxObj(box);
    EXPECT_GT(DebugDraw::LineCount(), 12 * (box.allSubList.size() + cells)) << "and the world-grid cells";
    DebugDraw::EndFrame();
}

}  // namespace
}  // namespace rf
