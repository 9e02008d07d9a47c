/*
 * Follows objects through the pool: stocked at start-up, handed out by kind or by setting, parked
 * again on return, and made anew when the stock runs out. The tests build a pool from a list of
 * settings and keep a pointer to a setting where they need to watch its stock and refill rate. The
 * rest covers a table with a repeated kind, a second pool in the scene, and the timed refill.
 */
#include <gmock/gmock.h>

#include "KerfWorld.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using Kind = KerfObjectPool::KerfPrefabEnum;

KerfObjectPool::SettingPtr Setting(Kind kind, int size, std::string name = "Piece") {
    auto setting = std::make_shared<KerfObjectPool::KerfOPSetting>();
    setting->kerfPrefabType = kind;
    setting->poolSize = size;
    // The template's root carries a BoxObj, which sets these instances apart from the bare objects
    // that a test creates itself.
    setting->obj = Template::Make(std::move(name), [](SceneObject& root) { root.Add<BoxObj>(); });
    return setting;
}

KerfObjectPool& PoolWith(std::vector<KerfObjectPool::SettingPtr> settings) {
    // The list is assigned inside the callback, because the tests expect the stock and the
    // duplicate warning as soon as this returns.
    return SceneObject::Create("Pool").AddWith<KerfObjectPool>(
        [&](KerfObjectPool& pool) { pool.objectPoolList = std::move(settings); });
}

TEST(KerfObjectPool, ParksNumberedInstancesAndMakesMoreWhenEmpty) {
    TestWorld world;
    const auto setting = Setting(Kind::KerfObj, 3);
    KerfObjectPool& pool = PoolWith({setting});
    EXPECT_EQ(pool.Owner().Position(), KerfObjectPool::farAwayPos);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        SceneObject* const taken = pool.GetPooledObj(Kind::KerfObj);
        ASSERT_NE(taken, nullptr);
        EXPECT_FALSE(taken->IsActiveSelf());
        EXPECT_TRUE(taken->IsChildOf(pool.Owner()));
        names.push_back(taken->name);
    }
    // Instances leave the stock in the order of their numbers, counted from 0.
    EXPECT_THAT(names, testing::ElementsAre("Piece | 0", "Piece | 1", "Piece | 2"));

    SceneObject* const extra = pool.GetPooledObj(setting);
    // The number is no unique id: the first piece taken, still in use, has the same name.
    EXPECT_EQ(extra->name, "Piece | 0");
    EXPECT_TRUE(setting->pooledCompList.empty()) << "an instance made on demand is handed out, not parked";
    pool.ReturnObjToPool(*extra, Kind::KerfObj);
    EXPECT_EQ(setting->pooledCompList.size(), 1u) << "and joins the stock when it comes back";
}

TEST(KerfObjectPool, ReturningParksUnderThePoolAndKeepsAlwaysActiveKindsActive) {
    TestWorld world;
    const auto holders = Setting(Kind::OneKerfBoxCollider, 0, "Holder");
    holders->alwaysActive = true;
    KerfObjectPool& pool = PoolWith({Setting(Kind::KerfObj, 0), holders});
    SceneObject& loose = SceneObject::Create("Loose");
    SceneObject& holder = SceneObject::Create("Holder");
    pool.ReturnObjToPool(loose, Kind::KerfObj);
    pool.ReturnObjToPool(holder, Kind::OneKerfBoxCollider);
    EXPECT_FALSE(loose.IsActiveSelf());
    // IsActive also depends on the parents, so this holds only while the pool object itself is
    // active.
    EXPECT_TRUE(holder.IsActive());
    EXPECT_EQ(holder.Parent(), &pool.Owner());
    EXPECT_EQ(pool.GetPooled<BoxObj>(Kind::KerfObj), nullptr) << "a returned object without the component";
}

TEST(KerfObjectPool, WarnsOfAMissingKindAndRefusesDuplicateKinds) {
    TestWorld world;
    KerfObjectPool& pool = PoolWith({Setting(Kind::KerfObj, 1), Setting(Kind::KerfObj, 1)});
    EXPECT_EQ(world.log.Take("[Kerf] The object pool lists KerfObj twice."), 1);
    EXPECT_EQ(pool.GetPooledObj(Kind::MeshCollider), nullptr);
    EXPECT_EQ(world.log.Take("[Kerf] Prefab of type MeshCollider not found in pool."), 1);
    EXPECT_EQ(pool.GetPooledObj(Kind::KerfObj), nullptr) << "an ambiguous table pools nothing";
    // Takes out the warning that the request for KerfObj has just logged.
    world.log.Take("not found in pool");
}

TEST(KerfObjectPool, ASecondPoolRemovesItself) {
    TestWorld world;
    KerfObjectPool& first = PoolWith({});
    PoolWith({});
    world.Step();
    EXPECT_EQ(KerfObjectPool::KerfPoolInstance(), &first);
    EXPECT_EQ(SceneObject::FindAll<KerfObjectPool>().size(), 1u);
}

TEST(KerfObjectPool, RefillsTheStockFasterTheMoreIsMissing) {
    TestWorld world;
    // The shortest refill wait is 2/40 = 0.05 s, which is five frames of this length.
    world.frameTime = 0.01s;
    const auto setting = Setting(Kind::KerfObj, 40);
    setting->maintainPool = true;
    PoolWith({setting});
    for (int i = 0; i < 40; ++i) ASSERT_NE(KerfObjectPool::KerfPoolInstance()->GetPooledObj(setting), nullptr);
    world.Step();
    EXPECT_EQ(setting->pooledOBJCount, 0);
    // The rate is the number missing divided by two seconds: 40 missing give 20 a second.
    EXPECT_FLOAT_EQ(setting->objSpawnPerSecond, 40 / 2.0f);
    // The refill was resting for half a second with a full stock; then it waits 2/40, 2/39, ... seconds.
    world.Run(0.5s);
    const size_t resumed = setting->pooledCompList.size();
    world.Run(0.5s);
    // At 20 a second half a second would bring ten; the rate drops as the stock grows, so slightly
    // fewer are likely, and the bounds leave room for waits that end on whole frames.
    EXPECT_GE(setting->pooledCompList.size() - resumed, 8u);
    EXPECT_LE(setting->pooledCompList.size() - resumed, 12u);
    // The waits add up to 2 × (1/40 + 1/39 + ... + 1), about 8.6 s, of which the last piece alone
    // takes 2 s.
    world.Run(10s);
    EXPECT_EQ(setting->pooledCompList.size(), 40u);
    EXPECT_FLOAT_EQ(setting->objSpawnPerSecond, 0.0f);
}

}  // namespace
}  // namespace rf
