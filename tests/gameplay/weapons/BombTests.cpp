/*
 * Sets off bombs in a small weapon world and checks what each explosion cuts, damages and throws.
 * Most tests share one pattern: ShrapnelOnly gives data without blast or randomness, a test
 * switches on the effect it studies, MakeBomb places the bomb, and Explode runs the explosion at
 * once. Cuts are then read with TakeCuts and damage from recorder components, while impulses show
 * as velocities only after a physics step. Positions are offsets from one shared site, so expected
 * distances can be read straight from the numbers.
 */
#include <gmock/gmock.h>

#include "foundation/settings/GameplaySettingsApplier.h"
#include "gameplay/weapons/BombBehaviour.h"
#include "gameplay/weapons/WeaponWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "support/Matchers.h"

namespace rf {
namespace {

using Type = VoxelMaterialType;
constexpr Vec3 site{0.0f, 1.6f, 10.0f};  // well away from the player

// Zero spread, jitter and variance make rays, hole sizes and damage exact enough to compare with
// fixed numbers. With ExplodeOnStart off, the bomb waits for an explicit Explode. Stone and wood
// let rays through; tests use metal as the material that does not.
std::shared_ptr<BombDataSO> ShrapnelOnly() {
    auto data = std::make_shared<BombDataSO>();
    data->BlastRadius = 0.0f;
    data->ShrapnelAimSpread = 0.0f;
    data->HoleRadiusJitter = 0.0f;
    data->ShrapnelDamageVariance = 0.0f;
    data->PenetrableMaterials = {Type::Stone, Type::Wood};
    data->ExplodeOnStart = false;
    return data;
}

// The reference is good only while the bomb's object lives. It outlasts the Explode call itself,
// but a test that runs the world past an explosion has to hold a Ref instead, which turns null
// when the bomb is gone.
BombBehaviour& MakeBomb(WeaponWorld& world, std::shared_ptr<BombDataSO> data, const Vec3& at = site,
                        bool withBody = false) {
    SceneObject& bomb = world.Instantiate([&](SceneObject& root) {
        root.AddWith<BombBehaviour>([&](BombBehaviour& behaviour) { behaviour._data = data; });
        root.Add<SphereCollider>().SetRadius(0.15f);
        if (withBody) root.Add<Rigidbody>().SetMass(2.0f);
    });
    bomb.SetPosition(at);
    return *bomb.Get<BombBehaviour>();
}

/// Sets off another bomb the first time it is damaged, and writes down what it takes.
class Tripwire : public Component, public IDamageable {
public:
    Ref<BombBehaviour> next;
    std::vector<DamageInfo> hits;
    void OnDamaged(const DamageInfo& info) override {
        // The hit is written down before the next bomb goes off, so the record is complete even
        // though the explosion nests inside this call.
        hits.push_back(info);
        if (BombBehaviour* const bomb = next) bomb->Explode();
    }
};

/// Three weightless 5 kg boxes in a row along z, held together by fixed joints: a figure in small.
std::vector<Rigidbody*> AddJointedRow(WeaponWorld& world, const Vec3& centre) {
    // The 0.4 boxes stand 0.5 apart, which leaves gaps of 0.1 and makes the row 1.4 long.
    std::vector<Rigidbody*> parts;
    for (const float z : {-0.5f, 0.0f, 0.5f}) {
        Collider& box = world.AddBox(centre + Vec3(0.0f, 0.0f, z), Vec3(0.4f), 5.0f, "Part");
        Rigidbody& body = *box.AttachedBody();
        body.SetUseGravity(false);
        // Each part after the first is tied to the one before it, so three parts need two joints.
        if (!parts.empty()) box.Owner().Add<FixedJoint>().connectedBody = parts.back();
        parts.push_back(&body);
    }
    return parts;
}

TEST(Bomb, DefaultDataGoesOffOnceAfterItsFuseWithoutACrater) {
    WeaponWorld world;
    auto data = std::make_shared<BombDataSO>();
    data->DrawDebug = true;
    Ref<BombBehaviour> bomb = &MakeBomb(world, data);
    // The two runs bracket the fuse: still whole at 1.4 s, gone by 1.6 s.
    world.world.Run(1.4s);
    EXPECT_FALSE(bomb->Exploded());
    world.world.Run(0.2s);
    EXPECT_FALSE(bomb) << "gone once it went off";
    EXPECT_EQ(world.world.log.Take("[Bomb] 'Made' взрыв @ (0.00, 1.60, 10.00)"), 1);
    EXPECT_TRUE(world.TakeCuts().empty()) << "no crater, nothing near";

    BombBehaviour& twice = MakeBomb(world, data);
    // Explode is called directly, without waiting for the fuse. The second call must do nothing,
    // which shows as a single log line.
    twice.Explode();
    twice.Explode();
    EXPECT_EQ(world.world.log.Take("[Bomb]"), 1);
}

TEST(Bomb, ShrapnelHolesShrinkWithThePowerLeftAndStopAtTheLastWall) {
    WeaponWorld world;
    // Walls one voxel thick, each voxel 0.1, so the near face of a wall centred at 2.0 lies at
    // 1.95.
    BoxObj& near = world.AddVoxelWall(site + Vec3(0.0f, 0.0f, 2.0f), {20, 20, 1}, Type::Stone, "Near");
    world.AddVoxelWall(site + Vec3(0.0f, 0.0f, 3.0f), {20, 20, 1}, Type::Stone, "Far");
    world.AddVoxelWall(site + Vec3(0.0f, 0.0f, 4.0f), {20, 20, 1}, Type::Stone, "Beyond");
    DamageRecorder& recorder = near.Owner().Add<DamageRecorder>();
    MakeBomb(world, ShrapnelOnly()).Explode();

    // Three rays along one line: the later ones find the same spots and merge into the first ray's holes.
    const std::vector<CutCall> cuts = world.TakeCuts();
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0].kind, "anchored");
    EXPECT_EQ(cuts[0].target->name, "Near");
    EXPECT_NEAR(cuts[0].radius, 0.18f, 1e-5f) << "full power";
    // The cut is centred 0.02 beyond the face that the ray struck, inside the wall.
    EXPECT_NEAR(cuts[0].point.z, site.z + 1.95f + 0.02f, 1e-4f);
    EXPECT_EQ(cuts[1].target->name, "Far");
    // The first wall takes 12 of the power of 20. The remaining 8 is a fraction of 0.4, which
    // scales the variable 0.13 of the radius: 0.05 + 0.052 = 0.102. That is not enough to get past
    // the second wall, so "Beyond" stays uncut.
    EXPECT_NEAR(cuts[1].radius, 0.05f + 0.4f * 0.13f, 1e-5f) << "power 8 of 20 left";
    for (const CutCall& cut : cuts) {
        EXPECT_TRUE(cut.critical);
        EXPECT_EQ(cut.limit, CutRequests::noTargetLimit);
    }
    // Merging applies to holes only. All three rays still deal their damage to the near wall,
    // though it was cut just once.
    ASSERT_EQ(recorder.hits.size(), 3u) << "each ray damages what it passes";
    EXPECT_EQ(recorder.hits[0].type, DamageType::Explosion);
    EXPECT_EQ(recorder.hits[0].damage, 60.0f);
}

