/*
 * Checks the physics gun's hold on a body and the beam that it draws, with scripted look and
 * trigger input in the playground. The usual course is to hang a box ahead of the view, pull the
 * trigger, disturb the hold by turning, scrolling or jamming the box, and then read the hold
 * distance, the anchor's joint, the body or the beam's points. Each test builds its own world, so
 * no hold carries over.
 */
#include "gameplay/tools/PhysicsToolFixture.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"

namespace rf {
namespace {

/// Where the held box's centre lies from the view, in the view's frame, after each frame of a turn.
std::vector<Vec3> FollowTurn(PhysicsToolWorld& tools, Rigidbody& box) {
    std::vector<Vec3> path;
    for (int frame = 0; frame < 90; ++frame) {
        // The view turns for 30 frames by 4 degrees of yaw and 1 of pitch, 120 and 30 in all. The
        // other 60 frames let the body settle.
        tools.tools.look = {frame < 30 ? 4.0f : 0.0f, frame < 30 ? 1.0f : 0.0f};
        tools.Step();
        // Seen from the view, a perfect hold would stay at one point, so the path shows the lag
        // alone and paths from two worlds can be compared directly.
        path.push_back(tools.View().InverseTransformPoint(box.WorldCenterOfMass()));
    }
    tools.tools.look = {};
    return path;
}

TEST(PhysTool, BodiesOfOneAndAHundredKilogramsFollowTheBeamAlikeAndComeToRest) {
    std::vector<std::vector<Vec3>> paths;
    for (const float mass : {1.0f, 100.0f}) {
        SCOPED_TRACE(mass);
        PhysicsToolWorld tools;
        // The near face hangs 3 m ahead and the centre half the 0.4 m size further, at 3.2 m,
        // where it must be again after the turn.
        Rigidbody& box = tools.HangBox(3.0f, mass);
        tools.Trigger(true);
        ASSERT_EQ(tools.Physgun().Held(), &box);
        paths.push_back(FollowTurn(tools, box));
        // At rest in front of the view, still: no jitter left.
        EXPECT_NEAR(paths.back().back().z, 3.0f + 0.2f, 0.1f);
        // Each of these frames is checked, because a single reading could catch an oscillating
        // body at its turning point.
        for (int frame = 0; frame < 30; ++frame) {
            tools.Step();
            EXPECT_LT(Length(box.Velocity()), 0.05f) << "frame " << frame;
        }
    }
    float worst = 0.0f;
    // Both paths have 90 entries, one for each frame, so one index serves both. The largest gap
    // counts, as an average could hide a short divergence.
    for (size_t i = 0; i < paths[0].size(); ++i) worst = std::max(worst, Distance(paths[0][i], paths[1][i]));
    EXPECT_LT(worst, 0.02f) << "the drives scale with the mass";
}

TEST(PhysTool, TheHoldDistanceStartsWithinItsLimitsAndTheWheelMovesIt) {
    // Pairs of the distance to the box and the hold distance that follows: 0.5 is raised to 1.25,
    // 4 is kept and 9 is cut to 8.
    for (const auto& [distance, held] : {std::pair{0.5f, 1.25f}, {4.0f, 4.0f}, {9.0f, 8.0f}}) {
        SCOPED_TRACE(distance);
        PhysicsToolWorld tools;
        tools.HangBox(distance, 5.0f, 0.2f);
        tools.Trigger(true);
        ASSERT_TRUE(tools.Physgun().IsGrabbing());
        EXPECT_NEAR(tools.Physgun().HoldDistance(), held, 1e-3f);
        // One notch adds 0.6 m up to the limit: 1.25 becomes 1.85, 4 becomes 4.6 and 8 stays 8.
        // Twenty notches back would take off 12 m, more than the whole range, so each case ends at
        // 1.25.
        for (const auto& [notches, expected] : {std::pair{1.0f, std::min(held + 0.6f, 8.0f)}, {-20.0f, 1.25f}}) {
            Input::Post(WheelEvent{notches});
            tools.Step();
            EXPECT_NEAR(tools.Physgun().HoldDistance(), expected, 1e-4f);
        }
    }
}

TEST(PhysTool, NothingIsGrabbedBeyondTenMetresOrWithoutABody) {
    PhysicsToolWorld tools;
    Rigidbody& far = tools.HangBox(10.3f, 5.0f);
    tools.Trigger(true);
    EXPECT_FALSE(tools.Physgun().IsGrabbing());
    far.Owner().Destroy();
    // The release makes the next pull a new press. With the far box destroyed, the view is then
    // pitched down at the floor.
    tools.Trigger(false);
    tools.Turn({0.0f, -60.0f}, 1);  // the floor has no body
    tools.Trigger(true);
    EXPECT_FALSE(tools.Physgun().IsGrabbing());
}

TEST(PhysTool, RotateModeTurnsTheBodyAboutTheCamerasUpAndRight) {
    PhysicsToolWorld tools;
    // Faced away from world forward and looking down a little, the camera's axes are not the world's.
    tools.Turn({120.0f, -20.0f}, 4);
    Rigidbody& box = tools.HangBox(3.0f, 5.0f);
    tools.Trigger(true);
    tools.tools.rotateHeld = true;
    tools.Step();
    PhysTool& tool = tools.Physgun();
    ASSERT_TRUE(tool.IsRotating());
    const SceneObject& view = tools.View();
    // The tool stores its target rotation relative to the camera, so multiplying by the camera's
    // rotation gives it in the world. One reference serves all checks because the view is kept
    // still.
    const Quat reference = LookRotation(view.Forward(), axis::up);
    // Ten units of mouse movement make 3.2 degrees, or 0.32 each. Sideways movement turns about
    // the view's up, and vertical movement about its right with the sign reversed.
    for (const auto& [mouse, turn] : {std::pair{Vec2(10.0f, 0.0f), AngleAxis(3.2f, view.Up())},
                                      {Vec2(0.0f, 10.0f), AngleAxis(-3.2f, view.Right())}}) {
        const Quat before = reference * tool.CameraToObjectOffset();
        // The look input turns the held body instead; the player's own view is held still for the check.
        Input::Post(MouseLookEvent{mouse});
        tools.movement->SetCameraEnabled(false);
        tools.Step();
        tools.movement->SetCameraEnabled(true);
        const Quat after = reference * tool.CameraToObjectOffset();
        // The turn stands on the left because its axis is given in the world. On the right it
        // would turn about the body's own axes.
        EXPECT_LT(Angle(after, turn * before), 0.01f);
    }
    // The loop read the target alone. The body follows by physics, so it gets a second to come
    // within one degree.
    tools.Run(1s);
    EXPECT_LT(Angle(box.Rotation(), reference * tool.CameraToObjectOffset()), 1.0f) << "the body followed";
}

TEST(PhysTool, ABodyPulledBeyondTheBreakDistanceIsDropped) {
    PhysicsToolWorld tools;
    Rigidbody& box = tools.HangBox(3.0f, 5.0f);
    tools.Trigger(true);
    // The body is held fast 15 m away, as if jammed behind a wall.
    box.Owner().SetPosition(tools.View().Position() + tools.View().Forward() * 15.0f);
    // A kinematic body does not yield to the joint, so it stays at 15 m instead of being drawn
    // back into range.
    box.SetKinematic(true);
    tools.Step(2);
    EXPECT_FALSE(tools.Physgun().IsGrabbing());
    EXPECT_EQ(tools.Physgun().Anchor()->Get<Joint>(), nullptr);
}

TEST(PhysTool, TheBeamStaysFiniteAndOnItsCurveBelowTwentyFramesASecond) {
    PhysicsToolWorld tools;
    // A frame now lasts about 0.083 s, so anything the beam carries from frame to frame takes
    // large steps, and an overshoot that grows shows as a distant or non-finite point.
    tools.world.frameTime = TestWorld::Seconds(1.0 / 12.0);
    Rigidbody& box = tools.HangBox(3.0f, 5.0f);
    tools.Trigger(true);
    for (int frame = 0; frame < 60; ++frame) {
        // The view swings 15 degrees a frame, ten frames one way and ten back, which is 150
        // degrees each way.
        tools.tools.look = {frame % 20 < 10 ? 15.0f : -15.0f, 0.0f};
        tools.Step();
        const LineRenderer& beam = *tools.Physgun().Beam();
        ASSERT_TRUE(beam.IsEnabled());
        for (const Vec3& point : beam.positions) {
            ASSERT_TRUE(IsFinite(point)) << "frame " << frame;
            ASSERT_LT(Distance(point, tools.View().Position()), 6.0f) << "frame " << frame;
        }
    }
    EXPECT_LT(Distance(tools.Physgun().Beam()->positions.back(), box.WorldCenterOfMass()), 1.0f);
}

TEST(PhysTool, TheBeamGrowsWhileHoldingAndFoldsAwayOnRelease) {
    PhysicsToolWorld tools;
    tools.HangBox(3.0f, 5.0f);
    LineRenderer& beam = *tools.Physgun().Beam();
    EXPECT_FALSE(beam.IsEnabled());
    tools.Trigger(true);
    tools.Run(0.2s);
    EXPECT_TRUE(beam.IsEnabled());
    EXPECT_EQ(beam.positions.size(), 14u);
    EXPECT_GT(Distance(beam.positions.front(), beam.positions.back()), 1.5f) << "from the muzzle to the box";
    tools.Trigger(false);
    // The release frame already shrinks the beam to a point, though its renderer may stay enabled
    // a little longer. The run below allows 0.2 s for that.
    EXPECT_EQ(beam.positions.front(), beam.positions.back()) << "collapsed at once";
    tools.Run(0.2s);
    EXPECT_FALSE(beam.IsEnabled());
}

}  // namespace
}  // namespace rf
