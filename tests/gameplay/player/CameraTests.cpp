/*
 * Checks how the player's view reacts to look, strafing, recoil and a UI lock, and how the carried
 * tools sway behind it. The tests write `scripted` input, which stays in force over the frames
 * until it is changed, and step the player's world. Expected values are worked out from rates and
 * frame times, so they depend on the default frame of 1/60 s.
 */
#include "foundation/state/GameState.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/PlayerSway.h"

namespace rf {
namespace {

TEST(PlayerCamera, PitchStopsAtTheLimitEitherWay) {
    // Pitch runs against the look's sign: -30 gives 30, while -200 would give 200 and stops at 80.
    for (const auto& [look, pitch] : {std::pair{-200.0f, 80.0f}, {150.0f, -80.0f}, {-30.0f, 30.0f}}) {
        SCOPED_TRACE(look);
        PlayerWorld player;
        player.scripted.look = {0.0f, look};
        player.Step();
        // Without this the second step would apply the look again and turn the 30 degrees into 60.
        player.scripted.look = {};
        player.Step();
        EXPECT_FLOAT_EQ(player.camera->VerticalRotation(), pitch);
        EXPECT_NEAR(Angle(player.View().Forward(), Euler(pitch, 0.0f, 0.0f) * axis::forward), 0.0f, 0.05f);
    }
}

TEST(PlayerCamera, StrafingRollsTheViewAndLettingGoRightsIt) {
    PlayerWorld player;
    player.scripted.move = {1, 0};
    player.Step();
    // The first frame covers a quarter of the way: 1/60 s at a rate of 15.
    EXPECT_NEAR(player.camera->RollRotation(), -2.0f * 0.25f, 1e-4f);
    // Each frame leaves three quarters of the gap, so after 60 more frames nothing measurable
    // remains of it.
    player.Run(1s);
    EXPECT_NEAR(player.camera->RollRotation(), -2.0f, 1e-3f);
    player.scripted.move = {};
    player.Run(1s);
    EXPECT_NEAR(player.camera->RollRotation(), 0.0f, 1e-3f);
}

TEST(PlayerCamera, ARecoilKicksAtOnceFollowsByThePhysicsStepAndDecays) {
    PlayerWorld player;
    CameraRecoilHandler& recoil = *player.player->GetInChildren<CameraRecoilHandler>();
    player.camera->AddCameraRecoil({.RecoilY = 0.0f, .RecoilZ = 0.0f});
    // The target moves within the call, before any step; with Y and Z zeroed the kick is about X
    // alone.
    EXPECT_EQ(recoil.TargetRotation(), Vec3(-2.0f, 0.0f, 0.0f));
    player.Step();
    const float target = -2.0f * (1.0f - 2.0f / 60.0f);
    EXPECT_NEAR(recoil.TargetRotation().x, target, 1e-5f);
    // The view follows the decayed target of about -1.933 and covers 6 * 0.02 = 0.12 of the way in
    // one physics step, about -0.232.
    EXPECT_NEAR(recoil.CurrentRotation().x, target * 6.0f * 0.02f, 1e-4f);
    player.Run(3s);
    EXPECT_GT(recoil.TargetRotation().x, -0.01f);
}

TEST(PlayerCamera, AUILockFreezesTheLookUntilItEnds) {
    PlayerWorld player;
    player.Step();
    GameState& state = *SceneObject::FindAny<GameState>();
    LockToken token = state.LockUI();
    EXPECT_FALSE(player.camera->IsEnabled() || player.movement->IsCameraEnabled());
    player.scripted.look = {20.0f, 20.0f};
    player.Step(3);
    EXPECT_EQ(player.camera->VerticalRotation(), 0.0f);
    EXPECT_NEAR(EulerAngles(player.Body().Rotation()).y, 0.0f, 1e-3f);
    state.UnlockUI(token);
    player.Step();
    // The look stayed at 20 during the lock. Exactly one frame of it may show now; had the three
    // locked frames been saved up, this would be -80.
    EXPECT_EQ(player.camera->VerticalRotation(), -20.0f);
}

TEST(PlayerSway, AFlickSwingsTheToolsAtMostTheSwayAngleAndStillnessBringsThemBack) {
    PlayerWorld player;
    SceneObject& tools = *player.player->GetInChildren<PlayerSway>()->swayHolder;
    const Quat base = tools.LocalRotation();
    player.scripted.look = {500.0f, -500.0f};
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        player.Step();
        widest = glm::max(widest, Angle(base, tools.LocalRotation()));
    }
    EXPECT_GT(widest, 1.0f);
    // Up to 2 degrees about each of two axes combine to at most 2 * sqrt(2), about 2.83.
    EXPECT_LE(widest, 2.0f * std::sqrt(2.0f) + 1e-3f);
    player.scripted.look = {};
    player.Run(3s);
    EXPECT_LT(Angle(base, tools.LocalRotation()), 0.01f);
}

}  // namespace
}  // namespace rf
