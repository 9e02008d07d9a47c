/*
 * Drives the static Spawn of the decal manager in a small test world and checks which slot, parent
 * and list entry the decal ends up with. DecalWorld builds the manager and the surfaces; the tests
 * shoot, let the world run past the manager's periodic check, then read the slots and the struck
 * box's inheritChildDataList. Slots are handed out in ring order, so a test finds a decal by
 * counting the spawns before it. A decal on a voxel wall is held in two places, the wall's
 * children and its list, and both have to be given up together.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxObj.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"
#include "world/BulletDecalManager.h"

namespace rf {
namespace {

/// A manager with a bare decal template, and the surfaces that a shot can strike.
struct DecalWorld {
    TestWorld world;
    BulletDecalManager* manager = nullptr;

    // The callback fills in the settings before the manager sizes its ring, which is why a cap of
    // 3 reads back as 8 slots straight after construction.
    explicit DecalWorld(float lifetime = 30.0f, int maxDecals = 64) {
        manager = &SceneObject::Create("Decals").AddWith<BulletDecalManager>([&](BulletDecalManager& m) {
            m._decalPrefab = Template::Make("Hole", [](SceneObject& root) { root.AddChild("Projector"); });
            m._lifetime = lifetime;
            m._maxDecals = maxDecals;
        });
    }

    /// The decal of a slot; null before its first use.
    SceneObject* Decal(size_t slot) const { return manager->Slots()[slot].go.Get(); }

    /// A static wall, or a voxel wall of that voxel size whose collider sits on a child, as a holder's would.
    static Collider& StaticWall() { return SceneObject::Create("Wall").Add<BoxCollider>(); }
    static BoxObj& VoxelWall(float voxelSize, const Vec3& position = {}) {
        SceneObject& wall = SceneObject::Create("Voxel wall");
        wall.SetPosition(position);
        BoxObj& box = wall.Add<BoxObj>();
        box.voxelSize = voxelSize;
        wall.AddChild("Holder").Add<BoxCollider>();
        return box;
    }
    // Needs a box made by VoxelWall, since it expects the Holder child and its collider to exist.
    static Collider& ColliderOf(BoxObj& box) { return *box.Owner().FindChild("Holder")->Get<BoxCollider>(); }

    // Counts instead of stopping at the first match, so a decal listed twice would show up as 2.
    static size_t EntriesFor(const BoxObj& box, const SceneObject* decal) {
        return size_t(std::ranges::count_if(box.inheritChildDataList,
                                            [&](const auto& entry) { return entry.childTrans.Get() == decal; }));
    }
};

TEST(BulletDecalManager, TheRingReplacesTheOldestDecal) {
    DecalWorld decals;
    ASSERT_EQ(decals.manager->Slots().size(), 64u);
    // Fills slots 0 to 63. Each decal's x equals its slot, so the next spawn at x = 100 can be
    // told from what slot 0 held before.
    for (int i = 0; i < 64; ++i) BulletDecalManager::Spawn(Vec3(float(i), 1, 0), axis::back, nullptr);
    SceneObject* const first = decals.Decal(0);
    BulletDecalManager::Spawn({100, 1, 0}, axis::back, nullptr);
    EXPECT_EQ(decals.Decal(0), first) << "the 65th takes slot 0 and its object";
    EXPECT_EQ(first->Position(), Vec3(100, 1, 0));
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(decals.manager->Container()->Children().size(), 64u);
    EXPECT_THAT(first->Forward(), IsNear(axis::back, 1e-5f)) << "its forward leaves the surface";
}

TEST(BulletDecalManager, ARingHoldsAtLeastEight) {
    DecalWorld small(30.0f, 3);
    EXPECT_EQ(small.manager->Slots().size(), 8u);
}

TEST(BulletDecalManager, ALifetimeEndsADecalAtTheNextCheckAndZeroKeepsIt) {
    struct Case {
        float lifetime;
        std::chrono::seconds wait;
        bool shown;
    };
    // A lifetime runs out at a periodic check, not on the second, so the hiding cases wait 2 s
    // beyond it: 32 for 30, 4 for 2. The 29 s case stops short of the limit, and 0 means no limit.
    for (const auto& [lifetime, wait, shown] :
         {Case{30.0f, 29s, true}, Case{30.0f, 32s, false}, Case{2.0f, 4s, false}, Case{0.0f, 120s, true}}) {
        SCOPED_TRACE(testing::Message() << lifetime << " s, after " << wait.count() << " s");
        DecalWorld decals(lifetime);
        BulletDecalManager::Spawn({0, 1, 0}, axis::back, nullptr);
        decals.world.Run(wait);
        EXPECT_EQ(decals.Decal(0)->IsActiveSelf(), shown);
    }
}

TEST(BulletDecalManager, WhatTheDecalHangsOnFollowsWhatWasStruck) {
    DecalWorld decals;
    BulletDecalManager::Spawn({0, 1, -0.5f}, axis::back, &DecalWorld::StaticWall());
    EXPECT_EQ(decals.Decal(0)->Parent(), decals.manager->Container()) << "static scenery";

    SceneObject& crate = SceneObject::Create("Crate");
    crate.Add<BoxCollider>();
    Rigidbody& body = crate.Add<Rigidbody>();
    decals.world.Step();
    // Built by hand instead of cast, so the struck point is exact: 0.5 above the crate's origin.
    RaycastHit hit{.point = {0, 0.5f, 0}, .normal = axis::up, .collider = *crate.Get<BoxCollider>(), .body = body};
    BulletDecalManager::Spawn(hit);
    EXPECT_EQ(decals.Decal(1)->Parent(), &crate);
    // Kinematic, so the simulation does not move the crate. Shifting it by 2 along x must carry
    // the decal from (0, 0.5, 0) to (2, 0.5, 0) through the parent link alone, with no step in
    // between.
    body.SetKinematic(true);
    crate.SetPosition({2, 0, 0});
    EXPECT_THAT(decals.Decal(1)->Position(), IsNear(Vec3(2, 0.5f, 0), 1e-5f)) << "it rides on the body";

    BoxObj& coarse = DecalWorld::VoxelWall(0.5f, {5, 0, 0});
    BoxObj& fine = DecalWorld::VoxelWall(0.1f, {9, 0, 0});
    BulletDecalManager::Spawn({5, 1, -0.5f}, axis::back, &DecalWorld::ColliderOf(coarse));
    BulletDecalManager::Spawn({9, 1, -0.5f}, axis::back, &DecalWorld::ColliderOf(fine));
    // Slots 0 and 1 are taken, so these two decals sit in 2 and 3. The entry's edge does not go
    // below 0.2: a voxel of 0.5 gives 0.5, a voxel of 0.1 gives 0.2.
    for (const auto& [box, slot, edge] : {std::tuple{&coarse, 2, 0.5f}, std::tuple{&fine, 3, 0.2f}}) {
        SCOPED_TRACE(box->voxelSize);
        EXPECT_EQ(decals.Decal(size_t(slot))->Parent(), &box->Owner());
        EXPECT_TRUE(box->canInheritChildTrans);
        ASSERT_EQ(box->inheritChildDataList.size(), 1u);
        const BoxObj::InheritChildData& entry = box->inheritChildDataList[0];
        EXPECT_EQ(entry.childTrans.Get(), decals.Decal(size_t(slot)));
        EXPECT_EQ(entry.boundScale, Vec3(edge)) << "the larger of the voxel and the setting";
        EXPECT_EQ(entry.boundPosOffset, Vec3(0.0f));
        EXPECT_TRUE(decals.manager->Slots()[size_t(slot)].registered);
    }

    BoxObj& parked = DecalWorld::VoxelWall(0.1f);
    parked.pooled = true;
    // The refused attachment still uses up a slot: this fifth spawn lands in slot 4.
    BulletDecalManager::Spawn({0, 1, -0.5f}, axis::back, &DecalWorld::ColliderOf(parked));
    EXPECT_EQ(decals.Decal(4)->Parent(), decals.manager->Container()) << "a pooled object takes no decal";
    EXPECT_TRUE(parked.inheritChildDataList.empty());
}

TEST(BulletDecalManager, ADecalStaysOnTheFragmentThatHoldsItsSpotUntilThatGoesBackToThePool) {
    DecalWorld decals;
    BoxObj& wall = DecalWorld::VoxelWall(0.1f);
    BulletDecalManager::Spawn({0.3f, 1, -0.5f}, axis::back, &DecalWorld::ColliderOf(wall));
    SceneObject& decal = *decals.Decal(0);

    // The cut: a fragment takes the decal and its entry, the wall goes back to the pool, then the wall tells.
    BoxObj& fragment = DecalWorld::VoxelWall(0.1f);
    // Keeps the decal where it was struck. Wall and fragment both stand at the origin here, so its
    // offset from the fragment is also (0.3, 1, -0.5).
    decal.SetParent(&fragment.Owner(), Keep::WorldPose);
    fragment.canInheritChildTrans = true;
    // The copy has to come before the clear; afterwards the fragment alone lists the decal.
    fragment.inheritChildDataList = wall.inheritChildDataList;
    wall.inheritChildDataList.clear();
    wall.pooled = true;
    wall.Owner().SetPosition({-10000, -10000, -10000});
    int told = 0;
    // The ASSERT leaves just this lambda, and a callback that never ran would fail nothing, so the
    // calls are counted and checked after the event.
    wall.OnFragmentsCreated.Subscribe([&](BoxObj*, const auto& created) {
        ++told;
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0]->CreatedKerfs.front().Get(), &fragment);
    });
    auto record = std::make_shared<KerfWorldPhysics::CreatedBoxData>();
    record->SourceBox = wall;
    record->CreatedKerfs = {fragment};
    wall.FireOnFragmentsCreated({record});
    EXPECT_EQ(told, 1);

    // The piece falls and turns; the hole goes with it, and outlasts the checks.
    fragment.Owner().SetPose({0, -1, 0}, Euler(0, 90, 0));
    decals.world.Run(2.5s);
    EXPECT_TRUE(decal.IsActive());
    // A turn of 90 degrees about y takes (x, y, z) to (z, y, -x), so the offset (0.3, 1, -0.5)
    // becomes (-0.5, 1, -0.3); the drop of 1 then gives (-0.5, 0, -0.3). The same turn takes back,
    // (0, 0, -1), to left.
    EXPECT_THAT(decal.Position(), IsNear(Vec3(-0.5f, 0, -0.3f), 1e-4f));
    EXPECT_THAT(decal.Forward(), IsNear(axis::left, 1e-4f));

    // The flag alone, with no event, must be noticed by a check; 1.1 s is long enough to include
    // one.
    fragment.pooled = true;
    decals.world.Run(1.1s);
    EXPECT_FALSE(decal.IsActiveSelf());
    EXPECT_EQ(decal.Parent(), decals.manager->Container());
    EXPECT_EQ(DecalWorld::EntriesFor(fragment, &decal), 0u) << "the fragment no longer lists it";
}

TEST(BulletDecalManager, AHiddenOrReusedDecalLeavesItsObjectsListAndACarvedOneIsMadeAgain) {
    DecalWorld decals(30.0f, 8);
    BoxObj& wall = DecalWorld::VoxelWall(0.1f);
    BulletDecalManager::Spawn({0, 1, -0.5f}, axis::back, &DecalWorld::ColliderOf(wall));
    SceneObject& hidden = *decals.Decal(0);
    wall.Owner().SetActive(false);
    decals.world.Run(1.1s);
    // IsActive would be false under an inactive parent even if the manager had done nothing, so
    // the decal's own flag is read.
    EXPECT_FALSE(hidden.IsActiveSelf()) << "a deactivated object's decal goes at the next check";
    EXPECT_EQ(hidden.Parent(), decals.manager->Container());
    EXPECT_EQ(DecalWorld::EntriesFor(wall, &hidden), 0u);

    wall.Owner().SetActive(true);
    // Slot 0 was used above, so these go to slots 1 to 7 and then 0. The whole ring now hangs on
    // the wall, and the next spawn takes slot 1.
    for (int i = 0; i < 8; ++i) BulletDecalManager::Spawn({0, 1, -0.5f}, axis::back, &DecalWorld::ColliderOf(wall));
    EXPECT_EQ(wall.inheritChildDataList.size(), 8u);
    BulletDecalManager::Spawn({0, 2, -0.5f}, axis::back, nullptr);
    EXPECT_EQ(wall.inheritChildDataList.size(), 7u) << "the reused slot's entry is gone";
    EXPECT_EQ(DecalWorld::EntriesFor(wall, decals.Decal(1)), 0u);
    EXPECT_EQ(DecalWorld::EntriesFor(wall, decals.Decal(2)), 1u);

    // The destruction engine may destroy a decal whose spot it carved away.
    SceneObject* const carved = decals.Decal(2);
    // The object is gone after the next step and its slot reads null. The run that follows lets a
    // check pass over the empty slot.
    carved->Destroy();
    decals.world.Step();
    EXPECT_EQ(decals.Decal(2), nullptr);
    decals.world.Run(1.1s);
    // The last spawn took slot 1, so the first of these takes slot 2 and must make a new object
    // there; the second moves on to slot 3.
    for (int i = 0; i < 2; ++i) BulletDecalManager::Spawn({0, 3, -0.5f}, axis::back, nullptr);
    ASSERT_NE(decals.Decal(2), nullptr);
    EXPECT_TRUE(decals.Decal(2)->IsActive());
    EXPECT_EQ(decals.Decal(2)->Position(), Vec3(0, 3, -0.5f));
}

TEST(BulletDecalManager, WithoutAManagerOrATemplateASpawnDoesNothing) {
    {
        // Scoped so that this world is gone before DecalWorld builds its own.
        TestWorld empty;
        BulletDecalManager::Spawn({}, axis::up, nullptr);
        EXPECT_EQ(BulletDecalManager::Instance(), nullptr);
    }
    DecalWorld decals;
    // Cleared once the manager is up, so its container exists and can be shown to stay empty.
    decals.manager->_decalPrefab = nullptr;
    BulletDecalManager::Spawn({}, axis::up, nullptr);
    EXPECT_EQ(decals.Decal(0), nullptr);
    EXPECT_TRUE(decals.manager->Container()->Children().empty());
}

}  // namespace
}  // namespace rf
