/*
 * Drives a physics-simulated figure through its controller and checks how it walks, falls, gets
 * up, dies, turns and punches. Each test builds its own `Ragdoll`, changes the controller or the
 * bodies, advances the simulated world and then reads joint drives, heights and headings back.
 * Some effects, such as a death or a hard contact, are checked before any step runs; others need
 * simulated time. Tests that need a ready controller rely on the default settling second.
 */
#include "FigureWorld.h"
#include "gameplay/characters/NpcVitals.h"
#include "gameplay/characters/RagdollController.h"
#include "gameplay/characters/RagdollImpactContact.h"
#include "support/Matchers.h"

namespace rf {
namespace {

/// One "ragdoll", past its start-up delay unless told otherwise.
struct Ragdoll {
    // Declaration order matters here: the figure is created in the world and the controller is
    // looked up on the figure, so the world has to be initialised first.
    FigureWorld world;
    SceneObject& figure = world.AddFigure("ragdoll");
    RagdollController& controller = *figure.Get<RagdollController>();

    explicit Ragdoll(FigureWorld::Seconds settle = 1s) { world.Run(settle); }

    // Both lookups are dereferenced unchecked, so `part` has to name a part that carries a
    // `ConfigurableJoint`.
    ConfigurableJoint& JointOf(std::string_view part) const {
        return *FigureWorld::Part(figure, part).Get<ConfigurableJoint>();
    }
    float HeadHeight() const { return FigureWorld::Part(figure, "Head").Position().y; }
    float Heading() const { return EulerAngles(figure.Rotation()).y; }

