/*
 * Covers the life of the containers that hold falling pieces: acquired from the registry, filled,
 * emptied, parked on the free list and reused, or destroyed. A cap bounds the active containers by
 * evicting old ones, but a piece with its own body protects its container. The freeze tests go
 * through the manager, which keeps one record per frozen container with the caller's name and the
 * former motion. A recycled container must lose that record, since the same object serves the next
 * user.
 */
#include <gmock/gmock.h>

#include "CutFixture.h"
#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// A voxel object hung under a container, as a falling piece is.
BoxObj& Hang(CutWorld& world, KerfParent& parent, bool ownBody = false) {
    // Empty marks its cells as unfilled, so one cell is given a value to make a real voxel.
    auto grid = VoxelMesher::VoxelInput::Empty(1, 1, 1);
    grid.At(0, 0, 0) = 1;
    BoxObj& box = world.Add(grid, 0.1f);
    box.useIndividualRb = ownBody;
    // Two links tie the piece to its container: the scene hierarchy and the piece's own pointer.
    // Both are set here.
    box.Owner().SetParent(&parent.Owner());
    box.parentHolder = &parent;
    return box;
}

TEST(KerfParentRegistry, BeyondTheCapTheOldestTrimmableContainerIsEmptiedAndReused) {
    CutWorld world;
    KerfParentRegistry& registry = KerfParentRegistry::Instance();
    std::vector<KerfParent*> parents;
    std::vector<BoxObj*> pieces;
    for (int i = 0; i < KerfParentRegistry::MaxParents; ++i) {
        parents.push_back(&registry.Acquire());
        pieces.push_back(&Hang(world, *parents.back(), i == 0));
    }
    // The first is protected by its piece's own body, so the second is the oldest that may go.
    KerfParent& reused = registry.Acquire();
    EXPECT_EQ(&reused, parents[1]);
    // Eviction pools the pieces of the container before it is handed out again.
    EXPECT_TRUE(pieces[1]->pooled);
    EXPECT_FALSE(pieces[0]->pooled);
    // A reused container does not keep its earlier id: after MaxParents acquisitions the next id
    // is MaxParents + 1.
    EXPECT_EQ(reused.birthId, KerfParentRegistry::MaxParents + 1);
    // Body and flag are back in their initial state. If hadChildren stayed true, the container
    // would look emptied before its new user had filled it.
    EXPECT_TRUE(reused.rb->IsKinematic());
    EXPECT_FALSE(reused.hadChildren);
    EXPECT_EQ(std::ssize(registry.Active()), KerfParentRegistry::MaxParents);
}

TEST(KerfParentRegistry, WhenEveryContainerIsProtectedOneMoreIsMade) {
    CutWorld world;
    KerfParentRegistry& registry = KerfParentRegistry::Instance();
    // With a protected piece in each container there is nothing to evict, so the cap gives way and
    // the active list grows past it.
    for (int i = 0; i < KerfParentRegistry::MaxParents; ++i) Hang(world, registry.Acquire(), true);
    KerfParent& extra = registry.Acquire();
    EXPECT_EQ(extra.Owner().name, "Rb Parent");
    EXPECT_EQ(std::ssize(registry.Active()), KerfParentRegistry::MaxParents + 1);
}

TEST(KerfParentRegistry, AnEmptiedContainerIsParkedAndReusedButANeverFilledOneStays) {
    CutWorld world;
    KerfParentRegistry& registry = KerfParentRegistry::Instance();
    KerfParent& never = registry.Acquire();
    KerfParent& used = registry.Acquire();
    BoxObj& piece = Hang(world, used);
    // The step lets the container notice its piece; hadChildren is what later tells "emptied" from
    // "not yet filled".
    world.world.Step();
    EXPECT_TRUE(used.hadChildren);

    piece.Owner().SetParent(nullptr);
    world.world.Step();
    EXPECT_TRUE(used.parked);
    EXPECT_FALSE(used.Owner().IsActiveSelf());
    // Acquired but never filled, it must stay active, because its user may still be about to hang
    // pieces in it.
    EXPECT_FALSE(never.parked);
    EXPECT_THAT(registry.Free(), testing::ElementsAre(Ref<KerfParent>(&used)));
    // The free list is used before a new container is made, and the parked object is switched on
    // again.
    EXPECT_EQ(&registry.Acquire(), &used);
    EXPECT_TRUE(used.Owner().IsActiveSelf());
}

