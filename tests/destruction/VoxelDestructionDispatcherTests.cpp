/*
 * Fills the carve queue, lets the world step, and checks which cuts came out and what stayed
 * behind. The queue is static state behind the dispatcher, and a scene manager whose `destroying`
 * flag is set holds it, so a test can line up carves undisturbed. Clearing the flag and stepping
 * the world then releases them to the shared caller, whose start event records each cut. The last
 * test leaves the queue out and calls the invoker directly.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfManager.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "platform/core/Time.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using Dispatcher = VoxelDestructionDispatcher;

auto Near(const Vec3& expected) {
    return IsNear(expected, 1e-4f);
}

/// A scene with a destruction manager whose shared caller records the centre and radius of every cut it fires.
struct CarveWorld {
    struct Cut {
        Vec3 centre;
        float radius;
    };

    // The manager, the budget and the dispatcher all exist before the six steps, so those frames
    // run with the whole set in place. The recorder subscribes last and sees only what a test
    // fires itself.
    CarveWorld() {
        manager = &world.Spawn<KerfManager>();
        world.log.Take("[Kerf]");
        VoxelDestructionBudget::Instance();
        Dispatcher::Instance();
        world.Step(6);
        // The callback keeps `this`, so a CarveWorld has to stay where it was built; a copy would
        // leave the cuts going to the first object.
        VoxelDestructionInvoker::Caller().OnShootStart.Subscribe([this](const CallerDataPtr& request) {
            cuts.push_back({request->pos, request->radius});
        });
    }

    // Passes no shot direction and no target limit (-1), for tests in which only place, radius and
    // urgency matter.
    void Queue(const Vec3& at, float radius, bool critical = false) {
        Dispatcher::EnqueueSphere(at, radius, {}, critical, -1);
    }

    TestWorld world;
    KerfManager* manager = nullptr;
    // In firing order, which the tests rely on to tell which carve ran first.
    std::vector<Cut> cuts;
};

TEST(VoxelDestructionDispatcher, CloseCarvesMergeIntoTheNewestWithTheLargerRadius) {
    // The merging distance grows with the radius and is shorter than plain overlap. Two carves of
    // 0.3 merge at 0.2 but stay apart at 0.4, although their spheres still touch up to 0.6, while
    // two of 1.0 merge at 0.45.
    const struct {
        float firstRadius, secondRadius, apart;
        size_t queued;
    } cases[] = {
        {0.3f, 0.3f, 0.2f, 1},
        {1.0f, 1.0f, 0.45f, 1},
        {0.3f, 0.3f, 0.4f, 2},
        {0.2f, 0.6f, 0.3f, 1},
    };
    for (const auto& [firstRadius, secondRadius, apart, queued] : cases) {
        SCOPED_TRACE(apart);
        CarveWorld w;
        w.manager->destroying = true;  // holds the queue
        Dispatcher::EnqueueSphere({0.0f, 1.0f, 0.0f}, firstRadius, {0.0f, 0.0f, 1.0f}, false, 3);
        Dispatcher::EnqueueSphere({apart, 1.0f, 0.0f}, secondRadius, {}, false, -1);
        const std::vector<Dispatcher::Carve>& queue = Dispatcher::Instance().Queue();
        ASSERT_EQ(queue.size(), queued);
        if (queued != 1) continue;
        EXPECT_THAT(queue[0].Pos, Near(Vec3(apart, 1.0f, 0.0f)));
        EXPECT_EQ(queue[0].Radius, std::max(firstRadius, secondRadius));
        // The second carve came with no direction and a limit of -1, so the merged one keeps the
        // first's direction and its limit of 3, while its position is that of the second.
        EXPECT_THAT(queue[0].ShotDir, Near(Vec3(0.0f, 0.0f, 1.0f)));
        EXPECT_EQ(queue[0].DynamicTargetLimitOverride, 3);
    }
}

TEST(VoxelDestructionDispatcher, CarvesOnDifferentAnchorsOrOnNoneNeverMerge) {
    CarveWorld w;
    w.manager->destroying = true;
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    Dispatcher::EnqueueSphereAnchored(&a, {}, 0.3f, {}, false, -1);
    Dispatcher::EnqueueSphereAnchored(&b, {}, 0.3f, {}, false, -1);
    Dispatcher::EnqueueSphere({}, 0.3f, {}, false, -1);
    Dispatcher::EnqueueSphereAnchored(&a, {0.1f, 0.0f, 0.0f}, 0.3f, {}, false, -1);
    Dispatcher::EnqueueSphereAnchored(nullptr, {}, 0.3f, {}, false, -1);
    Dispatcher::EnqueueSphere({}, 0.0f, {}, false, -1);
    // One entry each for a, for b and for the carve without an anchor. The second carve on a lies
    // 0.1 from the first and joins it; the null anchor and the zero radius add no entry.
    EXPECT_EQ(Dispatcher::QueueCount(), 3);
}

TEST(VoxelDestructionDispatcher, OldOrdinaryCarvesExpireButCriticalOnesRun) {
    CarveWorld w;
    w.manager->destroying = true;
    w.Queue({0.0f, 0.0f, 0.0f}, 0.3f);
    w.Queue({5.0f, 0.0f, 0.0f}, 0.3f, true);
    // Longer than an ordinary carve may wait. It leaves the queue without a cut, so one cut is
    // recorded and nothing remains.
    w.world.Run(0.8s);
    w.manager->destroying = false;
    w.world.Step();
    ASSERT_EQ(w.cuts.size(), 1u);
    EXPECT_THAT(w.cuts[0].centre, Near(Vec3(5.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Dispatcher::QueueCount(), 0);
}

TEST(VoxelDestructionDispatcher, DuringACooldownOnlyCriticalCarvesRunOldestFirst) {
    CarveWorld w;
    w.manager->destroying = true;
    w.Queue({0.0f, 0.0f, 0.0f}, 0.3f);
    w.Queue({5.0f, 0.0f, 0.0f}, 0.3f, true);
    w.Queue({9.0f, 0.0f, 0.0f}, 0.3f, true);
    w.world.frameTime = 60ms;
    w.world.Step(8);  // trips the frame-time cooldown while the engine holds the queue
    ASSERT_TRUE(VoxelDestructionBudget::IsCoolingDown());
    w.manager->destroying = false;
    // The short frame does not end the cooldown at once: both critical carves run in this step,
    // and the ordinary one, though queued first, is still waiting afterwards.
    w.world.frameTime = 10ms;
    w.world.Step();
    ASSERT_EQ(w.cuts.size(), 2u);
    EXPECT_THAT(w.cuts[0].centre, Near(Vec3(5.0f, 0.0f, 0.0f)));
    EXPECT_THAT(w.cuts[1].centre, Near(Vec3(9.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Dispatcher::QueueCount(), 1);
}

TEST(VoxelDestructionDispatcher, ACarveThatTakesLongEndsTheFramesWork) {
    CarveWorld w;
    w.manager->destroying = true;
    // Five units apart at radius 0.3, so the three stay separate entries.
    for (int i = 0; i < 3; ++i) w.Queue({float(i) * 5.0f, 0.0f, 0.0f}, 0.3f);
    // The test's clock moves only when told: each cut takes 5 ms of it.
    VoxelDestructionInvoker::Caller().OnShootStart.Subscribe(
        [](const CallerDataPtr&) { Time::AdvanceManualClock(0.005); });
    w.manager->destroying = false;
    // The first cut's 5 ms use up what the frame allows, so each step fires one carve and leaves
    // the rest for the next.
    w.world.Step();
    EXPECT_EQ(w.cuts.size(), 1u);
    w.world.Step();
    EXPECT_EQ(w.cuts.size(), 2u);
}

TEST(VoxelDestructionDispatcher, AFullQueueRefusesOrdinaryCarvesAndEvictsTheOldestForACriticalOne) {
    CarveWorld w;
    w.manager->destroying = true;
    // One unit apart at radius 0.1, so none merge and the queue reaches its limit of 96.
    for (int i = 0; i < 96; ++i) w.Queue({float(i), 0.0f, 0.0f}, 0.1f);
    ASSERT_EQ(Dispatcher::QueueCount(), 96);
    w.Queue({500.0f, 0.0f, 0.0f}, 0.1f);
    EXPECT_EQ(Dispatcher::QueueCount(), 96);
    // An ordinary carve finds no room and is turned away, and the budget is in emergency mode by
    // then.
    EXPECT_TRUE(VoxelDestructionBudget::Instance().EmergencyMode());
    w.Queue({600.0f, 0.0f, 0.0f}, 0.1f, true);
    const std::vector<Dispatcher::Carve>& queue = Dispatcher::Instance().Queue();
    ASSERT_EQ(queue.size(), 96u);
    // The entry at x 0 made room, so x 1 is now the oldest and the critical carve stands at the
    // back.
    EXPECT_EQ(queue.front().Pos.x, 1.0f);
    EXPECT_EQ(queue.back().Pos.x, 600.0f);
}

TEST(VoxelDestructionDispatcher, AnAnchoredCarveIsDroppedOnceItsVoxelObjectLivesAnotherLife) {
    CarveWorld w;
    w.manager->destroying = true;
    BoxObj& reused = w.world.Spawn<BoxObj>();
    BoxObj& kept = w.world.Spawn<BoxObj>();
    kept.Owner().SetPosition({3.0f, 0.0f, 0.0f});
    w.world.Step();  // both start up and take their ids
    // The carve is tied to the id the voxel object has now, not just to the scene object. A
    // different id at firing time means the offset no longer refers to the same body.
    Dispatcher::EnqueueSphereAnchored(&reused.Owner(), {}, 0.3f, {}, false, -1);
    Dispatcher::EnqueueSphereAnchored(&kept.Owner(), {0.0f, 1.0f, 0.0f}, 0.3f, {}, false, -1);
    // Pooled and handed out again, as a fragment of some other cut, while its carve waited.
    reused.uniqueId += 100;
    w.manager->destroying = false;
    w.world.Step();
    ASSERT_EQ(w.cuts.size(), 1u);
    // The offset is taken from the anchor: (3, 0, 0) plus (0, 1, 0).
    EXPECT_THAT(w.cuts[0].centre, Near(Vec3(3.0f, 1.0f, 0.0f)));
}

TEST(VoxelDestructionDispatcher, TheSceneManagersEndClearsTheQueue) {
    CarveWorld w;
    w.manager->destroying = true;
    w.Queue({}, 0.3f);
    // The flag still holds the queue here, so the carve can only vanish by being cleared.
    // `manager` must not be used after this.
    w.manager->Owner().Destroy();
    w.world.Step();
    EXPECT_EQ(Dispatcher::QueueCount(), 0);
}

TEST(VoxelDestructionInvoker, TheCallerStandsOneRadiusBackAlongTheShot) {
    CarveWorld w;
    KerfCaller& caller = VoxelDestructionInvoker::Caller();
    // A zero direction gives nothing to step back along, so the caller stands on the centre
    // itself.
    VoxelDestructionInvoker::ExplodeSphere({1.0f, 2.0f, 3.0f}, 0.5f, {}, true, false, -1);
    EXPECT_THAT(caller.Owner().Position(), Near(Vec3(1.0f, 2.0f, 3.0f)));
    EXPECT_THAT(caller.posOffset, Near(Vec3(0.0f)));
    VoxelDestructionInvoker::ExplodeSphere({1.0f, 2.0f, 3.0f}, 0.5f, {0.0f, 0.0f, 1.0f}, true, false, 4);
    // One radius back along +z: 3 - 0.5 = 2.5. The cut still lands on the requested centre, as the
    // recorded request shows.
    EXPECT_THAT(caller.Owner().Position(), Near(Vec3(1.0f, 2.0f, 2.5f)));
    EXPECT_EQ(caller.dynamicTargetLimitOverride, 4);
    ASSERT_EQ(w.cuts.size(), 2u);
    EXPECT_THAT(w.cuts[1].centre, Near(Vec3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(caller.Owner().name, "[VoxelDestructionCaller]");
}

}  // namespace
}  // namespace rf
