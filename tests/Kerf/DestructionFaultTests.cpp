/*
 * Checks the less common roads of destruction: falling groups, failed requirements, pooling,
 * stored hits, shared children and a caller that is destroyed halfway. Most tests build a footing
 * and a wall or a FallingGroup, step a few frames so that the scene is set up, cut, step again and
 * then read the state of the live objects. Where a value must be carried over or reset, the test
 * first sets it to something unusual, so that a default can't pass for the right answer. Pieces
 * are looked up afresh after a cut, since the objects held before it may have gone to the pool.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/KerfGroup.h"
#include "Kerf/runtime/KerfParent.h"
#include "RunFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

/// Two loose blocks that fall as one group, high above the ground.
struct FallingGroup {
    // Filled by the constructor and not owned; the engine's scene holds the objects. One
    // Disconnected member is enough to bring the whole group down, so b starts as Connected.
    KerfGroup* group = nullptr;
    BoxObj* a = nullptr;
    BoxObj* b = nullptr;

    // The default height leaves the pieces room to fall freely for the short time that a test
    // runs.
    explicit FallingGroup(RunWorld& run, float height = 30.0f) {
        SceneObject& root = SceneObject::Create("Group");
        group = &root.Add<KerfGroup>();
        a = &run.Add({10, 10, 10}, {-0.5f, height, 0}, State::Disconnected);
        b = &run.Add({10, 10, 10}, {0.5f, height, 0}, State::Connected);
        a->Owner().SetParent(&root), b->Owner().SetParent(&root);
        // The members are listed before the first step, as the group does its work during the
        // frames that follow.
        group->boxList = {Ref<BoxObj>(a), Ref<BoxObj>(b)};
    }
};

TEST(KerfGroup, AGroupWithALooseMemberFallsAsOneBodyFromTheMeanOfItsMembers) {
    RunWorld run;
    SceneObject& root = SceneObject::Create("Group");
    KerfGroup& group = root.Add<KerfGroup>();
    BoxObj& a = run.Add({10, 10, 10}, {0, 30, 0}, State::Disconnected);
    BoxObj& b = run.Add({10, 10, 10}, {2, 30, 0}, State::Connected);
    BoxObj& c = run.Add({10, 10, 10}, {4, 30, 0}, State::Anchored);
    c.useIndividualRb = true;
    Rigidbody& own = c.Owner().Add<Rigidbody>();
    // Starts kinematic, so that reading false later shows that the group released this body.
    own.SetKinematic(true);
    group.boxList = {Ref<BoxObj>(&a), Ref<BoxObj>(&b), Ref<BoxObj>(&c)};
    run.world.Step(3);

    KerfParent* const parent = a.parentHolder.Get();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(b.parentHolder.Get(), parent);
    EXPECT_NE(c.parentHolder.Get(), parent) << "a member with its own body keeps it";
    EXPECT_FALSE(own.IsKinematic());
    // The mean takes in only the members without a body of their own: a at 0 and b at 2 give 1.
    // With c at 4 it would be 2.
    EXPECT_NEAR(parent->Owner().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(parent->rb->Mass(), 2 * a.massFac, 1e-3f) << "the two falling members' volumes";
    // The expected list keeps the order of boxList, and the comparison is sensitive to order.
    const std::vector<int32_t> ids{a.inheritableId, b.inheritableId, c.inheritableId};
    for (const BoxObj* member : {&a, &b, &c}) {
        SCOPED_TRACE(member->inheritableId);
        EXPECT_EQ(member->connectionState, State::Disconnected);
        EXPECT_TRUE(member->isDynamic);
        EXPECT_EQ(member->fellInTurn, group.fallIdTo);
        EXPECT_EQ(member->cusGroupId, group.boxGroupIdTo);
        EXPECT_EQ(member->wlAttachedBoxInheritId, ids) << "each lists every member, itself too";
    }
}

TEST(DestructionFaults, WhatStaysUnderACutPiecesParentFallsOn) {
    RunWorld run;
    FallingGroup falling(run);
    run.world.Step(5);
    KerfParent* const parent = falling.b->parentHolder.Get();
    ASSERT_NE(parent, nullptr) << "the group hangs under one parent";
    ASSERT_EQ(parent, falling.a->parentHolder.Get());
    // Aims at the side of a that faces away from b, so that only a is cut.
    run.Cut(falling.a->centerPos + Vec3(-0.5f, 0, 0), 0.3f);
    run.world.Step(3);
    EXPECT_TRUE(run.manager->freezeDataList.empty()) << "every freeze was let go";
    EXPECT_EQ(falling.b->parentHolder.Get(), parent);
    EXPECT_FALSE(parent->rb->IsKinematic()) << "the piece that was not cut still falls";
    const float before = falling.b->Owner().Position().y;
    run.world.Run(0.3s);
    // From rest, 0.3 s at 9.81 gives a drop of about 0.44, so the 0.2 leaves a margin, while a
    // body that stayed frozen fails clearly.
    EXPECT_LT(falling.b->Owner().Position().y, before - 0.2f);
}

TEST(DestructionFaults, AGroupThatFallsGetsConvexColliders) {
    RunWorld run;
    FallingGroup falling(run);
    run.world.Step(5);
    for (BoxObj* box : {falling.a, falling.b}) {
        // Without this an object with no holders would pass, as the loop below would have nothing
        // to check.
        ASSERT_FALSE(box->boxColliderHolderList.empty());
        for (const Ref<BoxColliderHolder>& holder : box->boxColliderHolderList) {
            if (holder->isMeshCollider) {
                EXPECT_TRUE(holder->meshCollider->Convex());
            }
        }
    }
}

TEST(DestructionFaults, AnAnchorThatAFailingIslandTouchedStays) {
    RunWorld run;
    BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
    BoxObj& wall = run.AddWall({40, 30, 4}, footing, {0, 1.502f, 0});
    wall.canRequireBoxes = true;
    wall.useRequireAsAnchor = false;
    // With useRequireAsAnchor off and an id that no object has, the requirement can't be met, so
    // what is left of the wall has to fall though it stands on an anchored footing.
    wall.requiredBoxesInheritId = {999};  // an object that is not there
    run.world.Step(2);
    // Compared exactly below: the footing may not shift at all, not even by a rounding error.
    const Vec3 place = footing.Owner().Position();
    run.Cut({0, 1.5f, 0}, 0.4f);
    run.world.Run(1s);
    EXPECT_EQ(footing.connectionState, State::Anchored);
    EXPECT_EQ(footing.fellInTurn, 0);
    EXPECT_FALSE(footing.parentHolder);
    EXPECT_EQ(footing.Owner().Parent(), nullptr);
    EXPECT_EQ(footing.Owner().Position(), place);
    for (BoxObj* box : RunWorld::LiveBoxes()) {
        if (box != &footing) {
            EXPECT_EQ(box->connectionState, State::Disconnected) << "the wall fails its requirement";
        }
    }
}

TEST(DestructionFaults, APooledObjectForgetsItsLifeAndFragmentsKeepTheirSources) {
    RunWorld run;
    BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
    BoxObj& wall = run.AddWall({40, 30, 4}, footing, {0, 1.502f, 0});
    // Neither value is one that a fresh object would have, so a fragment that shows them must have
    // taken them from the wall.
    wall.massFac = 1234;
    wall.callerStrengthMul = 2.5f;
    run.world.Step(2);
    run.Cut({0, 1.5f, 0}, 0.4f);
    run.world.Step(2);
    for (BoxObj* box : RunWorld::LiveBoxes()) {
        if (box == &footing) continue;
        EXPECT_FLOAT_EQ(box->massFac, 1234);
        EXPECT_FLOAT_EQ(box->callerStrengthMul, 2.5f);
    }
    BoxObj& piece = *RunWorld::LiveBoxes().back();
    // Dirtied just before pooling, so that the checks see a real reset and not fields that were
    // untouched anyway.
    piece.lastVelocity = Vec3(3, 0, 0);
    piece.useIndividualRb = true;
    piece.ReturnToPool();
    EXPECT_TRUE(piece.pooled);
    EXPECT_EQ(piece.lastVelocity, Vec3(0.0f));
    EXPECT_FLOAT_EQ(piece.massFac, 1);
    EXPECT_FALSE(piece.useIndividualRb);
    EXPECT_FALSE(piece.magicaVoxelData);
    EXPECT_EQ(piece.uniqueId, -1);
}

TEST(DestructionFaults, AStoredHitFollowsItsObjectToTheFragments) {
    RunWorld run(true);
    BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
    BoxObj& busy = run.AddWall({20, 10, 4}, footing, {-4, 0.502f, 0});
    BoxObj& target = run.Add({20, 20, 4}, {4, 1.0f, 0}, State::Anchored);
    run.world.Step(2);
    int runs = 0;
    // Expected to reach 3: the cut of the busy wall and one replay for each of the two stored
    // hits.
    run.Caller().OnIslandsCreated.Subscribe([&](const KerfCaller::Islands&, const CallerDataPtr&) { ++runs; });
    run.Cut(busy.centerPos, 0.3f);
    ASSERT_TRUE(run.manager->destroying);
    run.Cut({4.5f, 1.0f, 0}, 0.3f);  // stored first, so it replays first
    run.Cut({3.3f, 1.6f, 0}, 0.3f);  // stored second: it must reach a fragment of the first replay
    ASSERT_EQ(target.queuedCallers.size(), 2u);
    // The object moves before the replays: its stored hits move with it.
    target.Owner().SetPosition({4, 3.0f, 0});
    // The target went up by 2, so the stored points (4.5, 1.0) and (3.3, 1.6) have to be replayed
    // at (4.5, 3.0) and (3.3, 3.6).
    ASSERT_TRUE(run.world.RunUntil([&] { return runs == 3 && !run.manager->destroying; }, 20s));
    EXPECT_EQ(runs, 3) << "the second stored hit was handed on and replayed";
    // Covers every live object, so a hit that was handed to a fragment and then left there is
    // noticed.
    for (BoxObj* box : RunWorld::LiveBoxes()) EXPECT_TRUE(box->queuedCallers.empty());
    run.world.log.Take("[Kerf]");
}

TEST(DestructionFaults, AChildThatTwoFragmentsHoldIsListedInEachAndOutlivesTheOneItLeft) {
    RunWorld run;
    BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
    BoxObj& wall = run.AddWall({40, 30, 4}, footing, {0, 1.502f, 0});
    SceneObject& sign = SceneObject::Create("Sign");
    sign.SetPosition({0, 2.0f, -0.25f});
    sign.SetParent(&wall.Owner());
    wall.canInheritChildTrans = true;
    wall.inheritChildDataList = {{Ref<SceneObject>(&sign), Vec3(0.0f), Vec3(0.0f), Vec3(1.5f, 0.5f, 0.2f)}};
    run.world.Step(2);
    run.Caller().boxMode = true;
    // Centred at (0, 1.6), the slit covers x from -0.2 to 0.2 and y from -0.1 to 3.3, which parts
    // the wall into a left and a right half.
    run.Caller().boxBounds = {0.4f, 3.4f, 1.0f};
    run.Cut({0, 1.6f, 0}, 0.0f);  // a slit from top to bottom: two fragments, and the sign spans it
    run.world.Step(2);
    // The run shares one caller, so box mode is put back for any later cut.
    run.Caller().boxMode = false;
    std::vector<BoxObj*> listing;
    for (BoxObj* box : RunWorld::LiveBoxes()) {
        for (const auto& child : box->inheritChildDataList) {
            if (child.childTrans.Get() == &sign) listing.push_back(box);
        }
    }
    ASSERT_EQ(listing.size(), 2u) << "the slit left a fragment on each side, and each lists the sign";
    const auto hangsUnder = [&](const BoxObj* box) { return sign.Parent() == &box->Owner(); };
    ASSERT_EQ(std::ranges::count_if(listing, hangsUnder), 1) << "it hangs under one of them";
    // Picks the fragment that lists the sign without being its parent. Pooling the parent would
    // prove nothing about a child that is merely listed.
    BoxObj* const other = hangsUnder(listing[0]) ? listing[1] : listing[0];
    // A Ref turns empty when its object is destroyed, so it can be tested where the plain sign
    // reference could not.
    const Ref<SceneObject> kept(&sign);
    other->ReturnToPool();
    // Destruction may be put off to the end of the frame, so one step passes before the look.
    run.world.Step();
    EXPECT_TRUE(kept) << "the fragment that it does not hang under leaves it be";
}

TEST(DestructionFaults, CancelledDebrisGoesBackToThePool) {
    RunWorld run;
    // Two pieces a frame keep the debris unfinished when the caller is destroyed.
    run.manager->maxDebrisPerFrame = 2;
    BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
    run.AddWall({40, 30, 4}, footing, {0, 1.502f, 0});
    run.world.Step(2);
    // A caller of its own and not the run's shared one, because the test destroys it.
    KerfCaller& caller = run.world.Spawn<KerfCaller>();
    int batches = 0;
    caller.OnFragmentBatchCreated.Subscribe([&](const KerfCaller::FragmentBatch&) { ++batches; });
    caller.Owner().SetPosition({0, 1.5f, -0.1f});
    caller.radius = 0.7f;
    caller.strength = 3.0f;
    caller.Explode();
    // Batches must have begun inside Explode; otherwise the destruction below would cancel
    // nothing.
    ASSERT_GE(batches, 1);
    caller.Owner().Destroy();
    run.world.Run(1s);
    // Inactive objects are included because a forgotten piece would be a hidden one, which a
    // search of active objects passes over.
    for (BoxObj* box : SceneObject::FindAll<BoxObj>(Inactive::Include)) {
        EXPECT_TRUE(box->pooled || box->Owner().IsActive()) << "a piece left built, hidden and out of the pool";
    }
}

}  // namespace
}  // namespace rf
