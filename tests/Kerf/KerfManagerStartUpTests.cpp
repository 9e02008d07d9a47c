/*
 * Checks how the manager starts, which state it shares and how it ends. At start it looks for a
 * pool, sorts the pool's settings into static entries and sets up counters and voxel sizes that
 * other code reads through the class. Objects therefore have to be created in order, the pool
 * before the manager. The remaining tests cover duplicates, shutdown, the force and mass formulas
 * and the KerfUtils switches.
 */
#include <gmock/gmock.h>

#include "Kerf/runtime/KerfUtils.h"
#include "KerfWorld.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using Kind = KerfObjectPool::KerfPrefabEnum;

// The template builds an empty object, which is enough for tests that look only at the kind of a
// setting.
KerfObjectPool::SettingPtr Holder(Kind kind) {
    auto setting = std::make_shared<KerfObjectPool::KerfOPSetting>();
    setting->kerfPrefabType = kind;
    setting->obj = Template::Make("Holder", [](SceneObject&) {});
    return setting;
}

// The voxel object kind stands between the collider holders on purpose: it goes to its own
// setting, and the other three keep the pool's order 10, 50, 1 instead of being sorted by size.
TEST(KerfManager, FindsThePoolAndListsItsHolderKindsInThePoolsOrder) {
    TestWorld world;
    SceneObject::Create("Pool").AddWith<KerfObjectPool>([](KerfObjectPool& pool) {
        pool.objectPoolList = {Holder(Kind::TenKerfBoxCollider), Holder(Kind::KerfObj),
                               Holder(Kind::FiftyKerfBoxCollider), Holder(Kind::OneKerfBoxCollider)};
    });
    SceneObject& root = SceneObject::Create("Manager");
    // A position away from the origin, so that the later check proves the manager moves its object
    // back to zero.
    root.SetPosition({3, 4, 5});
    KerfManager& manager = root.AddWith<KerfManager>([](KerfManager& m) { m.defSetVoxelSize = 0.1f; });
    world.log.Take("not found in pool");
    EXPECT_EQ(root.Position(), Vec3(0.0f));
    EXPECT_EQ(manager.pool.Get(), KerfObjectPool::KerfPoolInstance());
    ASSERT_NE(*KerfManager::KerfOPSetting, nullptr);
    // The pool offers no setting of this kind, so the entry stays null and users of it have to
    // expect that.
    EXPECT_EQ(*KerfManager::OneDebrisBoxOPSetting, nullptr);
    std::vector<std::pair<Kind, int>> active;
    for (const auto& entry : *KerfManager::activeBoxColliderHolderMap)
        active.emplace_back(entry.kind, entry.colliderCount);
    EXPECT_THAT(active,
                testing::ElementsAre(std::pair(Kind::TenKerfBoxCollider, 10), std::pair(Kind::FiftyKerfBoxCollider, 50),
                                     std::pair(Kind::OneKerfBoxCollider, 1)));
    EXPECT_NE(root.FindChild("BlankGameObj"), nullptr);
    EXPECT_FLOAT_EQ(*KerfManager::defHalfVoxelSize, 0.05f);
    EXPECT_EQ(*KerfManager::defVoxelSize3D, Vec3(0.1f));
}

TEST(KerfManager, WithoutAPoolLogsTheErrorAndStillStarts) {
    TestWorld world;
    KerfManager& manager = world.Spawn<KerfManager>();
    EXPECT_EQ(world.log.Take("[Kerf] No KerfObjectPoolers found. At least one is required."), 1);
    EXPECT_EQ(manager.renderPipelineType, 1);
    EXPECT_NE(manager.Owner().FindChild("BlankGameObj"), nullptr);
    // Without a pool a request for a voxel object yields null, so the caller has to check the
    // result.
    EXPECT_EQ(manager.GetBoxObj(), nullptr);
}

TEST(KerfManager, ASecondManagerRemovesItselfAndTheFirstStays) {
    KerfWorld kerf;
    int dropped = 0;
    KerfManager::onInstanceDestroyed->Subscribe([&] { ++dropped; });
    // Held by Ref because the duplicate is gone after the next step; the reference then tests
    // false, where a plain pointer would dangle.
    const Ref<KerfManager> second(kerf.world.Spawn<KerfManager>());
    kerf.world.log.Take("[Kerf]");
    kerf.world.Step();
    EXPECT_EQ(KerfManager::KerfManagerInstance(), kerf.manager);
    EXPECT_FALSE(second);
    EXPECT_EQ(dropped, 0) << "a removed duplicate leaves the queued cuts alone";
    // Only the end of the registered instance raises the event and clears the instance pointer.
    kerf.manager->Owner().DestroyNow();
    EXPECT_EQ(KerfManager::KerfManagerInstance(), nullptr);
    EXPECT_EQ(dropped, 1);
}