TEST(Bomb, HolesMergeStayOutOfTheCraterAndAreCappedPerVoxelObject) {
    struct Case {
        const char* name;
        float crater;
        bool boxesBehind, wallBehind;
        int holes;  ///< Shrapnel holes, the crater left out.
    };
    const Case cases[] = {
        {"five rays through one wall leave three holes in it", 0.0f, true, false, 3},
        {"a smaller hole close behind a larger one merges into it", 0.0f, false, true, 1},
        {"holes inside the crater are left to it", 2.5f, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponWorld world;
        world.AddVoxelWall(site + Vec3(0.0f, 0.0f, 2.0f), {60, 20, 1}, Type::Stone, "Front");
        if (c.wallBehind) world.AddVoxelWall(site + Vec3(0.0f, 0.0f, 2.1f), {60, 20, 1}, Type::Stone, "Behind");
        if (c.boxesBehind) {
            // Rays towards these boxes cross the front wall at about x = ±0.33 and ±0.98 (1.5 ×
            // 1.95 / 3), beside the wall's own ray at 0. Five rays thus meet one voxel object, of
            // which three may leave holes.
            for (const float x : {-1.5f, -0.5f, 0.5f, 1.5f}) world.AddBox(site + Vec3(x, 0.0f, 3.0f), Vec3(0.2f));
        }
        // Bombs cut whatever the setting that stops the weapons' cuts.
        *GameplaySettingsApplier::VoxelDestructionEnabled = false;
        auto data = ShrapnelOnly();
        // At 2.5 the crater reaches past the front wall's face, 1.95 away, so the spots where
        // shrapnel would cut lie inside it.
        data->CraterRadius = c.crater;
        MakeBomb(world, data).Explode();
        const std::vector<CutCall> cuts = world.TakeCuts();
        // Counting critical cuts leaves the crater out, since it is queued as an ordinary one.
        EXPECT_EQ(std::ranges::count(cuts, true, &CutCall::critical), c.holes);
        for (const CutCall& cut : cuts) {
            if (cut.critical) {
                EXPECT_EQ(cut.target->name, "Front");
            }
        }
    }
}

TEST(Bomb, AnImpenetrableSurfaceStopsARayAndAPlainOneIsDamagedAndPushed) {
    WeaponWorld world;
    BoxObj& metal = world.AddVoxelWall(site + Vec3(0.0f, 0.0f, 2.0f), {20, 20, 1}, Type::Metal, "Metal");
    DamageRecorder& shielded = metal.Owner().Add<DamageRecorder>();
    // The crate stands on the opposite side from the metal wall, so its ray has a clear path and
    // the two outcomes stay independent.
    Collider& crate = world.AddBox(site + Vec3(0.0f, 0.0f, -3.0f), Vec3(0.5f), 10.0f, "Crate");
    crate.AttachedBody()->SetUseGravity(false);
    DamageRecorder& struck = crate.Owner().Add<DamageRecorder>();
    MakeBomb(world, ShrapnelOnly()).Explode();
    EXPECT_TRUE(world.TakeCuts().empty());
    EXPECT_TRUE(shielded.hits.empty());
    ASSERT_EQ(struck.hits.size(), 1u);
    // An impulse changes the velocity only when physics steps, so the crate is read after one.
    world.world.Step();
    EXPECT_NEAR(crate.AttachedBody()->Velocity().z, -24.0f, 0.5f) << "800 × 0.3 of impulse on 10 kg";
}

TEST(Bomb, TheBlastThrowsWhatNoImpenetrableVoxelWallShields) {
    WeaponWorld world;
    auto data = ShrapnelOnly();
    data->BlastRadius = 6.0f;
    // Shrapnel reaches 2 while the nearest wall face is 2.9 away, so whatever moves the props is
    // the blast alone.
    data->ShrapnelRadius = 2.0f;
    data->CraterRadius = 1.0f;
    // Metal is the one material used here that is left off the list, which is what makes its wall
    // a shield.
    data->PenetrableMaterials = {Type::Default, Type::Wood,   Type::Glass,  Type::Stone,
                                 Type::Rubber,  Type::Bricks, Type::Plastic};
    const auto prop = [&](const Vec3& offset, const std::string& name) -> Rigidbody& {
        Collider& box = world.AddBox(site + offset, Vec3(0.4f), 20.0f, name);
        box.AttachedBody()->SetUseGravity(false);
        return *box.AttachedBody();
    };
    Rigidbody& open = prop({4.0f, 0.0f, 0.0f}, "Open");
    Rigidbody& behindMetal = prop({-4.0f, 0.0f, 0.0f}, "BehindMetal");
    world.AddVoxelWall(site + Vec3(-3.0f, 0.0f, 0.0f), {1, 20, 20}, Type::Metal, "MetalWall");
    Rigidbody& behindConcrete = prop({0.0f, 0.0f, 4.0f}, "BehindConcrete");
    // A plain collider with no voxels. It stands in the way just as the metal wall does, yet must
    // not shield the box behind it.
    world.AddBox(site + Vec3(0.0f, 0.0f, 3.0f), {2.0f, 2.0f, 0.2f}, 0.0f, "ConcreteWall");
    MakeBomb(world, data).Explode();
    world.world.Step();
    EXPECT_GT(open.Velocity().x, 1.0f);
    EXPECT_NEAR(Length(behindMetal.Velocity()), 0.0f, 1e-4f);
    EXPECT_GT(behindConcrete.Velocity().z, 1.0f);
    const std::vector<CutCall> cuts = world.TakeCuts();
    ASSERT_FALSE(cuts.empty());
    EXPECT_EQ(cuts[0].kind, "queued");
    EXPECT_EQ(cuts[0].radius, 1.0f);
    EXPECT_FALSE(cuts[0].critical) << "the crater is an ordinary carve";
}

TEST(Bomb, JointedBodiesAreThrownAsOneBodyOfTheirWholeMass) {
    // Each part is found by the blast and draws a shrapnel ray of its own, yet the row must fly as the lone 15 kg
    // box on the other side does, every part at one speed, and the shrapnel must push it once.
    struct Case {
        const char* name;
        float blastRadius, shrapnelRadius;
        float speed;  ///< Of the lone box, and so of every part; 0 where the fall-off decides it.
    };
    for (const auto& [name, blastRadius, shrapnelRadius, speed] :
         {Case{"blast", 6.0f, 0.0f, 0.0f}, Case{"shrapnel", 0.0f, 6.0f, 800.0f * 0.3f / 15.0f}}) {
        SCOPED_TRACE(name);
        WeaponWorld world;
        auto data = ShrapnelOnly();
        // One of the two radii is zero in each case, so the blast and the shrapnel are tested
        // apart.
        data->BlastRadius = blastRadius;
        data->ShrapnelRadius = shrapnelRadius;
        const std::vector<Rigidbody*> row = AddJointedRow(world, site + Vec3(3.0f, 0.0f, 0.0f));
        // The same length, 3 × 0.4 + 2 × 0.1 = 1.4, and the same 15 kg as the row, mirrored across
        // the bomb, so both face it alike.
        Collider& lone = world.AddBox(site + Vec3(-3.0f, 0.0f, 0.0f), Vec3(0.4f, 0.4f, 1.4f), 15.0f, "Lone");
        lone.AttachedBody()->SetUseGravity(false);
        MakeBomb(world, data).Explode();
        world.world.Step();
        const float loneSpeed = Length(lone.AttachedBody()->Velocity());
        EXPECT_GT(loneSpeed, 1.0f);
        if (speed > 0.0f) {
            // The impulse of 800 × 0.3 = 240 on 15 kg gives 16 m/s. Pushing the row once for each
            // part would give three times that.
            EXPECT_NEAR(loneSpeed, speed, 0.1f);
        }
        for (const Rigidbody* part : row) {
            EXPECT_THAT(part->Velocity(), IsNear(row.front()->Velocity(), 0.05f)) << "no part wrenched from the rest";
            EXPECT_NEAR(Length(part->Velocity()), loneSpeed, 0.1f);
        }
    }
}

TEST(Bomb, DamageThatSetsOffAnotherBombLeavesThisExplosionWhole) {
    WeaponWorld world;
    auto data = ShrapnelOnly();
    data->BlastRadius = 5.0f;
    // Placed 40 units off, so its own explosion adds no hits to the walls, which are expected to
    // record one each.
    BombBehaviour& second = MakeBomb(world, ShrapnelOnly(), site + Vec3(0.0f, 0.0f, 40.0f));
    std::vector<Tripwire*> walls;
    for (const float x : {-1.5f, 1.5f}) {
        BoxObj& wall = world.AddVoxelWall(site + Vec3(x, 0.0f, 2.0f), {10, 10, 1}, Type::Stone, "Wall");
        // Both walls trigger the same bomb. The second trigger finds it already exploded and
        // changes nothing.
        walls.push_back(&wall.Owner().AddWith<Tripwire>([&](Tripwire& wire) { wire.next = &second; }));
    }
    Collider& crate = world.AddBox(site + Vec3(0.0f, 0.0f, -2.0f), Vec3(0.4f), 20.0f, "Crate");
    crate.AttachedBody()->SetUseGravity(false);
    MakeBomb(world, data).Explode();
    EXPECT_TRUE(second.Exploded());
    for (const Tripwire* wall : walls) EXPECT_EQ(wall->hits.size(), 1u);
    world.world.Step();
    // The crate is thrown by the first bomb after the nested explosion has run in the middle of
    // it. Were the bombs to share a working list, the nested one could overwrite it and the crate
    // would stay put.
    EXPECT_LT(crate.AttachedBody()->Velocity().z, -1.0f) << "the first bomb's blast list survived the second";
}

TEST(Bomb, TenBombsInAHeapGoOffCleanly) {
    WeaponWorld world;
    world.AddBox({0.0f, -0.5f, 10.0f}, {20.0f, 1.0f, 20.0f}, 0.0f, "Floor");
    world.AddVoxelWall({0.0f, 1.0f, 12.0f}, {30, 20, 2}, Type::Bricks, "Wall");
    auto data = std::make_shared<BombDataSO>();
    data->CraterRadius = 1.0f;
    data->FuseTime = 0.5f;
    data->PenetrableMaterials = {Type::Bricks};
    std::vector<Ref<BombBehaviour>> bombs;
    for (int i = 0; i < 10; ++i) {
        // Spheres of radius 0.15 stacked 0.35 apart do not overlap at the start, and the small
        // sideways shifts make the heap topple unevenly.
        const Vec3 at{0.1f * static_cast<float>(i % 3), 0.2f + 0.35f * static_cast<float>(i), 10.0f};
        // These bombs have bodies, so they fall and can be thrown by one another while their equal
        // fuses run out together.
        bombs.emplace_back(&MakeBomb(world, data, at, true));
    }
    world.world.Run(2s);
    for (const Ref<BombBehaviour>& bomb : bombs) EXPECT_FALSE(bomb);
    const std::vector<CutCall> cuts = world.TakeCuts();
    // Only craters are queued. Shrapnel holes in the brick wall are recorded under another kind
    // and do not disturb the count.
    EXPECT_EQ(std::ranges::count(cuts, std::string("queued"), &CutCall::kind), 10) << "one crater each";
}

}  // namespace
}  // namespace rf
