/*
 * Fires guns at walls, crates, a floor and a ceiling, and checks the events, cuts, damage, effects
 * and timing that follow. RaycastData gives a gun whose pellets are rays with power to spare,
 * MakeGun hangs it on the world's view, and PrimaryDown fires it. The world records events, hits
 * and cuts, and each Take call empties its record, so leftovers are taken before the shot where
 * exact lists matter. The last test flies a bullet tracer by itself in a plain TestWorld.
 */
#include <gmock/gmock.h>

#include "foundation/settings/GameplaySettingsApplier.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/weapons/BulletTracer.h"
#include "gameplay/weapons/FirearmBehaviour.h"
#include "gameplay/weapons/WeaponWorld.h"
#include "platform/math/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Template.h"
#include "world/BulletDecalManager.h"
#include "world/VFXManager.h"

namespace rf {
namespace {

using Type = VoxelMaterialType;

// Power of 1000 keeps penetration from running out unless a test lowers it. Metal is not on the
// list, so it stops a pellet.
std::shared_ptr<FireWeaponToolDataSO> RaycastData() {
    auto data = std::make_shared<FireWeaponToolDataSO>();
    data->WeaponType = EFireWeaponType::Raycast;
    data->DestructionRadius = 0.3f;
    data->PenetrationPower = 1000.0f;
    data->PenetrableMaterials = {Type::Wood, Type::Bricks, Type::Glass};
    return data;
}

/// A gun held before the view, its muzzle 0.4 m ahead, reporting each use to `uses`.
FirearmBehaviour& MakeGun(WeaponWorld& world, std::shared_ptr<FireWeaponToolDataSO> data) {
    SceneObject& gun = world.Instantiate(
        [&](SceneObject& root) {
            root.SetLocalPosition({0.2f, -0.2f, 0.3f});
            root.AddChild("FirePoint", {0.0f, 0.0f, 0.4f});
            root.Add<BaseTool>();
            // The data is assigned while the object is being built, so the firearm has it before
            // the finished gun is handed to a test.
            root.AddWith<FirearmBehaviour>([&](FirearmBehaviour& firearm) { firearm.weaponData = data; });
        },
        world.view);
    return *gun.Get<FirearmBehaviour>();
}

// Matches the start of a line, so events that carry a target's name after the event name are
// counted too.
int Count(const std::vector<std::string>& lines, std::string_view prefix) {
    return static_cast<int>(
        std::ranges::count_if(lines, [&](const std::string& line) { return line.starts_with(prefix); }));
}

TEST(Firearm, APelletStrikesEachThinWallOnceAndNeverMoreThanTwelve) {
    struct Case {
        const char* name;
        float power;
        Type first;
        int struck, cut;
    };
    // With power 12 and walls of strength 6, the first wall leaves 6 and the second leaves 0. The
    // third is still cut, but the pellet ends there. Running out of power thus costs the way
    // onward, not the hole, which is why zero power cuts one wall.
    const Case cases[] = {
        {"plenty of power through fifteen walls", 1000.0f, Type::Wood, 12, 12},
        {"power for two walls of strength 6 cuts the third and stops", 12.0f, Type::Wood, 3, 3},
        {"no power cuts the first wall only", 0.0f, Type::Wood, 1, 1},
        {"a material that is not penetrable stops it uncut", 1000.0f, Type::Metal, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponWorld world;
        // Fifteen walls are three more than a pellet may strike, so the limit of twelve decides
        // the first case rather than a lack of targets.
        for (int i = 0; i < 15; ++i)
            world.AddVoxelWall({0.0f, 1.6f, 3.0f + 0.5f * i}, {20, 20, 1}, i == 0 ? c.first : Type::Wood,
                               fmt::format("Wall{}", i));
        auto data = RaycastData();
        data->PenetrationPower = c.power;
        FirearmBehaviour& gun = MakeGun(world, data);
        // Drops whatever was reported while the gun was set up, as the event list is compared
        // whole below.
        world.TakeEvents();
        gun.PrimaryDown();

        std::vector<std::string> expected{"OnShoot"};
        // A hit on a voxel wall is reported under the name Slot, not the wall's own. The
        // impenetrable wall counts here as well: it is struck, only not cut.
        for (int i = 0; i < c.struck; ++i) expected.push_back(fmt::format("OnRaycastHit Slot"));
        EXPECT_EQ(world.TakeEvents(), expected);
        std::vector<float> depths;
        for (const RaycastHitData& hit : world.raycastHits) depths.push_back(hit.Point.z);
        // Near faces lie half a 0.1 voxel before the walls' centres: 2.95, 3.45, 3.95 and so on. A
        // wall struck twice would shift the later depths.
        for (int i = 0; i < c.struck; ++i) EXPECT_NEAR(depths[i], 2.95f + 0.5f * i, 1e-3f) << "each wall once";
        const std::vector<CutCall> cuts = world.TakeCuts();
        ASSERT_EQ(static_cast<int>(cuts.size()), c.cut);
        for (const CutCall& cut : cuts) {
            EXPECT_EQ(cut.radius, 0.3f);
            // Exactly forward although the muzzle sits to the side of the view, and the same after
            // each wall, so penetration does not bend the path.
            EXPECT_THAT(cut.direction, testing::Eq(axis::forward));
        }
    }
}

TEST(Firearm, EveryPenetrationSpendsItsDistanceAndASkinOfRange) {
    WeaponWorld world;
    // Near faces are at 0.95, 1.95, 2.95 and 3.95, measured from the view and not from the muzzle.
    // After each wall the ray starts again 0.02 beyond the face it struck, which is why later gaps
    // are 0.98.
    for (int i = 0; i < 4; ++i) world.AddVoxelWall({0.0f, 1.6f, 1.0f + i}, {20, 20, 1}, Type::Wood);
    auto data = RaycastData();
    // 0.95 to the first wall leaves 1.93; 0.98 to the second leaves 0.93, short of the 0.98 to the third.
    data->MaxRange = 2.9f;
    MakeGun(world, data).PrimaryDown();
    EXPECT_EQ(world.TakeCuts().size(), 2u);
}

TEST(Firearm, SettingsDecideWhatIsCutNeverWhatIsDamaged) {
    struct Case {
        const char* name;
        bool gore, destruction, damageable;
        int cuts, damage;
    };
    // Turning gore off spares only walls that can be damaged, while turning destruction off spares
    // both kinds. Damage is dealt in each row that has something to receive it.
    const Case cases[] = {
        {"both on, plain wall", true, true, false, 1, 0},
        {"both on, damageable wall", true, true, true, 1, 1},
        {"gore off, damageable wall is damaged, not cut", false, true, true, 0, 1},
        {"gore off, plain wall is still cut", false, true, false, 1, 0},
        {"destruction off", true, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponWorld world;
        BoxObj& wall = world.AddVoxelWall({0.0f, 1.6f, 3.0f}, {20, 20, 1}, Type::Bricks);
        DamageRecorder* const recorder = c.damageable ? &wall.Owner().Add<DamageRecorder>() : nullptr;
        *GameplaySettingsApplier::GoreEnabled = c.gore;
        *GameplaySettingsApplier::VoxelDestructionEnabled = c.destruction;
        MakeGun(world, RaycastData()).PrimaryDown();
        EXPECT_EQ(static_cast<int>(world.TakeCuts().size()), c.cuts);
        // A plain wall has no recorder, so its damage column of 0 is not checked.
        if (recorder) {
            ASSERT_EQ(static_cast<int>(recorder->hits.size()), c.damage);
            EXPECT_EQ(recorder->hits[0].type, DamageType::Bullet);
        }
    }
}

TEST(Firearm, ANonVoxelSurfaceEndsThePelletAndIsPushedLikeEveryOther) {
    WeaponWorld world;
    Collider& crate = world.AddBox({0.0f, 1.6f, 3.0f}, Vec3(0.5f), 10.0f, "Crate");
    DamageRecorder& recorder = crate.Owner().Add<DamageRecorder>();
    // Wood would be cut if the pellet reached it. The empty cut list below proves that the crate
    // in front ended the flight.
    world.AddVoxelWall({0.0f, 1.6f, 5.0f}, {20, 20, 1}, Type::Wood);
    auto data = RaycastData();
    data->ImpulseForce = 20.0f;
    data->Damage = 12.0f;
    MakeGun(world, data).PrimaryDown();
    EXPECT_THAT(world.TakeEvents(), testing::ElementsAre("OnShoot", "OnRaycastHit Crate"));
    ASSERT_EQ(recorder.hits.size(), 1u);
    EXPECT_EQ(recorder.hits[0].damage, 12.0f);
    EXPECT_EQ(recorder.hits[0].type, DamageType::Bullet);
    EXPECT_TRUE(world.TakeCuts().empty());
    // The push shows in the velocity only after a physics step. Gravity acts on the crate as well,
    // so only z is compared.
    world.world.Step();
    EXPECT_NEAR(crate.AttachedBody()->Velocity().z, 2.0f, 0.2f) << "20 units of impulse on 10 kg";
}

TEST(Firearm, ShotsAtFloorAndCeilingLeaveFiniteEffectsAndDecals) {
    // Straight down and straight up are the hard directions: the surface normal is parallel to the
    // up axis, where building a rotation from forward and up can degenerate into NaN.
    for (const float pitch : {90.0f, -90.0f}) {
        SCOPED_TRACE(pitch);
        WeaponWorld world;
        SceneObject& pools = SceneObject::Create("Pools");
        // The effects and decals need only a position and a rotation here, so one empty template
        // serves for all of them.
        const TemplatePtr empty = Template::Make("Empty", [](SceneObject&) {});
        pools.AddWith<VFXManager>([](VFXManager& effects) { effects._library = std::make_shared<VFXLibrary>(); });
        VFXManager::Register("concrete_impact", empty);
        VFXManager::Register("impact", empty);
        pools.AddWith<BulletDecalManager>([&](BulletDecalManager& decals) { decals._decalPrefab = empty; });
        world.AddBox({0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, 0.0f, "Floor");
        world.AddVoxelWall({0.0f, 4.0f, 0.0f}, {40, 1, 40}, Type::Metal, "Ceiling");
        // The gun is a child of the view, so turning the view aims it. A pitch of 90 looks at the
        // floor and -90 at the ceiling.
        world.view->SetLocalRotation(Euler(pitch, 0.0f, 0.0f));
        MakeGun(world, RaycastData()).PrimaryDown();

        // The plain floor draws the concrete effect, and the metal ceiling the general one.
        const std::vector<SceneObject*> effects =
            VFXManager::Instance()->PoolOf(pitch > 0 ? "concrete_impact" : "impact");
        ASSERT_EQ(effects.size(), 1u);
        const Quat effect = effects[0]->Rotation();
        EXPECT_TRUE(std::isfinite(effect.x) && std::isfinite(effect.y) && std::isfinite(effect.z) &&
                    std::isfinite(effect.w));
        // The effect's forward axis has to point out of the surface: up from the floor, down from
        // the ceiling.
        EXPECT_NEAR(Dot(effect * axis::forward, pitch > 0 ? axis::up : axis::down), 1.0f, 1e-4f);
        const SceneObject* const decal = BulletDecalManager::Instance()->Slots()[0].go;
        ASSERT_NE(decal, nullptr);
        EXPECT_TRUE(IsFinite(decal->Position()));
    }
}

TEST(Firearm, TheTriggerFollowsTheFireMode) {
    struct Case {
        const char* name;
        EFireMode mode;
        int burstCount;
        bool hold;
        int shots;  ///< In 0.55 s of presses every frame: FireRate 0.25, BurstDelay 0.1.
    };
    // With a rate of 0.25, single and automatic fire go off at about 0, 0.25 and 0.5 s, three
    // shots. Bursts start at those same times with 0.1 between their shots: 0, 0.1, 0.2, then
    // 0.25, 0.35, 0.45, then 0.5, seven in all. The rate runs from the start of a burst, not from
    // its last shot.
    const Case cases[] = {
        {"single shots need a press each, at most one per fire rate", EFireMode::Single, 3, false, 3},
        {"holding a single trigger fires once", EFireMode::Single, 3, true, 1},
        {"automatic fires while held", EFireMode::Automatic, 3, true, 3},
        {"a burst of three, the next one after the fire rate and the last burst", EFireMode::Burst, 3, false, 7},
        {"a burst count below one fires one a burst", EFireMode::Burst, 0, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponWorld world;
        auto data = RaycastData();
        data->FireMode = c.mode;
        data->BurstCount = c.burstCount;
        data->FireRate = 0.25f;
        FirearmBehaviour& gun = MakeGun(world, data);
        world.TakeEvents();
        for (int frame = 0; frame < 33; ++frame) {
            // A held trigger is pressed once, in the first frame, and reported as held afterwards.
            // Otherwise each frame counts as a new press.
            if (c.hold && frame > 0) {
                gun.PrimaryHeld();
            } else {
                gun.PrimaryDown();
            }
            // The order within a frame is trigger, gun tick, world step, so a shot is decided
            // before time moves on.
            gun.Tick();
            world.world.Step();
        }
        EXPECT_EQ(Count(world.TakeEvents(), "OnShoot"), c.shots);
    }
}

TEST(Firearm, SpreadPelletsRepeatWithTheSeed) {
    std::vector<Vec3> runs[2];
    for (std::vector<Vec3>& points : runs) {
        WeaponWorld world;
        // The generator is shared across the program, so each run reseeds it. Everything after
        // this line must draw from it in the same order in both runs, or the points would differ.
        Random::Shared() = Random(7);
        world.AddVoxelWall({0.0f, 1.6f, 3.0f}, {40, 40, 1}, Type::Wood);
        auto data = RaycastData();
        data->BulletCount = 8;
        data->Spread = 6.0f;
        MakeGun(world, data).PrimaryDown();
        for (const CutCall& cut : world.TakeCuts()) points.push_back(cut.point);
    }
    // Eight cuts mean that no pellet missed the wall, which is 4 units wide and high to leave room
    // for the spread.
    ASSERT_EQ(runs[0].size(), 8u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0][0], runs[0][1]) << "each pellet draws its own spread";
}

TEST(Firearm, ACutThatRemovesTheDamageableMidHitIsSafe) {
    WeaponWorld world;
    BoxObj& wall = world.AddVoxelWall({0.0f, 1.6f, 3.0f}, {20, 20, 1}, Type::Wood);
    world.AddVoxelWall({0.0f, 1.6f, 4.0f}, {20, 20, 1}, Type::Wood, "Behind");
    Ref<DamageRecorder> recorder = &wall.Owner().Add<DamageRecorder>();
    // As a cut that pools the struck object would: its components are gone before the damage is dealt.
    CutRequests::routes->tryDestruct = [&](SceneObject* target, const Vec3& point, float radius, const Vec3& dir) {
        // This route replaces the one that was there, so it has to record the cut itself for
        // TakeCuts to see it.
        world.cuts.push_back({"hit", target, point, radius, dir});
        // Runs for the first wall only: destroying the owner turns the Ref null, so the cut behind
        // destroys nothing. The first record's target no longer exists afterwards, and the test
        // reads just the number of cuts.
        if (recorder) recorder->Owner().DestroyNow();
        return true;
    };
    MakeGun(world, RaycastData()).PrimaryDown();
    EXPECT_EQ(world.TakeCuts().size(), 2u) << "the pellet goes on to the wall behind";
}

TEST(BulletTracer, FliesToItsEndAtItsSpeedAndIsGoneAfterItsLifetime) {
    TestWorld world;
    world.frameTime = 0.02s;
    SceneObject& streak = SceneObject::Create("Tracer");
    TrailRenderer& trail = streak.Add<TrailRenderer>();
    BulletTracer& tracer = streak.AddWith<BulletTracer>([&](BulletTracer& t) { t._trail = &trail; });
    const Ref<SceneObject> alive = &streak;
    // Moving the object first gives the trail some points, without which the check that Play
    // clears them would prove nothing.
    for (const float x : {-50.0f, -40.0f, -30.0f}) {
        streak.SetPosition({x, 0.0f, 0.0f});
        world.Step();
    }
    ASSERT_GT(trail.PositionCount(), 0);
    // Switched off here so that the check below shows Play turning it on again.
    trail.SetEnabled(false);

    tracer.Play({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 10.0f});
    EXPECT_EQ(streak.Position(), Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(trail.IsEnabled());
    EXPECT_EQ(trail.PositionCount(), 0) << "no streak is dragged from where the tracer was before";
    world.Step();
    EXPECT_NEAR(streak.Position().z, 4.0f, 1e-4f) << "200 m/s for one frame of 0.02 s";
    EXPECT_TRUE(tracer.Moving());
    // At 4 units a frame the tracer would be at 8 and then 12. The last step is cut short at the
    // end point, 10.
    world.Step(2);
    EXPECT_EQ(streak.Position(), Vec3(0.0f, 1.0f, 10.0f)) << "it stops on its end, not past it";
    EXPECT_FALSE(tracer.Moving());
    // With the three steps above, 1.86 s have passed since Play here and 2.06 s after the next
    // run, so the tracer has to vanish between the two, long after it has stopped moving.
    world.Run(1.8s);
    EXPECT_TRUE(alive);
    world.Run(0.2s);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace rf
