/*
 * Checks how hits and contacts on a voxel wall turn into cuts, and how the pieces stay tied to the
 * DestructibleObject above them. DestructibleWorld builds the scene, and SlotOf makes the collider
 * object through which a BoxObj is hit. Some tests call TryDestruct or ExplodeSphere directly;
 * others hand Contact values from ImpactOnSlot to HandleImpact or to a relay bound to the owner.
 * Results are read from the dispatcher's queue, the invoker's events and the owner's
 * _lastImpactTime, which a refused contact leaves as it was.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfParent.h"
#include "content/KerfPool.h"
#include "destruction/DestructibleObject.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A scene with the whole destruction engine and a destructible over one 2 x 2 x 0.4 m brick wall.
struct DestructibleWorld {
    // The building stays inactive until the wall hangs under it, so the owner is activated with
    // its voxel object already in the hierarchy. The three steps run before a test touches the
    // wall.
    explicit DestructibleWorld(KerfManager::ConnectionStateEnum state = KerfManager::ConnectionStateEnum::Anchored) {
        AddKerfEngine({Vec3(0.13f, 0.07f, 0.11f), Vec3(30.0f), 15});
        world.log.Take("[Kerf]");
        VoxelDestructionBudget::Instance();
        SceneObject& building = SceneObject::Create("Building");
        building.SetActive(false);
        owner = &building.Add<DestructibleObject>();
        VoxelObjectDef def;
        // The wall is 2 m wide, so 20 cells make each voxel 0.1 m across, and 4 cells give the 0.4
        // m thickness.
        def.size = {20, 20, 4};
        def.colour = [](const Int3&) { return 0; };
        def.position = {0.0f, 1.0f, 0.0f};
        def.state = state;
        wall = &AddVoxelObject(def);
        wall->Owner().SetParent(&owner->Owner());
        owner->Owner().SetActive(true);
        world.Step(3);
    }

    /// A box collider in a holder that serves `box`, as the engine gives a voxel object its colliders.
    static SceneObject& SlotOf(BoxObj& box) {
        // Hits have to name this slot and not the voxel object itself: TryGet refuses the wall's
        // own object. One slot is requested, and front() relies on it being there.
        BoxColliderHolder& holder = BoxColliderHolder::Take(1);
        holder.boxObj = &box;
        return *holder.boxColObjArr.front();
    }

    // The two pointers below refer to objects in this world's scene and are valid only as long as
    // it lives.
    TestWorld world;
    DestructibleObject* owner = nullptr;
    BoxObj* wall = nullptr;
};

TEST(DestructibleObject, TheImpactRadiusGrowsWithTheExcessAndTheCrossSection) {
    TestWorld world;
    SceneObject& hitter = SceneObject::Create("Hitter");
    BoxCollider& box = hitter.Add<BoxCollider>();
    box.SetSize(Vec3(2.0f));
    const DestructionSettings settings;
    // A 2 m cube has half-extents of 1, hence 1.0. Without a collider the cross-section falls back
    // to 0.5.
    EXPECT_NEAR(DestructibleObject::ContactCrossSection(&box, axis::up), 1.0f, 1e-5f);
    EXPECT_NEAR(DestructibleObject::ContactCrossSection(nullptr, axis::up), 0.5f, 1e-6f);
    EXPECT_NEAR(DestructibleObject::ImpactRadius(settings, 175.0f, &box, axis::up), 1.075f, 1e-5f);
    // The aggressor's share is a fifth of the radius: 1.075 x 0.2 = 0.215.
    EXPECT_NEAR(DestructibleObject::ImpactRadius(settings, 175.0f, &box, axis::up) * settings.aggressorDamageRatio,
                0.215f, 1e-5f);
    // The radius stops growing at 1.2, however large the impulse.
    EXPECT_NEAR(DestructibleObject::ImpactRadius(settings, 10000.0f, &box, axis::up), 1.2f, 1e-5f);
    // A zero normal leaves every half-extent across it.
    EXPECT_NEAR(DestructibleObject::ContactCrossSection(&box, Vec3(0.0f)), 1.0f, 1e-5f);
}

TEST(DestructibleObject, OnlyRegisteredVoxelObjectsAreDestructibleAndTheirHitsAreRouted) {
    DestructibleWorld w;
    SceneObject& slot = DestructibleWorld::SlotOf(*w.wall);
    DestructibleObject* found = nullptr;
    BoxObj* box = nullptr;
    EXPECT_TRUE(DestructibleObject::TryGet(&slot, found, box));
    EXPECT_EQ(found, w.owner);
    EXPECT_EQ(box, w.wall);
    // The lookup goes through a collider slot; the object that carries the BoxObj does not
    // resolve, and TryDestruct refuses it for the same reason.
    EXPECT_FALSE(DestructibleObject::TryGet(&w.wall->Owner(), found));
    EXPECT_FALSE(DestructibleObject::TryDestruct(&w.wall->Owner(), {0.0f, 1.0f, 0.0f}, 0.3f, {}));

    // Static: queued for the dispatcher; under a moving body: cut at once, and its hits rate-limited.
    EXPECT_TRUE(DestructibleObject::TryDestruct(&slot, {0.0f, 1.0f, -0.2f}, 0.3f, {0.0f, 0.0f, 1.0f}));
    // The world is not stepped from here on, so this one request stays in the queue and the count
    // at the end can be compared with it.
    EXPECT_EQ(VoxelDestructionDispatcher::QueueCount(), 1);
    SceneObject& moving = SceneObject::Create("Moving");
    moving.Add<Rigidbody>();
    // Moves the whole holder, not just the slot, under the rigidbody, which switches the route
    // from queued to immediate.
    slot.Parent()->SetParent(&moving);
    int cuts = 0;
    VoxelDestructionInvoker::Caller().OnShootStart.Subscribe([&](const CallerDataPtr&) { ++cuts; });
    EXPECT_FALSE(VoxelDestructionBudget::TryAdmitQueuedRequest(9.0f));  // emergency: repeated hits now wait
    // The point is far from the wall, yet the hit is accepted: the slot decides which object is
    // meant.
    EXPECT_TRUE(DestructibleObject::TryDestruct(&slot, {5.0f, 5.0f, 5.0f}, 0.3f, {}));
    EXPECT_TRUE(DestructibleObject::TryDestruct(&slot, {5.0f, 5.0f, 5.0f}, 0.3f, {}));
    // Both calls report true, but only the first started a cut. The repeat was held back by the
    // rate limit, and neither went to the queue.
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(VoxelDestructionDispatcher::QueueCount(), 1);
}

// Three blasts along the wall: the first strikes the wall itself, the later ones strike what is
// left of it. Ownership is checked inside the event, at the moment of the strike, and again over
// the surviving boxes.
TEST(DestructibleObject, FragmentsOfFragmentsBelongToTheFirstOwner) {
    DestructibleWorld w;
    std::vector<const BoxObj*> struck;
    VoxelDestructionInvoker::Caller().OnObjectDestroyed.Subscribe([&](BoxObj* box, const CallerDataPtr&) {
        EXPECT_TRUE(w.owner->Contains(box));
        struck.push_back(box);
    });
    for (const float x : {0.0f, 0.6f, -0.6f}) {
        VoxelDestructionInvoker::ExplodeSphere({x, 1.0f, 0.0f}, 0.4f, {}, true, false, -1);
        // The steps between blasts let the pieces of one cut be in place before the next one looks
        // for them.
        w.world.Step(2);
    }
    ASSERT_EQ(struck.size(), 3u);
    EXPECT_EQ(struck[0], w.wall);
    for (BoxObj* const box : SceneObject::FindAll<BoxObj>()) {
        // Pooled boxes and boxes without sub-objects are not live pieces, so they need no owner.
        if (box->pooled || box->allSubList.empty()) continue;
        EXPECT_TRUE(w.owner->Contains(box)) << box->Owner().name;
    }
}

TEST(DestructibleObject, AFallingPieceGetsItsRelayOnceItHasItsBody) {
    // Connected replaces the default Anchored state, so that cut pieces can come loose and receive
    // a body.
    DestructibleWorld w(KerfManager::ConnectionStateEnum::Connected);
    VoxelDestructionInvoker::ExplodeSphere({0.0f, 1.0f, 0.0f}, 0.5f, {}, true, false, -1);
    w.world.Step(5);
    int bodies = 0;
    for (BoxObj* const box : SceneObject::FindAll<BoxObj>()) {
        const KerfParent* const parent = box->parentHolder.Get();
        if (box->pooled || !parent || !w.owner->Contains(box)) continue;
        ++bodies;
        const auto* const relay = parent->Owner().Get<DestructibleCollisionRelay>();
        ASSERT_NE(relay, nullptr) << box->Owner().name;
        EXPECT_EQ(relay->_owner.Get(), w.owner);
    }
    // Without this count the loop could skip every box and the test would pass without checking a
    // relay.
    EXPECT_GE(bodies, 1);
}

/// A contact of `impulse` on the wall's slot from a static collider of another destructible.
struct ImpactOnSlot {
    // The other collider sits on an object with its own DestructibleObject and no rigidbody, while
    // the moving body is a separate object.
    explicit ImpactOnSlot(DestructibleWorld& w) : slot(DestructibleWorld::SlotOf(*w.wall)) {
        SceneObject& struck = SceneObject::Create("Struck");
        struck.Add<DestructibleObject>();
        other = &struck.Add<BoxCollider>();
        body = &SceneObject::Create("Own body").Add<Rigidbody>();
        body->SetMass(10.0f);
        body->SetVelocity({0.0f, 0.0f, 4.0f});  // after the solver took 4 m/s of its 8
    }

    Contact Make(float impulse) const {
        Contact contact;
        contact.collider = slot.Get<BoxCollider>();
        contact.otherCollider = other;
        contact.body = body;
        contact.points = {{{0.0f, 1.0f, -0.2f}, {0.0f, 0.0f, -1.0f}, 0.0f}};
        // The impulse points along -z, against the motion. For 40 on a mass of 10, v - J / m = 4 +
        // 4 = 8 m/s, the speed before the contact.
        contact.impulse = {0.0f, 0.0f, -impulse};
        return contact;
    }

    SceneObject& slot;
    BoxCollider* other = nullptr;
    Rigidbody* body = nullptr;
};

TEST(DestructibleObject, AHardContactCutsWhatItStrikesOnceInItsCooldownAndKeepsSomeOfItsSpeed) {
    DestructibleWorld w;
    const ImpactOnSlot impact(w);
    // The impulse of 500 is far above what is needed, so the missing contact points are the only
    // ground for refusal.
    Contact pointless = impact.Make(500.0f);
    pointless.points.clear();
    w.owner->HandleImpact(pointless);
    // -999 is the value before any accepted impact, so finding it unchanged means the contact was
    // ignored.
    EXPECT_EQ(w.owner->_lastImpactTime, -999.0f);
    // An impulse of 10 is too weak to count, while the 40 below is enough.
    w.owner->HandleImpact(impact.Make(10.0f));
    EXPECT_EQ(w.owner->_lastImpactTime, -999.0f);

    w.owner->HandleImpact(impact.Make(40.0f));
    EXPECT_GT(w.owner->_lastImpactTime, -999.0f);
    EXPECT_EQ(VoxelDestructionDispatcher::QueueCount(), 1);
    // (v - J / m) x 0.65: the body goes on with 65% of the 8 m/s that it had before the contact.
    EXPECT_THAT(impact.body->Velocity(), IsNear(Vec3(0.0f, 0.0f, 5.2f), 1e-4f));
    const float first = w.owner->_lastImpactTime;
    // Time has to move on, or a second accepted impact would store the same value and the last
    // check could not tell the two apart.
    w.world.Step();
    w.owner->HandleImpact(impact.Make(400.0f));
    EXPECT_EQ(w.owner->_lastImpactTime, first);
}

// The two contacts have the same impulse and differ in the collider alone. The foreign one goes
// first, since an accepted impact would start the cooldown and hide the result of the other.
TEST(DestructibleObject, ARelayHearsOnlyThePiecesThatItsOwnerHolds) {
    DestructibleWorld w;
    const ImpactOnSlot impact(w);
    SceneObject& carrier = SceneObject::Create("Recycled body");
    DestructibleCollisionRelay& relay = carrier.Add<DestructibleCollisionRelay>();
    relay.Bind(w.owner);
    BoxObj& foreign = w.world.Spawn<BoxObj>();
    Contact contact = impact.Make(400.0f);
    contact.collider = DestructibleWorld::SlotOf(foreign).Get<BoxCollider>();
    relay.OnContactBegin(contact);
    EXPECT_EQ(w.owner->_lastImpactTime, -999.0f);
    relay.OnContactBegin(impact.Make(400.0f));
    EXPECT_GT(w.owner->_lastImpactTime, -999.0f);
}

}  // namespace
}  // namespace rf
