/*
 * Abandons an asynchronous cut after ever more frames by loading another scene, then checks that a
 * cut in the new scene works. One world serves all rounds, so anything the engine keeps beyond a
 * scene would show up in the next.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/KerfCaller.h"
#include "RunFixture.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

/// A scene of one wall on a footing and a caller, cut asynchronously or not.
struct WallScene {
    // Build fills these pointers; they hold only until the next scene is loaded.
    BoxObj* wall = nullptr;
    KerfCaller* caller = nullptr;
    KerfManager* manager = nullptr;

    void Build(bool async) {
        manager = &AddKerfEngine({Vec3(0.0f, 5.0f, 0.0f), Vec3(40.0f), 13});
        manager->asyncDestruction = async;
        VoxelObjectDef footing;
        footing.size = {60, 2, 10};
        footing.position = {0, -0.1f, 0};
        footing.state = State::Anchored;
        BoxObj& base = AddVoxelObject(footing);
        VoxelObjectDef def;
        def.size = {40, 30, 4};
        def.colour = [](const Int3& c) { return c.y % 3 == 2 ? 50 : 48; };
        def.position = {0, 1.502f, 0};
        wall = &AddVoxelObject(def);
        wall->canWlAttach = true;
        wall->wlAttachedBox = {Ref<BoxObj>(wall), Ref<BoxObj>(&base)};
        caller = &SceneObject::Create("Caller").Add<KerfCaller>();
        caller->strength = 2.0f;
        caller->radius = 0.6f;
        // With radius 0.6 the sphere covers z -0.7 to 0.5, right through a wall that fills -0.2 to
        // 0.2.
        caller->Owner().SetPosition({0, 1.5f, -0.1f});
    }
};

TEST(DestructionUnload, LeavingTheSceneAtAnyWaitOfACutLeavesTheNextSceneClean) {
    // Without workers, jobs run where they are waited for, so a frame count stops the cut at a
    // repeatable point.
    Jobs::SetWorkerCount(0);
    TestWorld world;
    // Twenty rounds, leaving after 0, 3, 6 and up to 57 frames.
    for (int frames = 0; frames < 60; frames += 3) {
        SCOPED_TRACE(frames);
        WallScene first;
        world.LoadScene([&] { first.Build(true); });
        world.Step(2);
        first.caller->Explode();
        world.Step(frames);
        WallScene next;
        world.LoadScene([&] { next.Build(false); });
        world.Step(2);
        ASSERT_FALSE(next.manager->destroying);
        const int32_t id = next.wall->uniqueId;
        next.caller->Explode();
        world.Step(2);
        EXPECT_TRUE(next.wall->pooled || next.wall->uniqueId != id) << "the next scene cuts";
        EXPECT_GE(RunWorld::LiveBoxes().size(), 2u);
        EXPECT_TRUE(next.manager->freezeDataList.empty());
    }
    world.log.Take("[Kerf]");
}

}  // namespace
}  // namespace rf
