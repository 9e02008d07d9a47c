/*
 * Checks a melee swing from press to strike: the order of its states, its single kick, and what
 * the strike cuts, damages and pushes. Each test builds a WeaponWorld, adds the targets it needs
 * and hangs a weapon from the view with MakeMelee. Swing then plays one press through, and the
 * test compares the recorded events, cuts, damage or velocities with what it expects. Tests that
 * compare events take the earlier ones away before the swing if setting up could have left some.
 */
#include <gmock/gmock.h>

#include "foundation/settings/GameplaySettingsApplier.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/weapons/MeleeWeaponBehaviour.h"
#include "gameplay/weapons/WeaponWorld.h"
#include "platform/scene/Animator.h"

namespace rf {
namespace {

using State = MeleeWeaponBehaviour::State;
using Type = VoxelMaterialType;

std::shared_ptr<MeleeWeaponDataSO> HammerData() {
    auto data = std::make_shared<MeleeWeaponDataSO>();
    data->HitMask = LayerMask::All();
    data->DestructionRadius = 0.25f;
    data->ImpulseForce = 30.0f;
    return data;
}

// Holds references into an object of the world, so a test declares the WeaponWorld first and lets
// the Melee go before it.
struct Melee {
    MeleeWeaponBehaviour& weapon;
    BaseTool& tool;
    int recoils = 0;
};

/// A weapon held before the view, its tip 0.8 m ahead, counting its kicks.
std::unique_ptr<Melee> MakeMelee(WeaponWorld& world, std::shared_ptr<MeleeWeaponDataSO> data) {
    SceneObject& object = world.Instantiate(
        [&](SceneObject& root) {
            root.SetLocalPosition({0.2f, -0.2f, 0.2f});
            SceneObject& tip = root.AddChild("Tip", {0.0f, 0.0f, 0.6f});
            root.AddWith<BaseTool>([](BaseTool& tool) { tool.baseToolData = std::make_shared<BaseToolDataSO>(); });
            root.AddWith<MeleeWeaponBehaviour>([&](MeleeWeaponBehaviour& melee) {
                melee.weaponData = data;
                melee.hitPoint = &tip;
            });
        },
        world.view);
    auto melee = std::make_unique<Melee>(*object.Get<MeleeWeaponBehaviour>(), *object.Get<BaseTool>());
    // The callback keeps this bare pointer, since the local unique_ptr is gone on return. The
    // counter lives on the heap, so its address stays the same when ownership passes to the
    // caller.
    Melee* const counted = melee.get();
    melee->tool.OnRecoil.Subscribe([counted](const CameraRecoilSettings&) { ++counted->recoils; });
    return melee;
}

/// Presses once, then ticks every frame for `seconds`.
void Swing(WeaponWorld& world, MeleeWeaponBehaviour& weapon, float seconds = 0.8f, bool pressAgain = false) {
    weapon.PrimaryDown();
    // The product is cut down to whole frames of 1/60 s: the default 0.8 s gives 48, and 0.4 s
    // gives 24.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        world.world.Step();
        if (pressAgain) weapon.PrimaryDown();
        weapon.Tick();
    }
}

TEST(Melee, ASwingRunsItsStatesOnceAndKicksOnceWhateverItHits) {
    struct Case {
        const char* name;
        bool target;
    };
    for (const Case c : {Case{"a miss kicks as recovery begins", false}, Case{"a hit kicks on the hit", true}}) {
        SCOPED_TRACE(c.name);
        WeaponWorld world;
        if (c.target) world.AddVoxelWall({0.0f, 1.6f, 1.0f}, {20, 20, 1}, Type::Wood);
        std::unique_ptr<Melee> melee = MakeMelee(world, HammerData());
        melee->weapon.PrimaryDown();
        EXPECT_EQ(melee->weapon.CurrentState(), State::Windup);
        std::vector<State> seen;
        // Pressing in each frame shows both that a press in mid-swing changes nothing and that one
        // at Idle starts the next swing. Only changes are written down, so the list is the path
        // through the states.
        for (int frame = 0; frame < 40; ++frame) {
            world.world.Step();
            melee->weapon.PrimaryDown();  // ignored during the swing
            melee->weapon.Tick();
            if (seen.empty() || seen.back() != melee->weapon.CurrentState())
                seen.push_back(melee->weapon.CurrentState());
        }
        EXPECT_THAT(seen,
                    testing::ElementsAre(State::Windup, State::Active, State::Recovery, State::Idle, State::Windup))
            << "a press at idle starts the next swing only then";
        // The forty frames end before the second swing reaches its own kick.
        EXPECT_EQ(melee->recoils, 1);
        EXPECT_EQ(world.TakeEvents().size(), c.target ? 1u : 0u);
    }
}

// The wall's front face is at z 0.95 and the tip at (0.2, 1.4, 0.8), so the ray finds the wall,
// while the prop is reached only around the tip. Exactly one event for each means that ray and
// sphere share one record of what was struck.
TEST(Melee, AStrikeHandlesEachColliderOnceBetweenRayAndSphere) {
    WeaponWorld world;
    world.AddVoxelWall({0.0f, 1.6f, 1.0f}, {20, 20, 1}, Type::Wood);
    Collider& prop = world.AddBox({0.2f, 1.4f, 0.82f}, Vec3(0.1f), 2.0f, "Prop");  // inside the tip's sphere only
    DamageRecorder& recorder = prop.Owner().Add<DamageRecorder>();
    std::unique_ptr<Melee> melee = MakeMelee(world, HammerData());
    world.TakeEvents();
    Swing(world, melee->weapon);
    // The wall appears as Slot, because the event names the struck collider's object and not the
    // wall's root.
    EXPECT_THAT(world.TakeEvents(), testing::ElementsAre("OnMeleeHit Slot", "OnMeleeHit Prop"));
    ASSERT_EQ(recorder.hits.size(), 1u);
    EXPECT_EQ(recorder.hits[0].type, DamageType::Melee);
    EXPECT_EQ(recorder.hits[0].damage, 30.0f);
    const std::vector<CutCall> cuts = world.TakeCuts();
    ASSERT_EQ(cuts.size(), 2u) << "a damageable is cut while gore is on";
    EXPECT_EQ(cuts[0].radius, 0.25f);
    EXPECT_EQ(melee->recoils, 1);
}

// Each row runs in a world of its own. An empty material list lets the wooden wall through, while
// a list without Wood stops event, damage and cut alike. With gore off, only a damageable target
// is spared the cut. The kick comes in all rows.
TEST(Melee, WhatAStrikeCutsFollowsItsMaterialsAndTheSettings) {
    struct Case {
        const char* name;
        std::vector<Type> damagable;
        float radius;
        bool gore, destruction, damageable;
        int cuts, damage, events;
    };
    const Case cases[] = {
        {"a listed material", {Type::Wood}, 0.25f, true, true, false, 1, 0, 1},
        {"an unlisted material does nothing but its impact", {Type::Stone}, 0.25f, true, true, true, 0, 0, 0},
        {"gore off: damaged, not cut", {}, 0.25f, false, true, true, 0, 1, 1},
        {"gore off: a plain wall is still cut", {}, 0.25f, false, true, false, 1, 0, 1},
        {"destruction off", {}, 0.25f, true, false, false, 0, 0, 1},
        {"no radius never cuts", {}, 0.0f, true, true, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponWorld world;
        BoxObj& wall = world.AddVoxelWall({0.0f, 1.6f, 1.0f}, {20, 20, 1}, Type::Wood);
        // The recorder sits on the wall's root, two levels above the struck collider, so the
        // strike has to find it from below.
        DamageRecorder* const recorder = c.damageable ? &wall.Owner().Add<DamageRecorder>() : nullptr;
        *GameplaySettingsApplier::GoreEnabled = c.gore;
        *GameplaySettingsApplier::VoxelDestructionEnabled = c.destruction;
        auto data = HammerData();
        data->DamagableMaterials = c.damagable;
        data->DestructionRadius = c.radius;
        std::unique_ptr<Melee> melee = MakeMelee(world, data);
        world.TakeEvents();
        Swing(world, melee->weapon);
        EXPECT_EQ(static_cast<int>(world.TakeCuts().size()), c.cuts);
        if (recorder) {
            EXPECT_EQ(static_cast<int>(recorder->hits.size()), c.damage);
        }
        EXPECT_EQ(static_cast<int>(world.TakeEvents().size()), c.events);
        EXPECT_EQ(melee->recoils, 1);
    }
}

// The box named Right has its front at z 0.75, nearer than the wall's 0.95 but off to the side, so
// a ray straight ahead misses it. Three rays give two events, since the wall is reported once
// however many of them end on it.
TEST(Melee, ASliceCastsThreeRaysAndHandlesAColliderOnce) {
    WeaponWorld world;
    world.AddVoxelWall({0.0f, 1.6f, 1.0f}, {20, 20, 1}, Type::Wood, "Wide");
    world.AddBox({0.3f, 1.6f, 0.8f}, Vec3(0.1f), 0.0f, "Right");
    auto data = HammerData();
    data->DamageMode = EMeleeDamageMode::Slice;
    std::unique_ptr<Melee> melee = MakeMelee(world, data);
    world.TakeEvents();
    Swing(world, melee->weapon);
    EXPECT_THAT(world.TakeEvents(), testing::ElementsAre("OnMeleeHit Slot", "OnMeleeHit Right"));
}

// The body is on the crate and the collider on its child, so moving the child changes which body
// the collider belongs to. A weapon that looked up the body only after the cut would push the
// pool's.
TEST(Melee, ACutThatPoolsTheStruckColliderStillPushesTheBodyThatWasHit) {
    WeaponWorld world;
    SceneObject& crate = SceneObject::Create("Crate");
    crate.SetPosition({0.0f, 1.6f, 1.0f});
    Rigidbody& crateBody = crate.Add<Rigidbody>();
    crateBody.SetMass(5.0f);
    // Without gravity the crate waits in place, and its speed afterwards comes from the strike
    // alone.
    crateBody.SetUseGravity(false);
    crate.AddChild("Shell").Add<BoxCollider>().SetSize(Vec3(0.4f));
    Collider& pool = world.AddBox({0.0f, -50.0f, 0.0f}, Vec3(1.0f), 5.0f, "PoolBody");
    pool.AttachedBody()->SetUseGravity(false);
    // A cut that hands the struck collider to another body, as returning it to the pool does.
    CutRequests::routes->tryDestruct = [&](SceneObject* target, const Vec3&, float, const Vec3&) {
        target->SetParent(&pool.Owner());
        return true;
    };
    std::unique_ptr<Melee> melee = MakeMelee(world, HammerData());
    Swing(world, melee->weapon, 0.4f);
    EXPECT_NEAR(LengthSquared(pool.AttachedBody()->Velocity()), 0.0f, 1e-6f);
    EXPECT_NEAR(crateBody.Velocity().z, 6.0f, 0.1f) << "30 units of impulse on 5 kg, along the view";
}

TEST(Melee, TheSwingTriggersTheAnimator) {
    WeaponWorld world;
    std::unique_ptr<Melee> melee = MakeMelee(world, HammerData());
    SceneObject& mesh = melee->weapon.Owner().AddChild("Mesh");
    Animator& animator = mesh.Add<Animator>();
    // The clip peaks 0.1 up at 0.1 s and is back at rest at 0.3 s. The first run stops near the
    // peak, hence the looser 0.08, and the second ends at 0.4 s, past the last key.
    animator.AddClip("Attack",
                     {{0.0f, {}, Quat()}, {0.1f, {0.0f, 0.1f, 0.0f}, Euler(-40.0f, 0.0f, 0.0f)}, {0.3f, {}, Quat()}});
    melee->weapon.animator = &animator;
    melee->weapon.PrimaryDown();
    EXPECT_TRUE(animator.IsPlaying());
    world.world.Run(0.1s);
    EXPECT_GT(mesh.LocalPosition().y, 0.08f);
    world.world.Run(0.3s);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_NEAR(mesh.LocalPosition().y, 0.0f, 1e-5f) << "back at rest";
}

}  // namespace
}  // namespace rf
