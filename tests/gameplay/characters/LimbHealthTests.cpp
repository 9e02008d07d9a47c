#include "gameplay/characters/LimbHealth.h"
#include "gameplay/characters/NpcVitals.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Vitals over an arm of two limbs and a head, stepped in physics steps.
struct Patient {
    TestWorld world;
    SceneObject& root = SceneObject::Create("Npc");
    NpcVitals& vitals = root.Add<NpcVitals>();
    LimbHealth& upperArm = root.AddChild("UpperArm").Add<LimbHealth>();
    LimbHealth& forearm = upperArm.Owner().AddChild("Forearm").Add<LimbHealth>();
    LimbHealth& hand = forearm.Owner().AddChild("Hand").Add<LimbHealth>();
    LimbHealth& head = root.AddChild("Head").AddWith<LimbHealth>([](LimbHealth& head) { head.isVitalOrgan = true; });
    float deathTime = -1.0f;

    Patient() {
        world.frameTime = TestWorld::Seconds(0.02);
        upperArm.childLimbs = {forearm};
        forearm.childLimbs = {hand};
        vitals.OnDeath.Subscribe([this] { deathTime = Time::Now(); });
    }

    static void Hit(LimbHealth& limb, float damage) { limb.OnDamaged({.damage = damage}); }
};

TEST(LimbHealth, OneWoundDrainsSixtyAndIsSurvived) {
    Patient patient;
    Patient::Hit(patient.forearm, 10);
    EXPECT_EQ(patient.forearm.CurrentHp(), 90.0f);
    patient.world.Run(29.9s);
    EXPECT_EQ(patient.forearm.WoundCount(), 1);
    patient.world.Run(1s);
    EXPECT_EQ(patient.forearm.WoundCount(), 0);
    EXPECT_NEAR(patient.vitals.CurrentBlood(), 40.0f, 0.05f);
    EXPECT_FALSE(patient.vitals.IsDead());
}

TEST(LimbHealth, DeathComesWhenTheWoundsHaveDrainedTheBloodToItsThreshold) {
    struct Case {
        const char* name;
        std::function<void(Patient&)> wound;
        float seconds;
    };
    const Case cases[] = {
        {"two hit wounds", [](Patient& p) { Patient::Hit(p.upperArm, 10), Patient::Hit(p.head, 10); }, 20.0f},
        {"a hand severed by one hit", [](Patient& p) { Patient::Hit(p.hand, 100); }, 80.0f / 12.0f},
        {"a forearm severed with its hand", [](Patient& p) { Patient::Hit(p.forearm, 100); }, 80.0f / 22.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Patient patient;
        const float start = Time::Now();
        test.wound(patient);
        patient.world.RunUntil([&] { return patient.vitals.IsDead(); }, 30s);
        EXPECT_NEAR(patient.deathTime - start, test.seconds, 0.03f);
        EXPECT_LE(patient.vitals.CurrentBlood(), 20.0f);
    }
}

TEST(LimbHealth, ASeveredLimbKillsItsChildrenFirstAndAVitalOneKillsTheNpcLast) {
    Patient patient;
    std::vector<std::string> events;
    for (LimbHealth* limb : {&patient.upperArm, &patient.forearm, &patient.hand, &patient.head}) {
        limb->OnLimbDied.Subscribe([&](LimbHealth& dead) { events.push_back(dead.Owner().name); });
    }
    patient.vitals.OnDeath.Subscribe([&] { events.push_back("death"); });
    patient.upperArm.Damaged.Subscribe([&](const DamageInfo&) { events.push_back("damaged"); });
    Patient::Hit(patient.upperArm, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"Hand", "Forearm", "UpperArm", "damaged"}));
    EXPECT_EQ(patient.upperArm.WoundCount(), 2);
    EXPECT_EQ(patient.hand.WoundCount(), 1);
    EXPECT_FALSE(patient.vitals.IsDead());
    events.clear();
    patient.head.KillLimb();
    EXPECT_EQ(events, (std::vector<std::string>{"Head", "death"}));
}

TEST(LimbHealth, RefusedHitsChangeNothingButAreStillHeard) {
    struct Case {
        const char* name;
        float damage;
        std::function<void(Patient&)> before;
    };
    const Case cases[] = {
        {"no damage", 0.0f, [](Patient&) {}},
        {"negative damage", -5.0f, [](Patient&) {}},
        {"a dead limb", 10.0f, [](Patient& p) { p.forearm.KillLimb(); }},
        {"dead vitals", 10.0f, [](Patient& p) { p.vitals.KillInstant(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Patient patient;
        test.before(patient);
        const float hp = patient.forearm.CurrentHp();
        const int wounds = patient.forearm.WoundCount();
        int heard = 0;
        patient.forearm.Damaged.Subscribe([&](const DamageInfo&) { ++heard; });
        Patient::Hit(patient.forearm, test.damage);
        EXPECT_EQ(patient.forearm.CurrentHp(), hp);
        EXPECT_EQ(patient.forearm.WoundCount(), wounds);
        EXPECT_EQ(heard, 1);
    }
}

TEST(LimbHealth, TheMultiplierScalesDamageAndHealingStopsAtFull) {
    Patient patient;
    patient.forearm.damageMultiplier = 2.0f;
    Patient::Hit(patient.forearm, 20);
    EXPECT_EQ(patient.forearm.CurrentHp(), 60.0f);
    patient.forearm.Heal(100);
    EXPECT_EQ(patient.forearm.HpNormalized(), 1.0f);
    Patient::Hit(patient.forearm, 50);
    EXPECT_TRUE(patient.forearm.IsLimbDead());
    patient.forearm.Heal(10);
    EXPECT_EQ(patient.forearm.CurrentHp(), 0.0f);
}

TEST(LimbHealth, WithoutAClotTimeWoundsBleedUntilStopped) {
    Patient patient;
    patient.forearm.clotTime = 0.0f;
    Patient::Hit(patient.forearm, 1);
    patient.world.Run(5s);
    EXPECT_EQ(patient.forearm.WoundCount(), 1);
    EXPECT_NEAR(patient.vitals.CurrentBlood(), 90.0f, 0.05f);
    patient.forearm.StopBleeding();
    patient.world.Run(1s);
    EXPECT_NEAR(patient.vitals.CurrentBlood(), 90.0f, 0.05f);
}

TEST(NpcVitals, DiesOnceAtTheThresholdAndKeepsDraining) {
    TestWorld world;
    NpcVitals& vitals = world.Spawn<NpcVitals>();
    int deaths = 0;
    vitals.OnDeath.Subscribe([&] { ++deaths; });
    vitals.DrainBlood(0.0f);
    vitals.DrainBlood(70.0f);
    EXPECT_FALSE(vitals.IsDead());
    vitals.Heal(20.0f);
    EXPECT_EQ(vitals.CurrentBlood(), 50.0f);
    vitals.DrainBlood(30.0f);
    EXPECT_TRUE(vitals.IsDead());
    vitals.DrainBlood(30.0f);
    vitals.KillInstant();
    vitals.Heal(50.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(vitals.CurrentBlood(), 0.0f);
    EXPECT_FALSE(vitals.HasBlood());
}

TEST(LimbHealth, ALimbWithoutVitalsWarnsAndStillSevers) {
    TestWorld world;
    LimbHealth& limb = world.Spawn<LimbHealth>();
    EXPECT_EQ(world.log.Take("[LimbHealth] 'LimbHealth': NpcVitals not found in parent hierarchy."), 1);
    limb.TakeDamage(100);
    EXPECT_TRUE(limb.IsLimbDead());
}

}  // namespace
}  // namespace rf
