/*
 * Checks the player's movement: walking, jumping, slopes, flying, being thrown, locks, console
 * commands and mouse look. Most tests script the input, run simulated time and measure the
 * resulting position or velocity, while the look test sends real mouse events through a keyboard
 * and mouse provider. Timing limits such as late and early jumps are tested with one case on each
 * side, so they hold for a range of values. Frames last 1/60 s unless a test sets `frameTime`.
 */
#include "foundation/events/GameEvents.h"
#include "foundation/input/KeyboardMouseInputProvider.h"
#include "foundation/state/GameState.h"
#include "gameplay/player/PlayerFixture.h"
#include "platform/console/CommandConsole.h"
#include "platform/console/CommandRegistry.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace rf {
namespace {

// Drops the vertical part, so that falling or rising does not count as walking speed.
Vec3 Horizontal(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

TEST(PlayerMovement, WalksAtFiveAndSprintsAtEightWhateverTheSticksDeflection) {
    const struct {
        const char* name;
        Vec2 stick;
        bool sprint;
        float speed;
    } cases[] = {
        {"walk", {-1, 0}, false, 5.0f}, {"half stick", {-0.5f, 0}, false, 5.0f}, {"sprint", {-1, 0}, true, 8.0f}};
    for (const auto& [name, stick, sprint, speed] : cases) {
        SCOPED_TRACE(name);
        PlayerWorld player;
        player.scripted.move = stick;
        player.scripted.sprint = sprint;
        // Half a second to get up to speed, so the distance covered in the next second equals the
        // speed.
        player.Run(0.5s);
        const Vec3 from = player.Position();
        player.Run(1s);
        EXPECT_NEAR(Distance(from, player.Position()), speed, 0.05f);
        EXPECT_NEAR(player.Position().y, 0.0f, 0.02f) << "walking stays on the floor";
        EXPECT_NEAR(player.Position().z, 0.0f, 0.01f) << "strafing goes sideways only";
    }
}

TEST(PlayerMovement, OnePressJumpsOnceAndRisesBetweenOnePointTwoAndOnePointThreeMetres) {
    PlayerWorld player;
    player.Run(0.5s);
    // The resting height is the baseline for the peak, so a small offset above the floor does not
    // enter the result.
    const float ground = player.Position().y;
    player.scripted.jump = true;
    float peak = ground;
    int landings = 0;
    bool airborne = false;
    for (int frame = 0; frame < 120; ++frame) {
        player.Step();
        peak = glm::max(peak, player.Position().y);
        if (player.Position().y > ground + 0.05f) airborne = true;
        // Rising takes 5 cm to count and landing means coming within 1 cm of the ground, so jitter
        // near the floor is not counted as a landing. A second jump from the same press would make
        // it two.
        if (airborne && player.Position().y < ground + 0.01f) ++landings, airborne = false;
    }
    EXPECT_GE(peak - ground, 1.2f);
    EXPECT_LE(peak - ground, 1.3f);
    EXPECT_EQ(landings, 1);
}

TEST(PlayerMovement, AJumpPressedShortlyBeforeLandingJumpsOnLanding) {
    // From 1.5 m the probe, which reaches 0.2 m below the feet, meets the floor after about 0.51 s.
    for (const auto& [pressAfter, jumps] : {std::pair{27, true}, {12, false}}) {
        SCOPED_TRACE(pressAfter);
        PlayerWorld player;
        player.movement->Teleport({0.0f, 1.5f, 0.0f});
        player.Step(pressAfter);
        player.scripted.jump = true;
        // Rising 1.2 m takes a take-off speed of about 4.85 m/s, so an upward speed above 4 can
        // only be a jump here.
        EXPECT_EQ(player.world.RunUntil([&] { return player.Body().Velocity().y > 4.0f; }, 0.6s), jumps);
        player.world.log.Take("Player teleported to");
    }
}

TEST(PlayerMovement, AJumpJustAfterWalkingOffAnEdgeStillJumps) {
    // Three frames are 0.05 s after leaving the ground and fifteen are 0.25 s; the time allowed
    // for a late jump must end between the two.
    for (const auto& [framesLate, jumps] : {std::pair{3, true}, {15, false}}) {
        SCOPED_TRACE(framesLate);
        PlayerWorld player;
        player.movement->Teleport({19.0f, 0.0f, 0.0f});
        player.world.log.Take("Player teleported to");
        player.scripted.move = {1, 0};
        // Walks briefly before the wait below, so that a moment off the ground right after the
        // teleport is not taken for the edge.
        player.Run(0.2s);
        ASSERT_TRUE(player.world.RunUntil([&] { return !player.movement->IsGrounded(); }, 1s));
        player.Step(framesLate);
        player.scripted.jump = true;
        EXPECT_EQ(player.world.RunUntil([&] { return player.Body().Velocity().y > 4.0f; }, 0.3s), jumps);
    }
}

TEST(PlayerMovement, StandsStillOnTheRampAndLetsGoWhenMoving) {
    PlayerWorld player;
    const Quat tilt = Euler(-playground::rampDegrees, 0.0f, 0.0f);
    // A negative pitch tilts forward upwards, so this is 4 m up the slope from its low end, and 5
    // cm off the surface along its normal.
    const Vec3 onRamp = playground::rampLowEnd + tilt * axis::forward * 4.0f + tilt * axis::up * 0.05f;
    player.movement->Teleport(onRamp);
    player.world.log.Take("Player teleported to");
    player.Run(1s);
    EXPECT_TRUE(player.movement->IsGrounded() && player.movement->IsGripActive());
    const Vec3 rest = player.Position();
    player.Run(3s);
    // Three seconds of rest may move the player by no more than 2 cm, so even a slow creep down
    // the ramp fails.
    EXPECT_LT(Distance(rest, player.Position()), 0.02f);

    player.scripted.move = {0, 1};
    player.Step(2);
    EXPECT_FALSE(player.movement->IsGripActive());
}

TEST(PlayerMovement, FliesThroughTheFloorAndStandsStillInTheAir) {
    PlayerWorld player;
    std::vector<bool> reported;
    // Taken from the scene's container so that the subscription sits on the bus the player reports
    // to.
    Ref<EventBus> bus = Scenes::CurrentContainer().Resolve<EventBus>();
    struct Listener : Object {
        std::vector<bool>* into;
        // The payload is dereferenced unchecked, so this event has to carry a bool.
        void Heard(const EventPayload& payload) { into->push_back(*PayloadAs<bool>(payload)); }
    } listener;
    listener.into = &reported;
    bus->Subscribe(GameEvents::OnNoclipChanged, &listener, &Listener::Heard);

    player.scripted.noclip = true;
    player.scripted.flyUp = true;
    player.Run(1s);
    EXPECT_TRUE(player.movement->FlyMode());
    EXPECT_NEAR(player.Position().y, 16.0f, 0.6f) << "at FlySpeed";
    // The climb ends before the hovering position is taken; otherwise the motion would hide any
    // effect of gravity.
    player.scripted.flyUp = false;
    player.Step();
    const Vec3 hovering = player.Body().Position();
    player.Run(0.5s);
    EXPECT_LT(Distance(hovering, player.Body().Position()), 0.001f) << "no gravity while flying";

    // Straight down through the floor, which a flyer does not touch.
    player.scripted.look = {0.0f, -90.0f};
    player.Step();
    player.scripted.look = {};
    player.scripted.move = {0, 1};
    // From about 16 m up, 1.5 s at 16 m/s covers 24 m, enough to pass the floor and end well below
    // -2.
    player.Run(1.5s);
    EXPECT_LT(player.Position().y, -2.0f);
    EXPECT_FALSE(player.player->Get<Collider>()->IsEnabled());

    player.scripted.noclip = true;
    player.Step(2);
    // Two presses must give exactly two reports, one for each change; a report in every frame
    // would make the list longer.
    EXPECT_EQ(reported, (std::vector{true, false}));
    EXPECT_TRUE(player.Body().UsesGravity());
    // The listener is a local that was subscribed by address, so it is taken off the bus before it
    // goes out of scope.
    bus->Unsubscribe(GameEvents::OnNoclipChanged, &listener, &Listener::Heard);
}

TEST(PlayerMovement, AThrowIsCappedAndWalkingWaitsUntilItHasSettled) {
    PlayerWorld player;
    // One frame now lasts as long as one physics step, so each run below covers a known number of
    // steps.
    player.world.frameTime = 0.02s;
    player.Run(0.2s);

    player.Body().SetVelocity({20.0f, 0.0f, 0.0f});
    player.Step();
    EXPECT_TRUE(player.movement->InKnockback());
    // The 20 m/s are cut to 8 along the ground; the small margin allows for the one step that has
    // passed.
    EXPECT_NEAR(Length(Horizontal(player.Body().Velocity())), 8.0f, 0.05f);
    // It loses 18 m/s each second on the ground, and hands back control below walking speed: 3 m/s lost.
    player.Run(0.12s);
    // After 0.12 s about 8 - 2.2 = 5.8 m/s are left, still above the walking speed of 5. Another
    // 0.1 s brings it to about 4, and control returns.
    EXPECT_TRUE(player.movement->InKnockback());
    player.Run(0.1s);
    EXPECT_FALSE(player.movement->InKnockback());

    player.Body().SetVelocity({0.0f, 10.0f, 0.0f});
    player.Step();
    // Upwards the cap is 6, and one step of gravity takes off 0.2, which leaves about 5.8.
    EXPECT_NEAR(player.Body().Velocity().y, 6.0f - 9.81f * 0.02f, 0.05f);

    // In the air a throw lasts as long as the flight.
    player.movement->Teleport({0.0f, 60.0f, 0.0f});
    player.world.log.Take("Player teleported to");
    player.Body().SetVelocity({20.0f, 0.0f, 0.0f});
    // Falling for 2.5 s covers about 31 m of the 60, so the player has not landed. On the ground
    // the same throw would have been over long before.
    player.Run(2.5s);
    EXPECT_TRUE(player.movement->InKnockback());
}

TEST(PlayerMovement, AMovementLockStopsTheWalk) {
    PlayerWorld player;
    player.scripted.move = {1, 0};
    player.Run(0.5s);
    LockToken token = SceneObject::FindAny<GameState>()->LockMovement();
    player.Run(0.5s);
    // The stick is still pushed, so the lock alone has to bring the player to a halt.
    EXPECT_LT(Length(Horizontal(player.Body().Velocity())), 0.05f);
    SceneObject::FindAny<GameState>()->UnlockMovement(token);
}

TEST(PlayerMovement, TheConsoleCommandsReachThePlayer) {
    PlayerWorld player;
    player.Step();
    // Order matters: `pos` has to report where `tp` has just put the player, and no step runs
    // between them.
    for (const char* line : {"speed 7", "tp 1 2 3", "pos", "noclip", "camera_enabled false"}) {
        CommandConsole::RunAndReport(line);
    }
    EXPECT_EQ(player.Settings().WalkSpeed, 7.0f);
    EXPECT_EQ(player.world.log.Take("Player teleported to (1.00, 2.00, 3.00)"), 1);
    EXPECT_EQ(player.world.log.Take("Player position is (1.00, 2.00, 3.00)"), 1);
    EXPECT_TRUE(player.movement->FlyMode());
    EXPECT_FALSE(player.camera->IsEnabled());
    EXPECT_TRUE(CommandRegistry::Find("position")->info.keepOpen);
}

TEST(PlayerLook, TheSameMouseMotionTurnsAsFarAtThirtyAndAHundredAndFortyFourFramesASecond) {
    std::vector<Vec2> turns;
    float lag = 0.0f;
    for (const int rate : {30, 144}) {
        SCOPED_TRACE(rate);
        PlayerWorld player;
        KeyboardMouseInputProvider mouse(Key::Q, Key::E, Key::R);
        mouse.SetSettings(&player.Settings());
        player.input->Player().SetProvider(&mouse);
        // Frame length is the only thing that differs between the two passes; the total mouse
        // motion is the same.
        player.world.frameTime = TestWorld::Seconds(1.0 / rate);
        // 300 by 100 pixels in one second, in as many moves as there are frames.
        for (int frame = 0; frame < rate; ++frame) {
            // At 30 frames a second each move is 10 pixels across, at 144 about 2.1.
            Input::Post(MouseLookEvent{Vec2(300.0f, 100.0f) / static_cast<float>(rate)});
            player.Step();
            // Compares the turn shown by the player's object with that of its physics body, and
            // keeps the worst case over both rates.
            lag = glm::max(lag, Angle(player.player->Rotation(), player.Body().Rotation()));
        }
        player.Step();
        turns.emplace_back(EulerAngles(player.Body().Rotation()).y, player.camera->VerticalRotation());
        // `mouse` is declared after `player` and so is destroyed before it. The scripted provider
        // goes back in first, so the player is not left pointing at a provider that is gone.
        player.input->Player().SetProvider(&player.scripted);
    }
    // A pixel is a tenth of a unit, and the sensitivity is 2.
    EXPECT_NEAR(turns[0].x, 60.0f, 0.01f);
    EXPECT_NEAR(turns[0].y, -20.0f, 0.01f);
    EXPECT_NEAR(turns[1].x, turns[0].x, 0.01f);
    EXPECT_NEAR(turns[1].y, turns[0].y, 0.01f);
    EXPECT_LT(lag, 1e-3f) << "the body shows each frame's turn at once";
}

}  // namespace
}  // namespace rf
