#include "foundation/settings/GameplaySettingsApplier.h"
#include "gameplay/characters/BloodHitEffect.h"
#include "gameplay/characters/LimbHealth.h"
#include "gameplay/characters/NpcBloodProfile.h"
#include "gameplay/characters/NpcVitals.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"
#include "world/VFXManager.h"

namespace rf {
namespace {

struct Spawned {
    std::string key;
    std::string limb;
    Vec3 position;
    Quat rotation;
};

/// A limb with its blood effect under vitals and a profile, and the effects that it asked the pool for.
struct BleedingLimb {
    TestWorld world;
    std::vector<Spawned> spawned;
    SceneObject& root = SceneObject::Create("Npc");
    LimbHealth* limb = nullptr;

    BleedingLimb() {
        root.Add<NpcVitals>();
        root.Add<NpcBloodProfile>();
        SceneObject& arm = root.AddChild("Arm");
        limb = &arm.Add<LimbHealth>();
        arm.Add<BloodHitEffect>();
        BloodEffects::pool = [this](std::string_view key, SceneObject& at, const Vec3& position, const Quat& rotation) {
            spawned.push_back({std::string(key), at.name, position, rotation});
        };
    }
};

TEST(BloodHitEffect, TheEffectFollowsTheDamageTypeAndSize) {
    const std::tuple<DamageType, float, std::string_view> cases[] = {
        {DamageType::Melee, 11.9f, "blood_gush_splash_s"},
        {DamageType::Melee, 12.0f, "blood_gush_splash_m"},
        {DamageType::Melee, 21.0f, "blood_gush_splash_l"},
        {DamageType::Bullet, 0.0f, "blood_spray_directional_s"},
        {DamageType::Bullet, 20.9f, "blood_spray_directional_m"},
        {DamageType::Explosion, 21.0f, "blood_spray_directional_l"},
        {DamageType::Generic, 12.0f, "blood_spray_directional_m"},
    };
    for (const auto& [type, damage, key] : cases) {
        SCOPED_TRACE(key);
        BleedingLimb bleeding;
        bleeding.limb->OnDamaged({.damage = damage, .hitPoint = {1, 2, 3}, .hitNormal = {0, 0, -2}, .type = type});
        ASSERT_EQ(bleeding.spawned.size(), 1u);
        EXPECT_EQ(bleeding.spawned[0].key, key);
        EXPECT_EQ(bleeding.spawned[0].limb, "Arm");
        EXPECT_EQ(bleeding.spawned[0].position, Vec3(1, 2, 3));
        EXPECT_THAT(bleeding.spawned[0].rotation, IsTurnedLike(LookRotation({0, 0, -1}), 0.01f));
    }
}

TEST(BloodHitEffect, AHitWithoutANormalGetsNoTurnAndGoreOffShowsNothing) {
    BleedingLimb bleeding;
    bleeding.limb->OnDamaged({.damage = 5.0f, .hitNormal = {0, 0.01f, 0}});
    ASSERT_EQ(bleeding.spawned.size(), 1u);
    EXPECT_EQ(bleeding.spawned[0].rotation, Quat{});
    GameplaySettingsApplier::GoreEnabled = false;
    bleeding.limb->OnDamaged({.damage = 100.0f, .type = DamageType::Melee});
    EXPECT_EQ(bleeding.spawned.size(), 1u);
    EXPECT_TRUE(bleeding.limb->IsLimbDead()) << "damage is never gated";
}

TEST(BloodHitEffect, ADeadLimbStillBleedsOnHitsAndAnEmptyKeyShowsNothing) {
    BleedingLimb bleeding;
    bleeding.limb->KillLimb();
    bleeding.limb->OnDamaged({.damage = 5.0f});
    EXPECT_EQ(bleeding.spawned.size(), 1u);
    bleeding.root.Get<NpcBloodProfile>()->_bulletSmall.clear();
    bleeding.limb->OnDamaged({.damage = 5.0f});
    EXPECT_EQ(bleeding.spawned.size(), 1u);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(BloodHitEffect, WithoutARecorderTheBloodComesFromTheScenesEffectPoolOnTheLimb) {
    TestWorld world;
    auto library = std::make_shared<VFXLibrary>();
    library->_entries.push_back({"blood_spray_directional_s", Template::Make("Spray", [](SceneObject&) {})});
    VFXManager& effects =
        SceneObject::Create("VFX").AddWith<VFXManager>([&](VFXManager& manager) { manager._library = library; });
    SceneObject& root = SceneObject::Create("Npc");
    root.Add<NpcVitals>();
    root.Add<NpcBloodProfile>();
    SceneObject& arm = root.AddChild("Arm");
    LimbHealth& limb = arm.Add<LimbHealth>();
    arm.Add<BloodHitEffect>();
    limb.OnDamaged({.damage = 1.0f, .hitPoint = {1, 2, 3}, .hitNormal = {0, 0, -1}});
    const std::vector<SceneObject*> spawned = effects.PoolOf("blood_spray_directional_s");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->Parent(), &arm);
    EXPECT_THAT(spawned[0]->Position(), IsNear(Vec3(1, 2, 3), 1e-4f));
}

}  // namespace
}  // namespace rf
