/*
 * Cuts walls through a KerfCaller and checks what its events report and in which order stored hits
 * are replayed. EventLog subscribes to the caller and to one struck object and writes each event
 * into a single list, so that the order across both sources can be compared. The other tests start
 * a cut that stays under way for some frames, make further cuts meanwhile, and count or identify
 * the runs through the islands event. They depend on the first cut still running when the next one
 * arrives, and so assert it before going on.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/KerfOneDebris.h"
#include "RunFixture.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Writes down every event of the caller and of the struck object, in the order they come.
struct EventLog {
    std::vector<std::string> names;
    std::vector<float> progress;
    // Summed over the batch events, while cubesReported is set once from the closing event. The
    // two must agree at the end.
    size_t cubesBuilt = 0;
    size_t cubesReported = 0;

    void Listen(KerfCaller& caller, BoxObj& box) {
        // Every handler captures this, so the log must stay at its address for as long as the
        // events can fire.
        caller.OnShootStart.Subscribe([this](const CallerDataPtr&) { names.push_back("ShootStart"); });
        caller.OnCollisionDetected.Subscribe([this](const KerfCaller::BoxList&) { names.push_back("Collision"); });
        caller.OnTargetsFiltered.Subscribe([this](const KerfCaller::BoxList&) { names.push_back("Filtered"); });
        caller.OnFindHitBoxes.Subscribe(
            [this](const KerfCaller::BoxList&, const CallerDataPtr&) { names.push_back("FindHitBoxes"); });
        caller.OnObjectDestroyed.Subscribe([this](BoxObj*, const CallerDataPtr&) { names.push_back("Destroyed"); });
        caller.OnIslandsCreated.Subscribe(
            [this](const KerfCaller::Islands&, const CallerDataPtr&) { names.push_back("Islands"); });
        caller.HitResults.Subscribe([this](const KerfCaller::Islands&) { names.push_back("HitResults"); });
        caller.OnFragmentBatchCreated.Subscribe([this](const KerfCaller::FragmentBatch& batch) {
            names.push_back("Batch");
            progress.push_back(batch.CreationProgress);
            cubesBuilt += batch.OneDebris.size();
        });
        caller.OnAllFragmentsComplete.Subscribe([this](const KerfCaller::FragmentBatch& batch) {
            names.push_back("AllComplete");
            progress.push_back(batch.CreationProgress);
            cubesReported = batch.OneDebris.size();
            EXPECT_TRUE(batch.IsComplete);
        });
        caller.OnDestructionComplete.Subscribe([this](const CallerDataPtr&) { names.push_back("Complete"); });
        // The one event here that comes from the struck object and not from the caller. It is
        // expected twice in a cut: after the hit results, and again just before the closing
        // events.
        box.OnFragmentsCreated.Subscribe(
            [this](BoxObj*, const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>&) { names.push_back("Fragments"); });
    }
};

TEST(DestructionEvents, TheCallerHearsTheRoadOfOneCutInOrder) {
    // 0 means no limit, so all debris comes in one batch; 3 spreads it over several frames. The
    // order of events must hold for both.
    for (const int perFrame : {0, 3}) {
        SCOPED_TRACE(perFrame);
        RunWorld run;
        run.manager->maxDebrisPerFrame = perFrame;
        BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
        BoxObj& wall = run.AddWall({40, 30, 4}, footing, {0, 1.502f, 0});
        run.world.Step(2);
        EventLog log;
        log.Listen(run.Caller(), wall);
        // Strong enough to leave loose chips about the hole, which the batches build.
        run.Cut({0, 1.5f, -0.1f}, 0.6f, 8.0f);
        // Gives the limited case the frames it needs to build its remaining batches.
        run.world.Run(1s);

        const std::vector<std::string> head{"ShootStart", "Collision",  "Filtered",  "FindHitBoxes", "Destroyed",
                                            "Islands",    "HitResults", "Fragments", "Batch"};
        // At least 9 + 3 = 12 names must be there, or the iterator ranges below would run outside
        // the list.
        ASSERT_GE(log.names.size(), head.size() + 3);
        EXPECT_EQ(std::vector(log.names.begin(), log.names.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
        const std::vector<std::string> tail(log.names.end() - 3, log.names.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"Fragments", "AllComplete", "Complete"}));
        // Whatever lies between head and tail must be a batch. Without a limit there are 13 names,
        // so only index 9 is checked here.
        for (size_t i = head.size(); i + 3 < log.names.size(); ++i) EXPECT_EQ(log.names[i], "Batch");
        ASSERT_GE(log.progress.size(), 3u) << "the main fragments, at least one batch of debris, and the end";
        EXPECT_FLOAT_EQ(log.progress.front(), 0.5f);
        // Progress must rise strictly from batch to batch. The last entry belongs to the closing
        // event and is left out, so the final batch may itself have reached 1.
        for (size_t i = 1; i + 1 < log.progress.size(); ++i) EXPECT_GT(log.progress[i], log.progress[i - 1]);
        EXPECT_FLOAT_EQ(log.progress.back(), 1.0f);
        if (perFrame == 0) {
            EXPECT_EQ(log.progress.size(), 3u) << "no limit: one batch";
        }
        EXPECT_GT(log.cubesReported, 0u);
        EXPECT_EQ(log.cubesReported, log.cubesBuilt) << "the end reports every cube that the batches built";
    }
}

TEST(DestructionEvents, StoredHitsReplayInTheOrderTheyCame) {
    RunWorld run(true);
    std::vector<BoxObj*> walls;
    // The walls stand at x = -5, 0 and 5. The cuts come at -5, 5 and 0, so a replay by order of
    // creation would give a different list from the expected one.
    for (int i = 0; i < 3; ++i) {
        BoxObj& footing = run.AddFooting({44, 2, 8}, {(i - 1) * 5.0f, 0, 0});
        walls.push_back(&run.AddWall({40, 30, 4}, footing, {(i - 1) * 5.0f, 1.502f, 0}));
    }
    run.world.Step(2);
    std::vector<float> order;
    // The x of the request tells which hit is running, as each cut has its own.
    run.Caller().OnIslandsCreated.Subscribe(
        [&](const KerfCaller::Islands&, const CallerDataPtr& request) { order.push_back(request->pos.x); });
    run.Cut({-5, 1.5f, 0}, 0.5f);
    // If the first cut were already over, the next two would run at once and nothing would be
    // stored.
    ASSERT_TRUE(run.manager->destroying);
    run.Cut({5, 1.5f, 0}, 0.5f);
    run.Cut({0, 1.5f, 0}, 0.5f);
    EXPECT_EQ(walls[2]->queuedCallers.size(), 1u) << "stored while the first runs";
    EXPECT_EQ(walls[1]->queuedCallers.size(), 1u);
    // Waits for the flag as well as the count, because the islands event comes before the run has
    // ended.
    ASSERT_TRUE(run.world.RunUntil([&] { return order.size() == 3 && !run.manager->destroying; }, 20s));
    EXPECT_EQ(order, (std::vector<float>{-5, 5, 0}));
    run.world.log.Take("[Kerf]");
}

TEST(DestructionEvents, AHitStoredOnTwoTouchingObjectsReplaysOnce) {
    RunWorld run(true);
    BoxObj& footing = run.AddFooting({84, 2, 8}, {0, 0, 0});
    BoxObj& left = run.AddWall({40, 30, 4}, footing, {-2.0f, 1.502f, 0});
    BoxObj& right = run.AddWall({40, 30, 4}, footing, {2.0f, 1.502f, 0});
    // The walls are linked by hand, and in both directions.
    left.wlAttachedBox.emplace_back(&right), right.wlAttachedBox.emplace_back(&left);
    BoxObj& other = run.AddWall({20, 10, 4}, footing, {0, 0.502f, 3.0f});
    run.world.Step(2);
    int runs = 0;
    run.Caller().OnIslandsCreated.Subscribe([&](const KerfCaller::Islands&, const CallerDataPtr&) { ++runs; });
    // This cut goes to a third object, only to keep the manager busy while the hit on the seam is
    // stored.
    run.Cut(other.centerPos, 0.3f);
    ASSERT_TRUE(run.manager->destroying);
    run.Cut({0, 2.0f, 0}, 0.5f);
    ASSERT_EQ(left.queuedCallers.size(), 1u);
    ASSERT_EQ(right.queuedCallers.size(), 1u);
    // The ids are noted beforehand because a pooled object can be taken again for a fragment. A
    // cut wall is then known by a new id or by its pool flag.
    const int32_t leftId = left.uniqueId, rightId = right.uniqueId;
    ASSERT_TRUE(run.world.RunUntil([&] { return runs == 2 && !run.manager->destroying; }, 20s));
    // The wait above ends as soon as two runs are counted. This extra second gives a wrong third
    // run, one replay for each wall, time to show itself.
    run.world.Run(1s);
    EXPECT_EQ(runs, 2) << "the seam's hit cut both walls in one run";
    EXPECT_TRUE(left.uniqueId != leftId || left.pooled);
    EXPECT_TRUE(right.uniqueId != rightId || right.pooled);
    run.world.log.Take("[Kerf]");
}

}  // namespace
}  // namespace rf
