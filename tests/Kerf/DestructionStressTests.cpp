/*
 * Makes long runs of random cuts, first synchronous and then asynchronous, and checks that the
 * engine's records still agree with each other. Debris and fallen islands go back to the pool
 * while cutting continues, so objects are constantly reused. The checks compare the pool lists,
 * the spatial grid, the collider holders and the frozen parents, which all refer to the same
 * objects and must change together.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/KerfObjectPool.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfParent.h"
#include "Kerf/runtime/KerfSpatialGrid.h"
#include "RunFixture.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// Under a sanitizer a few cuts on real workers, to find races; else many, with jobs run where they are waited for,
// so that an asynchronous cut takes a few frames and not as many as the workers take to wake.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int cutCount = 30;
constexpr int workers = -1;
#else
constexpr int cutCount = 2000;
constexpr int workers = 0;
#endif

/// What must hold of the engine's bookkeeping whatever was cut.
void ExpectConsistent(const KerfManager& manager, const std::string& when) {
    SCOPED_TRACE(when);
    std::set<int32_t> ids;
    for (BoxObj* box : RunWorld::LiveBoxes()) EXPECT_TRUE(ids.insert(box->uniqueId).second) << "id " << box->uniqueId;

    const KerfObjectPool& pool = *KerfObjectPool::KerfPoolInstance();
    for (const auto& setting : pool.objectPoolList) {
        std::set<const SceneObject*> parked;
        // Empty entries are accepted, but a repeated one is not: an object parked twice could be
        // handed out to two users at once.
        for (const Ref<SceneObject>& object : setting->pooledCompList) {
            EXPECT_TRUE(!object || parked.insert(object.Get()).second)
                << KerfObjectPool::KindName(setting->kerfPrefabType) << " parked twice";
            const BoxObj* box = object ? object->Get<BoxObj>() : nullptr;
            if (box) {
                EXPECT_TRUE(box->pooled);
            }
        }
    }
    for (const WorldCellPtr& cell : KerfSpatialGrid::KerfSpatialGridInstance()->gridData) {
        for (const Ref<BoxObj>& entry : cell->boxObjList) {
            // This has to stop the function, as the next line reads through the entry.
            ASSERT_TRUE(entry) << "a destroyed object in a grid cell";
            EXPECT_FALSE(entry->pooled) << "a pooled object in a grid cell";
        }
    }
    // Inactive holders are included so that parked ones are checked too.
    for (const BoxColliderHolder* holder : SceneObject::FindAll<BoxColliderHolder>(Inactive::Include)) {
        const BoxObj* owner = holder->boxObj.Get();
        if (holder->pooled) {
            EXPECT_EQ(owner, nullptr) << "a parked holder keeps an owner";
            continue;
        }
        ASSERT_NE(owner, nullptr) << "a holder in use without an owner";
        EXPECT_FALSE(owner->pooled);
        // The link must hold both ways: the holder names its owner, and the owner lists the
        // holder.
        const bool listed = std::ranges::any_of(owner->boxColliderHolderList,
                                                [&](const Ref<BoxColliderHolder>& h) { return h.Get() == holder; });
        EXPECT_TRUE(listed) << "a holder that its owner does not list";
    }
    EXPECT_TRUE(manager.freezeDataList.empty()) << "a parent left frozen";
}

void CutAtRandom(bool async) {
    RunWorld run(async, workers);
    // A low cap and short delays make pieces return during the run, so that later cuts work with
    // reused objects.
    run.manager->canMaxActiveDebrisAndIslands = true;
    run.manager->maxActiveDebrisAndIslands = 150;
    run.manager->canReturnDebris = true;
    run.manager->returnDebrisDelay = 0.5f;
    run.manager->returnDebrisDura = 0.5f;
    run.manager->canReturnFallenIslands = true;
    run.manager->returnFallenIslandDelay = 1.0f;
    run.manager->returnFallenIslandDura = 1.0f;
    std::vector<BoxObj*> footings;
    for (int i = 0; i < 3; ++i) footings.push_back(&run.AddFooting({44, 2, 8}, {(i - 1) * 5.0f, 0.0f, 0.0f}));
    const auto addWalls = [&] {
        for (int i = 0; i < 3; ++i) run.AddWall({40, 30, 4}, *footings[i], {(i - 1) * 5.0f, 1.502f, 0.0f});
    };
    addWalls();
    run.world.Step(2);
    int struck = 0, debris = 0;
    // Counted per run, so that stored hits that replay later count too.
    run.Caller().OnIslandsCreated.Subscribe([&](const KerfCaller::Islands&, const CallerDataPtr&) { ++struck; });
    run.Caller().OnAllFragmentsComplete.Subscribe([&](const KerfCaller::FragmentBatch& batch) {
        debris += static_cast<int>(batch.OneDebris.size());
        for (const auto& record : batch.Fragments) debris += static_cast<int>(record->CreatedKerfs.size());
    });
    // The fixed seed lets a failure be repeated. The two modes still drift apart, because only the
    // asynchronous one draws a number to decide whether to wait.
    Random random(7);
    for (int cut = 0; cut < cutCount; ++cut) {
        // Somewhere inside a piece that is still about, the walls built again once too little is left.
        std::vector<BoxObj*> live = RunWorld::LiveBoxes();
        // The list is read again after the rebuild, so that the new walls can be chosen as
        // targets.
        if (live.size() < 8) addWalls(), run.world.Step(2), live = RunWorld::LiveBoxes();
        const BoxObj& target = *live[random.Next() % live.size()];
        const Vec3 offset(random.Range(-0.5f, 0.5f) * target.sizeX, random.Range(-0.5f, 0.5f) * target.sizeY,
                          random.Range(-0.5f, 0.5f) * target.sizeZ);
        // The offset is measured along the target's own axes, so it is turned with the object
        // before it is added to the centre. Without that, the point could miss a tilted piece.
        run.Cut(target.centerPos + target.Owner().Rotation() * offset, random.Range(0.18f, 0.7f),
                random.Range(0.0f, 3.0f));
        run.world.Step(1 + static_cast<int>(random.Next() % 2));
        // An asynchronous cut takes some frames; what arrives meanwhile is stored, and replays after it.
        if (async && random.Next() % 4 == 0) run.world.RunUntil([&] { return !run.manager->destroying; }, 5s);
        // With 2000 cuts this checks after cuts 249, 499 and so on up to 1999. With 30 cuts it
        // never runs, and the check at the end stands alone.
        if (cut % 250 == 249) {
            run.world.Run(0.5s);
            ExpectConsistent(*run.manager, "after cut " + std::to_string(cut));
        }
    }
    // Longer than the 2 seconds a fallen island needs to return, 1.0 of delay and 1.0 of duration.
    run.world.Run(3s);
    ExpectConsistent(*run.manager, "at the end");
    // For 2000 cuts this asks for more than 1000 strikes when synchronous and more than 200 when
    // asynchronous.
    EXPECT_GT(struck, async ? cutCount / 10 : cutCount / 2) << "cuts strike something";
    EXPECT_GT(debris, struck) << "and throw debris";
    run.world.log.Take("[Kerf]");
}

TEST(DestructionStress, ManyRandomCutsKeepTheBookkeepingSound) {
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        CutAtRandom(async);
    }
}

}  // namespace
}  // namespace rf
