/*
 * Checks small scene components one at a time, by running frames or calling them directly and
 * reading the outcome from bodies, labels, effect pools and audio sources. The dead zone test runs
 * in the full playground, since it needs a falling player, while the others create the objects
 * they need in a TestWorld. Cases in a loop get a new world each, so nothing pooled or playing
 * carries over.
 */
#include <gmock/gmock.h>

#include "gameplay/player/PlayerFixture.h"
#include "gameplay/scene/DeadZoneTrigger.h"
#include "gameplay/scene/GameVersion.h"
#include "gameplay/scene/HitEffect.h"
#include "gameplay/scene/KinematicRotator.h"
#include "platform/audio/Tones.h"
#include "platform/canvas/Label.h"
#include "platform/core/Application.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "world/VFXManager.h"
#include "world/sound/SFXManager.h"

namespace rf {
namespace {

TEST(KinematicRotator, TurnsAtItsRateAboutItsOwnAxis) {
    // The rate is not set below, so 90 degrees a second is what the component brings itself: half
    // a second gives 45 degrees. A zero axis must leave the body as it was.
    for (const auto& [axis, turned] : {std::pair{axis::up, 90.0f}, {Vec3(), 0.0f}}) {
        TestWorld world;
        world.frameTime = 0.02s;
        SceneObject& platform = SceneObject::Create("Platform");
        // The tilt separates the platform's own up from the world's. A turn about the world's up
        // would swing the tilted axis round and fail the last check.
        platform.SetRotation(Euler(0.0f, 0.0f, 30.0f));
        platform.Add<BoxCollider>();
        Rigidbody& body = platform.Add<Rigidbody>();
        platform.AddWith<KinematicRotator>([&](KinematicRotator& rotator) {
            rotator.rb = &body;
            rotator.axis = axis;
        });
        EXPECT_TRUE(body.IsKinematic());
        const Quat start = body.Rotation();
        world.Run(0.5s);
        EXPECT_NEAR(Angle(start, body.Rotation()), turned * 0.5f, 0.01f);
        EXPECT_NEAR(Angle(start * axis::up, body.Rotation() * axis::up), 0.0f, 0.01f) << "its own up stays put";
    }
}

TEST(DeadZoneTrigger, APlayerFallingInIsPutBackAtTheStartStillFalling) {
    PlayerWorld player;
    player.Step();
    const Vec3 start = player.Find("DeadZone").Get<DeadZoneTrigger>()->StartPosition();
    EXPECT_EQ(start, Vec3());
    player.movement->Teleport({30.0f, 0.0f, 0.0f});
    player.world.log.Take("Player teleported to");
    // Height and speed are tested together to recognise the moment after the return. From rest at
    // height 0 under 9.81 m/s², a fall reaches 5 m/s only after about 1.27 m, which is already
    // below -1, so the first fall alone does not meet both conditions.
    ASSERT_TRUE(
        player.world.RunUntil([&] { return player.Position().y > -1.0f && player.Body().Velocity().y < -5.0f; }, 4s));
    EXPECT_LT(Distance(player.Position(), start), 0.5f);
}

TEST(GameVersion, ShowsTheProjectVersionOnItsLabel) {
    TestWorld world;
    SceneObject& root = SceneObject::Create("Version");
    Label& label = root.Add<Label>();
    root.AddWith<GameVersion>([&](GameVersion& version) { version.text = &label; });
    EXPECT_EQ(label.Text(), Application::Version());
    // The pattern has to match the whole text, so "1.2" passes and "1.2.3" does not.
    EXPECT_THAT(label.Text(), testing::MatchesRegex("[0-9]+\\.[0-9]+"));

    SceneObject::Create("Unlabelled").Add<GameVersion>();
    EXPECT_EQ(world.log.Take("[GameVersion] No label is set on 'Unlabelled'."), 1);
}

TEST(HitEffect, ShowsItsEffectFacingAlongTheNormalAndPlaysItsSoundAtTheHit) {
    struct Case {
        const char* vfxKey;
        const char* sfxKey;
        bool shows;
        bool sounds;
    };
    // Either key may be missing without stopping the other's half of the effect. Keys made of
    // nothing but whitespace count as no key, and must not be looked up and reported as unknown.
    for (const auto& [vfxKey, sfxKey, shows, sounds] : {Case{"puff", "boom", true, true},
                                                        {"puff", " \t", true, false},
                                                        {"", "boom", false, true},
                                                        {"  ", "", false, false}}) {
        SCOPED_TRACE(fmt::format("'{}' '{}'", vfxKey, sfxKey));
        TestWorld world;
        SceneObject::Create("VFX").AddWith<VFXManager>(
            [](VFXManager& manager) { manager._library = std::make_shared<VFXLibrary>(); });
        VFXManager::Register("puff", Template::Make("Puff", [](SceneObject& root) { root.Add<ParticleSystem>(); }));
        SFXManager& sfx = SceneObject::Create("WorldSFX").Add<SFXManager>();
        sfx.Register("boom", Tone());
        HitEffect& target = SceneObject::Create("Target").AddWith<HitEffect>([&](HitEffect& effect) {
            effect._vfxKey = vfxKey;
            effect._sfxKey = sfxKey;
        });

        const Vec3 point(1.0f, 2.0f, 3.0f);
        // A slanted normal shows that the effect really is rotated. It is normalised because the
        // check compares it with a rotated unit axis.
        const Vec3 normal = Normalized(Vec3(0.0f, 1.0f, -1.0f));
        target.OnDamaged({.damage = 50.0f, .hitPoint = point, .hitNormal = normal, .type = DamageType::Bullet});

        const std::vector<SceneObject*> effects = VFXManager::Instance()->PoolOf("puff");
        // This has to be an ASSERT, as the first element is read next and an empty pool has none.
        ASSERT_EQ(effects.size(), shows ? 1u : 0u);
        if (shows) {
            EXPECT_EQ(effects[0]->Position(), point);
            EXPECT_NEAR(Distance(effects[0]->Rotation() * axis::forward, normal), 0.0f, 1e-5f);
        }
        std::vector<AudioSource*> playing = sfx.Owner().GetAllInChildren<AudioSource>();
        // Sources that exist but are silent are dropped, so the count covers just what the hit set
        // playing.
        std::erase_if(playing, [](const AudioSource* source) { return !source->IsPlaying(); });
        ASSERT_EQ(playing.size(), sounds ? 1u : 0u);
        if (sounds) {
            EXPECT_EQ(playing[0]->Owner().Position(), point);
            EXPECT_EQ(playing[0]->volume, 1.0f);
            EXPECT_EQ(playing[0]->pitch, 1.0f);
        }
        EXPECT_EQ(world.log.Take("Key not found"), 0);
    }
}

}  // namespace
}  // namespace rf
