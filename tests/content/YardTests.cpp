/*
 * Plays three interactions in the loaded yard: hitting the objects that answer with effects,
 * shooting the range targets, and letting the cairn fall. The first two send damage through the
 * damageable interface and then step the world, so that effects, sounds and bullet holes have been
 * handled before the log and the decal slots are read. The cairn test records its members'
 * positions once they share a parent body, and compares them after four seconds of simulation.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfGroup.h"
#include "Kerf/runtime/KerfParent.h"
#include "content/Content.h"
#include "content/Yard.h"
#include "destruction/PhysicalProps.h"
#include "gameplay/scene/HitEffect.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "world/BulletDecalManager.h"

namespace rf {
namespace {

TEST(Yard, TheRotatorAnswersAHitWithAnEffectAndASoundOfTheLibraries) {
    TestWorld world;
    RegisterContent();
    world.LoadScene(BuildYard);
    world.Step(3);
    int rotators = 0;
    for (HitEffect* const effect : SceneObject::FindAll<HitEffect>()) {
        SceneObject& object = effect->Owner();
        rotators += object.name == "Rotator" ? 1 : 0;
        // A shot deals its damage to the first damageable above the struck collider.
        EXPECT_EQ(dynamic_cast<HitEffect*>(object.Get<IDamageable>()), effect) << object.name;
        effect->OnDamaged({.damage = 10, .hitPoint = object.Position(), .hitNormal = axis::up});
        world.Step();
    }
    // Also guards the loop above, which would pass without checking anything if the scene had no
    // hit effects.
    EXPECT_EQ(rotators, 1);
    EXPECT_EQ(world.log.Take("Key not found"), 0) << "each key is one of the libraries'";
}

TEST(Yard, ARangeTargetShowsEachHitWithAHoleWhereItStruck) {
    TestWorld world;
    RegisterContent();
    world.LoadScene(BuildYard);
    world.Step(3);
    int targets = 0;
    for (DamageReactor* const reactor : SceneObject::FindAll<DamageReactor>()) {
        SceneObject& board = reactor->Owner();
        if (board.name != "Range target") continue;
        ++targets;
        // A shot from in front of the board, as a firearm casts it, damages what lies above the struck collider.
        const Vec3 from = board.Position() + board.Forward() * -3.0f + Vec3(0, 0.1f, 0);
        const std::optional<RaycastHit> hit = Physics::Raycast({from, Normalized(board.Position() - from)}, 10.0f);
        ASSERT_TRUE(hit.has_value());
        // The collider may sit on a child of the board, so the search goes up from the struck
        // transform. It must end at this board's own reactor, not at another damageable on the
        // way.
        IDamageable* const damageable = hit->Transform()->GetInParent<IDamageable>();
        ASSERT_EQ(damageable, reactor);
        damageable->OnDamaged({.damage = 10, .hitPoint = hit->point, .hitNormal = hit->normal});
        world.Step();
        const auto slots = BulletDecalManager::Instance()->Slots();
        // A slot may be unused or hold an inactive object, so both are ruled out before the
        // position is read. The hole must lie within 1 cm of the hit.
        const bool holed = std::ranges::any_of(slots, [&](const BulletDecalManager::Slot& slot) {
            return slot.go && slot.go->IsActive() && Distance(slot.go->Position(), hit->point) < 0.01f;
        });
        EXPECT_TRUE(holed) << "a hole where the shot struck";
    }
    EXPECT_EQ(targets, 2);
    EXPECT_EQ(world.log.Take("Key not found"), 0) << "each key is one of the libraries'";
}

TEST(Yard, TheCairnFallsInAsOneBodyAndLandsWhole) {
    TestWorld world;
    RegisterContent();
    world.LoadScene(BuildYard);
    SceneObject* const cairn = SceneObject::Find("Cairn");
    ASSERT_NE(cairn, nullptr);
    KerfGroup* const group = cairn->Get<KerfGroup>();
    ASSERT_NE(group, nullptr);
    std::vector<BoxObj*> members;
    for (const Ref<BoxObj>& member : group->boxList) members.push_back(member.Get());
    ASSERT_EQ(members.size(), 3u);
    // The group is joined during these steps; parent, body and group ids are read after them.
    world.Step(3);
    // One loose member makes the whole group one falling body.
    KerfParent* const parent = members[0]->parentHolder.Get();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->rb.Get(), nullptr);
    EXPECT_FALSE(parent->rb->IsKinematic());
    // World positions show the fall, and local ones show the shape. The offsets are taken after
    // the members have their common parent, since they would mean nothing against an earlier one.
    std::vector<Vec3> start, offsets;
    for (BoxObj* const box : members) {
        EXPECT_EQ(box->connectionState, KerfManager::ConnectionStateEnum::Disconnected);
        EXPECT_EQ(box->parentHolder.Get(), parent);
        EXPECT_EQ(box->fellInTurn, group->fallIdTo);
        EXPECT_EQ(box->cusGroupId, group->boxGroupIdTo);
        start.push_back(box->Owner().Position());
        offsets.push_back(box->Owner().LocalPosition());
    }
    world.Run(4s);
    float lowest = 1e9f;
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(members[i]->Owner().name);
        const Vec3 now = members[i]->Owner().Position();
        // Each member must drop more than 2 m, so a pile that merely slumps does not pass.
        EXPECT_LT(now.y, start[i].y - 2.0f) << "it came down";
        EXPECT_EQ(members[i]->Owner().Parent(), &parent->Owner());
        // The parent carries the motion, so the local position of a member stays put, within 1 mm,
        // as long as the body is whole.
        EXPECT_LT(Distance(members[i]->Owner().LocalPosition(), offsets[i]), 0.001f) << "and kept its shape";
        // The underside is the centre less half the height: a box 1 m high with its centre at 0.5
        // has its underside at 0. The minimum over all members is what touches the ground.
        lowest = std::min(lowest, now.y - members[i]->sizeY * 0.5f);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.05f) << "it rests on the ground";
    EXPECT_LT(Length(parent->rb->Velocity()), 0.05f);
    EXPECT_EQ(world.log.Take("[Kerf]"), 0);
}

}  // namespace
}  // namespace rf