TEST(KerfParentRegistry, WithTheFreeListFullAnEmptiedContainerIsDestroyed) {
    CutWorld world;
    KerfParentRegistry& registry = KerfParentRegistry::Instance();
    std::vector<KerfParent*> parents;
    // Protected, so that the last one is a container of its own rather than an evicted one.
    for (int i = 0; i < KerfParentRegistry::MaxParents; ++i)
        Hang(world, *parents.emplace_back(&registry.Acquire()), true);
    parents.push_back(&registry.Acquire());
    // These calls fill the free list to its limit of MaxParents, so the next recycled container
    // finds no room.
    for (int i = 0; i < KerfParentRegistry::MaxParents; ++i) registry.Recycle(parents[i]);
    // The Ref reads as false once its object is gone, which a plain pointer could not show.
    const Ref<KerfParent> last(parents.back());
    registry.Recycle(parents.back());
    world.world.Step();
    EXPECT_FALSE(last);
    EXPECT_EQ(std::ssize(registry.Free()), KerfParentRegistry::MaxParents);
    EXPECT_TRUE(registry.Active().empty());
}

TEST(KerfParentRegistry, AContainerDestroyedFromOutsideLeavesBothLists) {
    CutWorld world;
    KerfParentRegistry& registry = KerfParentRegistry::Instance();
    KerfParent& active = registry.Acquire();
    KerfParent& parked = registry.Acquire();
    registry.Recycle(&parked);
    active.Owner().Destroy();
    parked.Owner().Destroy();
    world.world.Step();
    EXPECT_TRUE(registry.Active().empty());
    EXPECT_TRUE(registry.Free().empty());
    // With both lists cleared, Acquire has to make a new container; an entry left behind would
    // hand out a destroyed one.
    EXPECT_EQ(registry.Acquire().Owner().name, "Rb Parent");
}

TEST(KerfParentFreeze, OnlyTheFirstFreezerReleasesTheBodyWithItsFormerMotion) {
    CutWorld world;
    KerfParent& parent = KerfParentRegistry::Instance().Acquire();
    BoxObj& piece = Hang(world, parent);
    parent.rb->SetKinematic(false);
    parent.rb->SetVelocity({1, 2, 3});
    world.manager->FreezeParent(piece, "A");
    EXPECT_TRUE(parent.rb->IsKinematic());
    // B freezes a container that A already holds, so B gets no claim: its release below changes
    // nothing, and only A's gives the body back its velocity of (1, 2, 3).
    world.manager->FreezeParent(piece, "B");
    world.manager->UnFreezeParent(piece, "B");
    EXPECT_TRUE(parent.rb->IsKinematic());
    world.manager->UnFreezeParent(piece, "A");
    EXPECT_FALSE(parent.rb->IsKinematic());
    EXPECT_EQ(parent.rb->Velocity(), Vec3(1, 2, 3));
    EXPECT_TRUE(world.manager->freezeDataList.empty());
}

TEST(KerfParentFreeze, ARecycledContainerForgetsItsFreeze) {
    CutWorld world;
    KerfParentRegistry& registry = KerfParentRegistry::Instance();
    KerfParent& parent = registry.Acquire();
    BoxObj& piece = Hang(world, parent);
    world.manager->FreezeParent(piece, "ReParentBox");
    registry.Recycle(&parent);
    // A record left over from "ReParentBox" would make the next user count as a second freezer,
    // whose release does not free the body.
    EXPECT_TRUE(world.manager->freezeDataList.empty());

    // Its next user freezes it afresh, under its own name.
    KerfParent& again = registry.Acquire();
    ASSERT_EQ(&again, &parent);
    world.manager->FreezeParent(piece, "Calc Box: 1");
    ASSERT_EQ(world.manager->freezeDataList.size(), 1u);
    EXPECT_EQ(world.manager->freezeDataList[0].CalledBy, "Calc Box: 1");
}

}  // namespace
}  // namespace rf
