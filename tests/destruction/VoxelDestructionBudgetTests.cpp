/*
 * Drives the budget that decides whether a destruction may start, wait in the queue or be dropped.
 * BudgetWorld puts a KerfManager in the scene, creates the budget and runs past its first frames;
 * the tests then vary radius, frame time, engine state and memory signals and watch the answers. A
 * refusal can itself change state, by turning on emergency mode or a cooldown, so the order of
 * calls within a test matters. Several tests use that on purpose, sending an oversized request to
 * lower the quality first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfUpcalls.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "platform/core/Application.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using Budget = VoxelDestructionBudget;
using Dispatcher = VoxelDestructionDispatcher;

/// A running scene with a destruction manager, past the frames in which the budget does not watch frame times.
struct BudgetWorld {
    /// `debris` live pieces are counted from the start, so the first trim sees them.
    explicit BudgetWorld(int debris = 0) {
        manager = &world.Spawn<KerfManager>();
        // Only the number of entries matters here. It is set before the budget's first frames, in
        // which the trim reads it.
        manager->activeDebris.resize(size_t(debris));
        world.log.Take("[Kerf]");
        Budget::Instance();
        world.Step(6);
    }

    /// Fills the dispatcher's queue with ordinary carves that cannot merge.
    void QueueCarves(int count) {
        // Centres 10 m apart with a radius of 0.3 leave the spheres far from touching, so five
        // calls give five entries.
        for (int i = 0; i < count; ++i) Dispatcher::EnqueueSphere({float(i) * 10.0f, 0.0f, 0.0f}, 0.3f, {}, false, -1);
    }

    TestWorld world;
    KerfManager* manager = nullptr;
};

TEST(VoxelDestructionBudget, ARadiusOverTheLimitIsRefusedAndLowersTheLimitForTheRestOfTheRun) {
    BudgetWorld w;
    EXPECT_TRUE(Budget::TryBeginDestruction(4.0f, false, false));
    EXPECT_FALSE(Budget::Instance().EmergencyMode());
    // The limit itself is allowed and anything above it is not: 4.0 passes and 4.01 trips
    // emergency mode, after which the limit is 2.5.
    EXPECT_FALSE(Budget::TryBeginDestruction(4.01f, false, false));
    EXPECT_TRUE(Budget::Instance().EmergencyMode());
    w.world.Step();
    EXPECT_FALSE(Budget::TryBeginDestruction(2.6f, false, false));
    EXPECT_TRUE(Budget::TryBeginDestruction(2.5f, false, false));
    // Ten quiet seconds do not bring the old limit back.
    w.world.Run(10s);
    EXPECT_FALSE(Budget::TryBeginDestruction(2.6f, false, false));
    // The three are the 4.01 and the two tries at 2.6.
    EXPECT_EQ(Budget::DroppedDestructions(), 3);
    // A zero radius is refused without counting; a critical cut of any size passes.
    EXPECT_FALSE(Budget::TryBeginDestruction(0.0f, false, false));
    EXPECT_TRUE(Budget::TryBeginDestruction(9.0f, false, true));
    EXPECT_EQ(Budget::DroppedDestructions(), 3);
}

TEST(VoxelDestructionBudget, TheFourthCutOfAFrameIsRefusedButACriticalOneStillStarts) {
    BudgetWorld w;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Budget::TryBeginDestruction(0.5f, true, false));
    EXPECT_FALSE(Budget::TryBeginDestruction(0.5f, true, false));
    EXPECT_TRUE(Budget::Instance().EmergencyMode());
    EXPECT_TRUE(Budget::TryBeginDestruction(0.5f, true, true));
    // The count of cuts starts again with the new frame. Emergency mode is still on, but 0.5 is
    // below its lowered limit.
    w.world.Step();
    EXPECT_TRUE(Budget::TryBeginDestruction(0.5f, true, false));
}

TEST(VoxelDestructionBudget, EightLongFramesInARowTripAShortCooldownButAlternatingFramesNever) {
    BudgetWorld w;
    // Ten of these twenty frames are long, but a short one follows each and breaks the row. The
    // last frame is short, so the eight below start from zero.
    for (int i = 0; i < 20; ++i) {
        w.world.frameTime = i % 2 ? 10ms : 60ms;
        w.world.Step();
    }
    EXPECT_FALSE(Budget::IsCoolingDown());
    EXPECT_FALSE(Budget::Instance().EmergencyMode());

    w.world.frameTime = 60ms;
    w.world.Step(8);
    EXPECT_TRUE(Budget::IsCoolingDown());
    EXPECT_FALSE(Budget::TryBeginDestruction(0.5f, false, false));
    EXPECT_FALSE(Budget::CanRunQueuedWork());
    // A critical cut passes even during the cooldown.
    EXPECT_TRUE(Budget::TryBeginDestruction(0.5f, false, true));
    w.world.frameTime = 10ms;
    w.world.Run(0.5s);
    EXPECT_FALSE(Budget::IsCoolingDown());
}

TEST(VoxelDestructionBudget, AnEngineBusyTooLongTripsTheLongCooldown) {
    BudgetWorld w;
    w.manager->destroying = true;
    EXPECT_FALSE(Budget::CanRunQueuedWork());
    w.world.Run(1.8s);
    EXPECT_FALSE(Budget::IsCoolingDown());
    // Time alone does not start the cooldown. The engine has been busy for 1.8 s, but it is this
    // request that notices, is refused and trips it.
    EXPECT_FALSE(Budget::TryBeginDestruction(0.5f, false, false));
    EXPECT_TRUE(Budget::IsCoolingDown());
    w.manager->destroying = false;
    // The engine is free again, so the refusals now come from the cooldown alone, which ends
    // between 1.8 and 1.9 s.
    w.world.Run(1.8s);
    EXPECT_TRUE(Budget::IsCoolingDown());
    w.world.Run(0.1s);
    EXPECT_TRUE(Budget::TryBeginDestruction(0.5f, false, false));
}

TEST(VoxelDestructionBudget, ARepeatedHitOnOneTargetWaitsOnlyWhileQualityIsLowered) {
    BudgetWorld w;
    // Hits the same target twice, one frame of the given length apart, and returns true only if
    // both were admitted.
    const auto twoHits = [&](bool immediate, std::chrono::milliseconds apart) {
        const bool first = Budget::TryAdmitTargetHit(7, 0.3f, immediate);
        w.world.frameTime = apart;
        w.world.Step();
        return first && Budget::TryAdmitTargetHit(7, 0.3f, immediate);
    };
    EXPECT_TRUE(twoHits(false, 20ms));
    EXPECT_FALSE(Budget::Instance().DynamicQualityActive());
    // The radius is over the limit, so the request is refused and lowered quality switches on for
    // the rest of the test.
    EXPECT_FALSE(Budget::TryAdmitQueuedRequest(5.0f));
    EXPECT_TRUE(Budget::Instance().DynamicQualityActive());
    // Leaves enough time since the last hit for the next first hit to be admitted; otherwise a
    // false result could come from that one instead of the second.
    w.world.Run(0.1s);
    EXPECT_FALSE(twoHits(false, 20ms));
    w.world.Run(0.1s);
    // Immediate hits may repeat after 40 ms, but not after 20 ms as checked below.
    EXPECT_TRUE(twoHits(true, 40ms));
    w.world.Run(0.1s);
    EXPECT_FALSE(twoHits(true, 20ms));
    EXPECT_TRUE(Budget::TryAdmitTargetHit(0, 0.3f, false));
}

// Up to 200 active pieces the cap stays at its floor of 80; at 400 it rises to 144. Every case
// needs a fresh world, because the backlog is read at the first trim.
TEST(VoxelDestructionBudget, TrimmingSetsTheDebrisCapFromTheBacklog) {
    const struct {
        int active;
        int cap;
    } cases[] = {{60, 80}, {200, 80}, {400, 144}, {120, 80}};
    for (const auto& [active, cap] : cases) {
        SCOPED_TRACE(active);
        const BudgetWorld w(active);
        EXPECT_TRUE(w.manager->canMaxActiveDebrisAndIslands);
        EXPECT_EQ(w.manager->maxActiveDebrisAndIslands, cap);
    }
}

TEST(VoxelDestructionBudget, LowMemoryEmptiesTheQueueAndRefusesOrdinaryCutsForSixSeconds) {
    BudgetWorld w;
    w.QueueCarves(5);
    w.manager->destroying = true;  // holds the queue
    ASSERT_EQ(Dispatcher::QueueCount(), 5);
    Application::OnLowMemory->Raise();
    EXPECT_EQ(Dispatcher::QueueCount(), 0);
    // The engine is released first, so that the refusals below come from the low-memory signal and
    // not from a busy engine.
    w.manager->destroying = false;
    w.world.Run(5.9s);
    EXPECT_FALSE(Budget::TryBeginDestruction(0.5f, false, false));
    EXPECT_FALSE(Budget::TryAdmitQueuedRequest(0.5f));
    // 5.9 s + 0.2 s = 6.1 s, just past the six seconds.
    w.world.Run(0.2s);
    EXPECT_TRUE(Budget::TryBeginDestruction(0.5f, false, false));
}

TEST(VoxelDestructionBudget, EmergencyModeLowersTheEngineAndDispatcherLimits) {
    BudgetWorld w;
    Budget::InstallEngineLimits();
    // Calls the installed hook anew each time, so it reports the limit of the current mode: 8 at
    // first, 4 in emergency.
    const auto engineLimit = [] { return (*DestructionTrigger::dynamicTargetLimitPerCut)(); };
    EXPECT_EQ(engineLimit(), 8);
    // Simple colliders are used up to a count of 4 in normal mode and up to 24 in emergency, and
    // in normal mode not when the flag is false.
    EXPECT_FALSE(Budget::ShouldUseSimpleFragmentColliders(5, true));
    EXPECT_TRUE(Budget::ShouldUseSimpleFragmentColliders(4, true));
    EXPECT_FALSE(Budget::ShouldUseSimpleFragmentColliders(4, false));
    EXPECT_FALSE(Budget::TryAdmitQueuedRequest(5.0f));
    EXPECT_EQ(engineLimit(), 4);
    EXPECT_TRUE(Budget::ShouldUseSimpleFragmentColliders(24, true));
    EXPECT_TRUE((*KerfUpcalls::simpleFragmentColliders)(24, true));
    EXPECT_FALSE(Budget::ShouldUseSimpleFragmentColliders(25, true));
    EXPECT_EQ(*Dispatcher::MaxMillisecondsPerFrame, 1.5);
    EXPECT_EQ(*Dispatcher::MaxQueueAge, 0.5f);
    EXPECT_EQ(w.manager->maxActiveDebrisAndIslands, 80);
    EXPECT_EQ(w.manager->maxDebrisPerFrame, 12);
    // Switching the tuning off lifts the limits even though emergency mode was tripped: the engine
    // limit becomes the largest int and a radius of 50 passes.
    Budget::Tuning->Enabled = false;
    EXPECT_EQ(engineLimit(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(Budget::TryBeginDestruction(50.0f, false, false));
}

TEST(VoxelDestructionBudget, OneInstanceLivesOnItsOwnObjectThroughSceneLoads) {
    TestWorld world;
    world.LoadScene([] {});
    Budget& budget = Budget::Instance();
    EXPECT_EQ(budget.Owner().name, "[VoxelDestructionBudget]");
    SceneObject& copy = SceneObject::Create("Copy");
    copy.Add<Budget>();
    // The second component is dealt with during the step, and its whole object goes. The search
    // includes inactive objects, so a copy that was merely switched off would still be found.
    world.Step();
    EXPECT_FALSE(SceneObject::Find("Copy", Inactive::Include));
    world.LoadScene([] {});
    world.Step();
    // Comparing addresses shows that the same instance came through the load, not a new one made
    // in its place.
    EXPECT_EQ(Budget::Current(), &budget);
}

}  // namespace
}  // namespace rf