TEST(KerfManager, CountersStartWhereTheEngineExpects) {
    KerfWorld kerf;
    EXPECT_EQ(kerf.manager->boxAllUniqueID, 1);
    EXPECT_EQ(kerf.manager->oneDebrisUniqueID, 1);
    EXPECT_EQ(kerf.manager->boxGroupId + 1, 1);
    EXPECT_EQ(kerf.manager->kerfCurrentFallTurn + 1, 1);
    const CallerDataPtr request = KerfWorld::Sphere({}, 1);
    // Each clone takes the next id. The first one gets 0, so building the request itself must not
    // have used up an id. Queue entries below count separately, again from 0.
    EXPECT_EQ(request->Clone()->id, 0);
    EXPECT_EQ(request->Clone()->id, 1);
    EXPECT_EQ(BoxObj::QueuedDestroyData::Make(request, {}, {})->queueId, 0);
    EXPECT_EQ(BoxObj::QueuedDestroyData::Make(request, {}, {})->queueId, 1);
}

TEST(KerfManager, TakesVoxelObjectsFromThePoolNeitherPooledNorFading) {
    TestWorld world;
    auto setting = Holder(Kind::KerfObj);
    setting->poolSize = 1;
    setting->obj = Template::Make("Kerf", [](SceneObject& root) {
        BoxObj& box = root.Add<BoxObj>();
        // Both flags start as true in the template, so finding them false shows that GetBoxObj
        // resets them.
        box.pooled = box.poolFadeScheduled = true;
    });
    SceneObject::Create("Pool").AddWith<KerfObjectPool>([&](KerfObjectPool& pool) { pool.objectPoolList = {setting}; });
    KerfManager& manager = world.Spawn<KerfManager>();
    world.log.Take("[Kerf]");
    BoxObj* const box = manager.GetBoxObj();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->pooled);
    EXPECT_FALSE(box->poolFadeScheduled);
}

// Once the manager has been disabled, CheckExit keeps answering true, and enabling it again does
// not take that back.
TEST(KerfManager, IsExitingOnceDisabledAndStaysSo) {
    KerfWorld kerf;
    EXPECT_FALSE(kerf.manager->CheckExit());
    kerf.manager->SetEnabled(false);
    EXPECT_TRUE(kerf.manager->CheckExit());
    kerf.manager->SetEnabled(true);
    EXPECT_TRUE(kerf.manager->CheckExit());
}

TEST(KerfManager, CopiesTheClockEveryFrame) {
    KerfWorld kerf;
    kerf.world.Step(3);
    EXPECT_FLOAT_EQ(*KerfManager::time, Time::Now());
    EXPECT_FLOAT_EQ(*KerfManager::deltaTime, Time::Delta());
    EXPECT_GT(*KerfManager::time, 0.0f);
}

TEST(KerfManager, ForceAndDebrisMassFormulas) {
    TestWorld world;
    // Equal ends of the range remove the random part. The direction's length of 2 does not count,
    // and 3.75 is 1.5 times a factor of 2.5 that comes from the last argument, 4.
    EXPECT_EQ(KerfManager::CalcForce({2, 0, 0}, {1, 1}, 1.5f, 4), Vec3(3.75f, 0, 0));
    EXPECT_EQ(KerfManager::CalcForce({0, 0, 0}, {1, 1}, 1.5f, 4), Vec3(0.0f));
    // A zero or almost zero direction cannot be normalised, so the force has to be exactly zero.
    EXPECT_EQ(KerfManager::CalcForce({0, 0, 1e-6f}, {1, 1}, 1.5f, 4), Vec3(0.0f));
    const Vec3 ranged = KerfManager::CalcForce({0, 3, 0}, {0.5f, 2}, 1, 1);
    // With a last argument of 1 the factor is 1.25, and the draw from 0.5 to 2 puts the force
    // between 0.625 and 2.5.
    EXPECT_GE(ranged.y, 1.25f * 0.5f);
    EXPECT_LE(ranged.y, 1.25f * 2);
    // Four by two by one voxels of 0.1 m: eight voxels, times one edge, times the density.
    EXPECT_NEAR(KerfManager::CalcOneDebrisMass(0.4f, 0.2f, 0.1f, 0.1f, 500), 8 * 0.1f * 500, 1e-3f);
}

TEST(KerfUtils, AsyncSwitchesToCoreAndShadowsOnlySetTheFlag) {
    KerfWorld kerf;
    KerfUtils utils(kerf.manager);
    utils.SetAsyncDestruction(true);
    EXPECT_TRUE(kerf.manager->asyncDestruction);
    EXPECT_EQ(kerf.manager->asyncDestructionMode, KerfManager::AsyncDestructionMode::Core);
    utils.SetAsyncDestruction(false);
    EXPECT_FALSE(kerf.manager->asyncDestruction);
    // Switching off clears only the flag; the mode stays at Core from the call before.
    EXPECT_EQ(kerf.manager->asyncDestructionMode, KerfManager::AsyncDestructionMode::Core);
    utils.SetDebrisShadows(true);
    EXPECT_TRUE(kerf.manager->debrisCastShadows);

    // A working manager exists in this world, yet the helper must report the error and not fall
    // back on that instance.
    KerfUtils without(nullptr);
    without.SetAsyncDestruction(true);
    EXPECT_EQ(kerf.world.log.Take("[KerfUtils] KerfManager не назначен в SceneReferences."), 1);
}

}  // namespace
}  // namespace rf
