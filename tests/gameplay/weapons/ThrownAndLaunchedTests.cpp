/*
 * Checks that a thrower releases copies of its template at a limited rate, and that a projectile
 * ends at its first contact or when its lifetime runs out. Both start from a template built here,
 * Pebble for throws and Shell for projectiles. A test throws or spawns, steps the world, then
 * reads the body, the position or the recorded events. The projectile service comes from the
 * scene's container, so a WeaponWorld has to exist before it is resolved.
 */
#include <gmock/gmock.h>

#include "gameplay/weapons/FirearmBehaviour.h"
#include "gameplay/weapons/QProjectileEntity.h"
#include "gameplay/weapons/QProjectileService.h"
#include "gameplay/weapons/ThrowableTool.h"
#include "gameplay/weapons/WeaponWorld.h"
#include "platform/injection/Container.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"

namespace rf {
namespace {

TemplatePtr Pebble(bool withBody) {
    // The flag is captured by value, because the build function can run after Pebble has returned.
    return Template::Make("Pebble", [withBody](SceneObject& root) {
        root.Add<SphereCollider>().SetRadius(0.05f);
        if (withBody) root.Add<Rigidbody>().SetMass(0.5f);
    });
}

ThrowableTool& MakeThrower(WeaponWorld& world, TemplatePtr prefab, float spin = 15.0f) {
    SceneObject& tool = world.Instantiate(
        [&](SceneObject& root) {
            root.AddWith<ThrowableTool>([&](ThrowableTool& thrower) {
                thrower.prefab = prefab;
                thrower.maxAngularVelocity = spin;
            });
        },
        world.view);
    return *tool.Get<ThrowableTool>();
}

TEST(Throwable, ThrowsAtMostOncePerCooldownFromBeforeTheEye) {
    WeaponWorld world;
    ThrowableTool& thrower = MakeThrower(world, Pebble(true));
    std::vector<Ref<SceneObject>> thrown;
    for (int frame = 0; frame < 48; ++frame) {  // 0.8 s of presses
        thrower.PrimaryDown();
        // A press during the cooldown leaves LastThrown as it was, so only a changed object counts
        // as a new throw.
        if (thrower.LastThrown() && (thrown.empty() || thrown.back() != thrower.LastThrown()))
            thrown.emplace_back(thrower.LastThrown());
        world.world.Step();
    }
    ASSERT_EQ(thrown.size(), 3u) << "at 0, 0.35 and 0.7 s";
    world.world.Step();
    const Rigidbody& body = *thrown[2]->Get<Rigidbody>();
    EXPECT_NEAR(body.Velocity().z, 30.0f, 1.0f) << "15 units of impulse on 0.5 kg, along the view";
    EXPECT_GT(Length(body.AngularVelocity()), 0.0f);
    EXPECT_LE(Length(body.AngularVelocity()), 15.0f + 1e-3f);
}

TEST(Throwable, ACopyWithoutABodyStaysWhereItWasPlacedAndNoSpinKeepsTheTemplates) {
    WeaponWorld world;
    ThrowableTool& still = MakeThrower(world, Pebble(false));
    still.PrimaryDown();
    ASSERT_NE(still.LastThrown(), nullptr);
    world.world.Run(0.5s);
    // Compared exactly: 0.15 below the eye at 1.6 and 0.6 ahead of it. With no body, half a second
    // of steps doesn't move it.
    EXPECT_THAT(still.LastThrown()->Position(), testing::Eq(Vec3(0.0f, 1.6f - 0.15f, 0.6f)));

    ThrowableTool& flat = MakeThrower(world, Pebble(true), 0.0f);
    flat.PrimaryDown();
    world.world.Step();
    EXPECT_EQ(flat.LastThrown()->Get<Rigidbody>()->AngularVelocity(), Vec3(0.0f));
}

TemplatePtr Shell() {
    return Template::Make("Shell", [](SceneObject& root) {
        root.Add<SphereCollider>().SetRadius(0.05f);
        root.Add<Rigidbody>().SetMass(1.0f);
        root.Add<QProjectileEntity>();
    });
}

TEST(Projectile, PassesItsShooterAndReportsOnlyItsFirstContactWhereItTouched) {
    WeaponWorld world;
    // Its near face is at z 2.9. The shell climbs 0.3 for each metre ahead, so from y 1.0 it gets
    // there at about 1.87, well inside the target's 0.6 to 2.6.
    world.AddBox({0.0f, 1.6f, 3.0f}, {2.0f, 2.0f, 0.2f}, 0.0f, "Target");
    QProjectileService& service = *Scenes::CurrentContainer().Resolve<QProjectileService>();
    // Launched from inside the player's capsule, as a muzzle pressed to a wall would.
    Ref<QProjectileEntity> shell =
        service.Spawn(Shell(), {0.0f, 1.0f, 0.0f}, Normalized(Vec3(0.0f, 0.3f, 1.0f)), 40.0f, 5.0f, world.player);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->Instigator(), world.player.Get());
    std::vector<Vec3> hits;
    Vec3 eventPoint{0.0f};
    // The position is read inside the handler, since the shell is gone by the time the run ends.
    shell->onHitPoint.Subscribe([&](const Vec3& point) {
        hits.push_back(point);
        eventPoint = shell->Owner().Position();
    });
    world.world.Run(0.5s);
    EXPECT_THAT(world.TakeEvents(), testing::ElementsAre("OnProjectileHit Target"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].z, 2.9f, 0.06f);
    EXPECT_EQ(eventPoint, hits[0]) << "moved to the contact point before the events";
    EXPECT_FALSE(shell) << "gone after its first contact";
}

TEST(Projectile, OneThatHitsNothingIsGoneAfterItsLifetimeWithoutEvents) {
    WeaponWorld world;
    QProjectileService& service = *Scenes::CurrentContainer().Resolve<QProjectileService>();
    FireWeaponToolDataSO data;
    data.ProjectileSpeed = 10.0f;
    data.ProjectileLifetime = 0.5f;
    Ref<QProjectileEntity> shell = service.Spawn(Shell(), {0.0f, 50.0f, 0.0f}, axis::up, &data, nullptr);
    EXPECT_EQ(service.Spawn(Shell(), Vec3(0.0f), axis::up, nullptr, nullptr), nullptr) << "no data, no projectile";
    EXPECT_EQ(service.Spawn(nullptr, Vec3(0.0f), axis::up, &data, nullptr), nullptr) << "no template either";
    // The two runs stand on either side of the 0.5 s lifetime: alive at 0.45 s, gone by 0.55 s.
    world.world.Run(0.45s);
    EXPECT_TRUE(shell);
    world.world.Run(0.1s);
    EXPECT_FALSE(shell);
    EXPECT_TRUE(world.TakeEvents().empty());
}

}  // namespace
}  // namespace rf