    // Zeroing the velocities after the move makes the figure fall from rest, so the time until it
    // lands depends on `height` and not on how it was swaying before.
    void Lift(float height) {
        figure.SetPosition(figure.Position() + Vec3(0, height, 0));
        for (Rigidbody* body : figure.GetAllInChildren<Rigidbody>()) body->SetVelocity({});
    }
};

TEST(RagdollController, WalksOnRequestWithoutFalling) {
    Ragdoll ragdoll;
    const Vec3 start = ragdoll.figure.Position();
    ragdoll.controller.MovementAxis = {0, 1};
    for (int frame = 0; frame < 500; ++frame) {
        ragdoll.world.Step();
        // Checked in each frame and fatal, because a fall followed by getting up again could still
        // satisfy the checks at the end.
        ASSERT_FALSE(ragdoll.controller.IsRagdoll()) << "fell at frame " << frame;
    }
    EXPECT_GT(ragdoll.figure.Position().z - start.z, 3.0f);
    EXPECT_LT(std::abs(ragdoll.figure.Position().x - start.x), 0.5f);
    EXPECT_GT(ragdoll.HeadHeight(), 1.5f);
}

TEST(RagdollController, ItIgnoresTheGroundUntilItsStartUpDelayHasPassed) {
    Ragdoll ragdoll(0s);
    ragdoll.Lift(5.0f);
    // The checks at 0.56 s and 0.66 s bracket the end of the delay. A free fall from 5 m lasts
    // about a second, so the figure is still in the air at both.
    ragdoll.world.Run(0.56s);
    EXPECT_FALSE(ragdoll.controller.IsRagdoll());
    ragdoll.world.Run(0.1s);
    EXPECT_TRUE(ragdoll.controller.IsRagdoll());
    EXPECT_EQ(ragdoll.JointOf("Root").angularXDrive.spring, 0.0f);
}

TEST(RagdollController, InTheAirItGoesLimpAndOnTheGroundItRampsItsDrivesBackIn) {
    Ragdoll ragdoll;
    // Copied before the fall, as the reference for the last drive check: the ramp must give this
    // joint back its own spring.
    const JointDrive body = ragdoll.JointOf("Body").angularXDrive;
    ragdoll.Lift(1.0f);
    EXPECT_TRUE(ragdoll.world.RunUntil([&] { return ragdoll.controller.IsRagdoll(); }, 0.2s));
    EXPECT_EQ(ragdoll.JointOf("LeftFoot").angularYZDrive.damper, 0.0f);
    ASSERT_TRUE(ragdoll.world.RunUntil([&] { return ragdoll.controller.IsStandingUp(); }, 3s));
    // Some 0.3 s into the ramp, its smoothstep stands at a half.
    ragdoll.world.Step(14);
    // Half of the full 5000 is 2500; the margin of 300 allows for the ramp starting somewhere
    // within a step.
    EXPECT_NEAR(ragdoll.JointOf("Root").angularXDrive.spring, 2500.0f, 300.0f);
    // The ratio stays at 45 / 500 = 0.09 halfway through the ramp, which holds only if spring and
    // damper are scaled by the same factor.
    EXPECT_NEAR(ragdoll.JointOf("Head").angularYZDrive.damper / ragdoll.JointOf("Head").angularXDrive.spring,
                45.0f / 500.0f, 0.001f);
    ragdoll.world.Run(0.4s);
    EXPECT_FALSE(ragdoll.controller.IsStandingUp());
    // Exact equality is intended: once the ramp is over, the drives hold their full values and not
    // something close to them.
    EXPECT_EQ(ragdoll.JointOf("Root").angularXDrive.spring, 5000.0f);
    EXPECT_EQ(ragdoll.JointOf("LowerLeftLeg").angularXDrive.spring, 500.0f);
    EXPECT_EQ(ragdoll.JointOf("Body").angularXDrive.spring, body.spring) << "the body keeps its own drive";
    ragdoll.world.Run(3s);
    EXPECT_GT(ragdoll.HeadHeight(), 1.6f);
}

TEST(RagdollController, TheDeadStayDown) {
    Ragdoll ragdoll;
    ragdoll.figure.Get<NpcVitals>()->KillInstant();
    EXPECT_TRUE(ragdoll.controller.IsRagdoll());
    // Death also clears the flag for getting up, which is why ten more seconds on the ground
    // change nothing.
    EXPECT_FALSE(ragdoll.controller.autoGetUpWhenPossible);
    ragdoll.world.Run(10s);
    EXPECT_TRUE(ragdoll.controller.IsRagdoll());
    EXPECT_LT(ragdoll.HeadHeight(), 0.6f);
}

TEST(RagdollController, AContactKnocksItOutOnlyAboveTheRequiredSpeed) {
    // The limit itself does not count: 20 leaves the figure standing and 20.01 knocks it out. Each
    // speed gets a new figure, so one result cannot carry over into the next.
    for (const auto& [speed, knocksOut] : {std::pair{20.0f, false}, std::pair{20.01f, true}}) {
        SCOPED_TRACE(speed);
        Ragdoll ragdoll;
        Contact contact;
        contact.relativeVelocity = {0, 0, speed};
        // The contact is handed straight to the head's component and no step follows, so the
        // outcome depends on `relativeVelocity` alone.
        FigureWorld::Part(ragdoll.figure, "Head").Get<RagdollImpactContact>()->OnContactBegin(contact);
        EXPECT_EQ(ragdoll.controller.IsRagdoll(), knocksOut);
    }
}

TEST(RagdollController, ItTurnsToAFacingWithinTheDeadZoneAndDropsOneBeyondIt) {
    for (const auto& [request, heading] : {std::pair{10.0f, 10.0f}, std::pair{30.0f, 0.0f}}) {
        SCOPED_TRACE(request);
        Ragdoll ragdoll;
        ragdoll.controller.FacingDirection = Euler(0, request, 0) * axis::forward;
        ragdoll.world.Run(2s);
        // The remainder maps the heading to -180..180, so a figure that sways to 359.5 counts as
        // -0.5 and passes for a heading of 0.
        EXPECT_NEAR(std::remainder(ragdoll.Heading(), 360.0f), heading, 1.5f);
        // A request that is dropped is also overwritten: after asking for 30 degrees,
        // `FacingDirection` is back at the figure's own heading of 0.
        EXPECT_THAT(ragdoll.controller.FacingDirection, IsNear(Euler(0, heading, 0) * axis::forward, 0.03f));
        EXPECT_FALSE(ragdoll.controller.IsRagdoll());
    }
}

TEST(RagdollController, AWalkStartedByCallIsClearedByAnIdleMovementAxis) {
    Ragdoll ragdoll;
    ragdoll.controller.StartWalkingForward();
    EXPECT_TRUE(ragdoll.controller.IsWalkingForward());
    // `MovementAxis` was left at zero, and one step with it is enough to end the walk.
    ragdoll.world.Step();
    EXPECT_FALSE(ragdoll.controller.IsWalkingForward());
}

TEST(RagdollController, APunchThrowsTheHandForwardAndTheArmReturns) {
    Ragdoll ragdoll;
    const Quat rest = ragdoll.JointOf("UpperRightArm").targetRotation;
    ragdoll.controller.PunchRight();
    EXPECT_EQ(ragdoll.JointOf("UpperRightArm").targetRotation, Quat(1, -0.62f, -0.51f, 0.02f));
    // The hand is measured early in the swing, 0.12 s in; at 0.52 s the arm's target must be the
    // saved one again.
    ragdoll.world.Run(0.12s);
    EXPECT_GT(FigureWorld::BodyOf(ragdoll.figure, "LowerRightArm").Velocity().z, 0.5f);
    ragdoll.world.Run(0.4s);
    EXPECT_EQ(ragdoll.JointOf("UpperRightArm").targetRotation, rest);
    EXPECT_FALSE(ragdoll.controller.IsRagdoll());
}

}  // namespace
}  // namespace rf
