/*
 * Tests pooled one-shot effects: how the manager's static spawns fill and reuse the slots kept for
 * a key, and how the collision emitter turns an impact into such a spawn. VFXWorld supplies a
 * library with one short effect, and the tests compare the object pointers from PoolOf to tell a
 * reused instance from a new one. The emitter tests register that same template under the key the
 * emitter spawns. One calls OnImpact directly for exact numbers, the other drops a real body to
 * cover the path from physics contact to puff.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"
#include "world/CollisionVFXEmitter.h"
#include "world/VFXManager.h"

namespace rf {
namespace {

/// A manager whose library holds one short puff under "puff".
struct VFXWorld {
    TestWorld world;
    VFXManager* manager = nullptr;

    VFXWorld() {
        auto library = std::make_shared<VFXLibrary>();
        library->_entries.push_back({"puff", Template::Make("Puff", [](SceneObject& root) {
                                         ParticleSystem& system = root.Add<ParticleSystem>();
                                         // Off, so that IsPlaying shows the manager started the
                                         // effect. With one burst at time 0, a duration of 0.05 s
                                         // and particles that live 0.3 s, the effect is over
                                         // within about 0.35 s.
                                         system.main.playOnAwake = false;
                                         system.main.duration = 0.05f;
                                         system.main.startLifetime = 0.3f;
                                         system.emission = {.rateOverTime = 0.0f, .bursts = {{0.0f, 5}}};
                                     })});
        manager = &SceneObject::Create("VFX").AddWith<VFXManager>([&](VFXManager& m) { m._library = library; });
    }

    // A null entry is a slot whose object was destroyed. The vector is a copy, so one taken
    // earlier can be compared with a later one.
    std::vector<SceneObject*> Pool() const { return manager->PoolOf("puff"); }
};

TEST(VFXManager, TheNinthSpawnTakesOverTheOldestSlot) {
    VFXWorld vfx;
    for (int i = 0; i < 8; ++i) VFXManager::Spawn("puff", Vec3(float(i), 0, 0));
    const std::vector<SceneObject*> first = vfx.Pool();
    ASSERT_EQ(first.size(), 8u);
    // The eight slots are full, so the ninth spawn goes to slot 0 and the tenth to slot 1.
    VFXManager::Spawn("puff", {100, 0, 0});
    VFXManager::Spawn("puff", {200, 0, 0});
    const std::vector<SceneObject*> after = vfx.Pool();
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after, first) << "no new instances";
    EXPECT_EQ(first[0]->Position(), Vec3(100, 0, 0));
    EXPECT_EQ(first[1]->Position(), Vec3(200, 0, 0));
    EXPECT_TRUE(first[0]->Get<ParticleSystem>()->IsPlaying());
}

TEST(VFXManager, AnEffectGoesBackToItsPoolOnceItsParticlesDie) {
    VFXWorld vfx;
    SceneObject& parent = SceneObject::Create("Limb");
    VFXManager::SpawnAttached("puff", &parent, {1, 2, 3}, Quat());
    SceneObject& effect = *vfx.Pool().front();
    EXPECT_EQ(effect.Parent(), &parent);
    // The spawn offset is local to the parent: (1, 2, 3) under a parent at (5, 0, 0) lies at (6,
    // 2, 3).
    parent.SetPosition({5, 0, 0});
    EXPECT_EQ(effect.Position(), Vec3(6, 2, 3)) << "it moves with its parent";
    vfx.world.Run(0.8s);
    EXPECT_FALSE(effect.IsActiveSelf());
    EXPECT_NE(effect.Parent(), &parent);
    // The node that holds a key's idle instances is named after the key.
    EXPECT_EQ(effect.Parent()->name, "puff");
}

TEST(VFXManager, ScalesLastUntilSetAgainAndAScaledParentLeavesNoTrace) {
    VFXWorld vfx;
    VFXManager::Spawn("puff", {}, Quat(), 0.5f);
    SceneObject& effect = *vfx.Pool().front();
    // From here on one slot serves each spawn, so they all reuse this object. The next one passes
    // no scale, and the 0.5 has to persist.
    vfx.manager->_poolCap = 1;
    VFXManager::Spawn("puff", {});
    EXPECT_EQ(effect.LocalScale(), Vec3(0.5f));

    SceneObject& giant = SceneObject::Create("Giant");
    giant.SetLocalScale(Vec3(4.0f));
    // Under a parent scaled by 4 the local scale must be 0.125 to give 0.5 in the world. Repeating
    // it shows that the correction does not build up: dividing 0.125 by 4 again would leave 0.125
    // in the world on the second round.
    for (int reuse = 0; reuse < 3; ++reuse) {
        VFXManager::SpawnAttached("puff", &giant, {}, Quat());
        EXPECT_NEAR(effect.LossyScale().x, 0.5f, 1e-5f) << "the same size in the world, reuse " << reuse;
    }
    // Away from the giant, the local scale must be 0.5 again and not a leftover 0.125.
    VFXManager::Spawn("puff", {});
    EXPECT_NEAR(effect.LocalScale().x, 0.5f, 1e-5f);
}

TEST(VFXManager, ASlotWhoseEffectDiedWithItsParentGetsANewOne) {
    VFXWorld vfx;
    vfx.manager->_poolCap = 1;
    SceneObject& limb = SceneObject::Create("Limb");
    VFXManager::SpawnAttached("puff", &limb, {}, Quat());
    // The effect is a child of the limb and dies with it. The pool keeps the slot, now null, and
    // the next spawn has to fill it with a new instance.
    limb.Destroy();
    vfx.world.Step();
    ASSERT_EQ(vfx.Pool().front(), nullptr);
    VFXManager::Spawn("puff", {7, 0, 0});
    ASSERT_NE(vfx.Pool().front(), nullptr);
    EXPECT_EQ(vfx.Pool().front()->Position(), Vec3(7, 0, 0));
    EXPECT_TRUE(vfx.Pool().front()->IsActive());
}

TEST(VFXManager, AnUnknownKeyWarnsAndNoManagerDropsTheSpawn) {
    {
        VFXWorld vfx;
        VFXManager::Spawn("nope", {});
        EXPECT_EQ(vfx.world.log.Take("[VFX] Key not found: nope"), 1);
    }
    TestWorld empty;
    VFXManager::Spawn("puff", {});
    EXPECT_TRUE(empty.log.Lines().empty());
}

TEST(CollisionVFXEmitter, TheImpulseSetsTheScaleAndTheCooldownSpacesThem) {
    VFXWorld vfx;
    auto library = vfx.manager->_library;
    library->Register("smoke_collision", library->_entries.front().prefab);
    CollisionVFXEmitter& emitter = vfx.world.Spawn<CollisionVFXEmitter>();
    const std::array points{Vec3(0, 0, 0), Vec3(2, 0, 0)};
    // An impulse of 80 over 160 gives a scale of 0.5, and the puff goes to the mean of the two
    // points.
    emitter.OnImpact(80.0f, points);
    ASSERT_EQ(vfx.manager->PoolOf("smoke_collision").size(), 1u);
    SceneObject& first = *vfx.manager->PoolOf("smoke_collision")[0];
    EXPECT_EQ(first.LocalScale(), Vec3(0.5f));
    EXPECT_EQ(first.Position(), Vec3(1, 0, 0));
    vfx.world.Run(0.1s);
    emitter.OnImpact(400.0f, points);
    EXPECT_EQ(vfx.manager->PoolOf("smoke_collision").size(), 1u) << "within the cooldown";
    vfx.world.Run(0.1s);
    // The cooldown is over 0.2 s after the first puff, so 4 is refused for its strength alone.
    // That refusal must not start a new cooldown, as the 400 right after it has to pass; 400 / 160
    // = 2.5 is clamped to 1.25.
    emitter.OnImpact(4.0f, points);
    EXPECT_EQ(vfx.manager->PoolOf("smoke_collision").size(), 1u) << "too soft";
    emitter.OnImpact(400.0f, points);
    ASSERT_EQ(vfx.manager->PoolOf("smoke_collision").size(), 2u);
    EXPECT_EQ(vfx.manager->PoolOf("smoke_collision")[1]->LocalScale(), Vec3(1.25f));
}

/// Hears the same contacts as the emitter beside it.
struct ContactRecorder : Component, ContactListener {
    std::vector<Contact> begins;
    void OnContactBegin(const Contact& contact) override { begins.push_back(contact); }
};

TEST(CollisionVFXEmitter, ABodyDroppedOnTheFloorPuffsWhereItLandsAsHardAsItLands) {
    // The fall is the same for both; the impulse grows with the mass, so 40 clears the emitter's
    // threshold and 0.2 does not.
    for (const auto& [mass, puffs] : {std::pair{40.0f, true}, std::pair{0.2f, false}}) {
        SCOPED_TRACE(mass);
        VFXWorld vfx;
        vfx.manager->_library->Register("smoke_collision", vfx.manager->_library->_entries.front().prefab);
        SceneObject& floor = SceneObject::Create("Floor");
        // Puts the top of the floor, which is 1 thick, at y = 0, the height expected of the puff.
        floor.SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>().SetSize({20, 1, 20});
        SceneObject& crate = SceneObject::Create("Crate");
        crate.SetPosition({1, 1.5f, 2});
        crate.Add<BoxCollider>();
        crate.Add<Rigidbody>().SetMass(mass);
        crate.Add<CollisionVFXEmitter>();
        const ContactRecorder& recorder = crate.Add<ContactRecorder>();
        // Stops at the first contact, so the pool is read right after the landing. The ASSERT also
        // guards the use of begins.front() below.
        ASSERT_TRUE(vfx.world.RunUntil([&] { return !recorder.begins.empty(); }, 3s));
        const std::vector<SceneObject*> spawned = vfx.manager->PoolOf("smoke_collision");
        ASSERT_EQ(spawned.size(), puffs ? 1u : 0u);
        if (!puffs) continue;
        const Contact& contact = recorder.begins.front();
        Vec3 middle(0.0f);
        for (const ContactPoint& point : contact.points) middle += point.point / float(contact.points.size());
        EXPECT_THAT(spawned[0]->Position(), IsNear(middle, 1e-4f));
        EXPECT_THAT(spawned[0]->Position(), IsNear(Vec3(1, 0, 2), 0.1f)) << "under the crate, on the floor";
        // Repeats the emitter's rule: impulse over 160, held between 0.1 and 1.25, so 200 or more
        // gives the largest puff.
        const float expected = glm::clamp(glm::length(contact.impulse) / 160.0f, 0.1f, 1.25f);
        EXPECT_NEAR(spawned[0]->LocalScale().x, expected, 1e-5f);
        EXPECT_GT(glm::length(contact.impulse), 5.0f);
    }
}

}  // namespace
}  // namespace rf
