#include "content/Figures.h"
#include "content/GameLayers.h"
#include "gameplay/characters/ConfigurableJointExtensions.h"
#include "gameplay/characters/GroundSensor.h"
#include "gameplay/characters/LimbHealth.h"
#include "gameplay/characters/PhysicalSegment.h"
#include "gameplay/characters/RagdollController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Template.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

TEST(PhysicalSegment, ItsLimbsDeathTakesItsDriveOnce) {
    TestWorld world;
    SceneObject& arm = SceneObject::Create("Arm");
    arm.Add<BoxCollider>();
    auto& joint = arm.Add<ConfigurableJoint>();
    joint.angularXDrive = joint.angularYZDrive = {500, 45, infinity};
    auto& limb = arm.Add<LimbHealth>();
    auto& segment = arm.Add<PhysicalSegment>();
    segment.rigidbody = arm.Get<Rigidbody>();
    segment.joint = joint;
    world.log.Take("NpcVitals not found");
    limb.KillLimb();
    EXPECT_TRUE(segment.IsDead());
    EXPECT_EQ(joint.angularXDrive.spring, 0.0f);
    EXPECT_EQ(joint.angularYZDrive.damper, 0.0f);
    joint.angularXDrive = {100, 10, infinity};
    segment.Kill();
    EXPECT_EQ(joint.angularXDrive.spring, 100.0f);
}

/// The turn that a joint's target asks for: the body goes to the inverse of the target, in the joint's frame.
TEST(ConfigurableJointExtensions, TheLocalFormHoldsTheStartAndTurnsToTheTarget) {
    TestWorld world;
    auto& joint = SceneObject::Create("Root").Add<ConfigurableJoint>();
    const Quat start = Euler(0, 30, 0);
    ConfigurableJointExtensions::SetTargetRotationLocal(joint, start, start);
    EXPECT_THAT(joint.targetRotation, IsTurnedLike(Quat{}, 0.001f));
    // Axes x and y give the identity frame, so the target is the inverse turn from start to target.
    const Quat target = Euler(0, 50, 0);
    ConfigurableJointExtensions::SetTargetRotationLocal(joint, target, start);
    EXPECT_THAT(joint.targetRotation, IsTurnedLike(Euler(0, -20, 0), 0.001f));
}

TEST(ConfigurableJointExtensions, ParallelAxesFallBackAndDegenerateOnesWriteNothing) {
    TestWorld world;
    auto& joint = SceneObject::Create("Root").Add<ConfigurableJoint>();
    const Quat start{}, target = Euler(0, 40, 0);
    joint.axis = joint.secondaryAxis = axis::up;
    ConfigurableJointExtensions::SetTargetRotationLocal(joint, target, start);
    // Forward is up × z = x, and the frame's up is x × up = z.
    const Quat frame = LookRotation(axis::right, axis::forward);
    EXPECT_THAT(joint.targetRotation, IsTurnedLike(Inverse(frame) * Inverse(target) * frame, 0.001f));

    joint.axis = joint.secondaryAxis = axis::forward;
    joint.targetRotation = Euler(1, 2, 3);
    ConfigurableJointExtensions::SetTargetRotationLocal(joint, target, start);
    EXPECT_EQ(joint.targetRotation, Euler(1, 2, 3));
}

TEST(ConfigurableJointExtensions, EachFormRefusesAJointOfTheOtherSpace) {
    TestWorld world;
    auto& joint = SceneObject::Create("Root").Add<ConfigurableJoint>();
    ConfigurableJointExtensions::SetTargetRotation(joint, Euler(0, 40, 0), {});
    EXPECT_EQ(world.log.Take("SetTargetRotation работает только с joints в world space."), 1);
    joint.configuredInWorldSpace = true;
    ConfigurableJointExtensions::SetTargetRotationLocal(joint, Euler(0, 40, 0), {});
    EXPECT_EQ(world.log.Take("SetTargetRotationLocal не работает с joints в world space."), 1);
    EXPECT_EQ(joint.targetRotation, Quat{});
    ConfigurableJointExtensions::SetTargetRotation(joint, Euler(0, 40, 0), Euler(0, 10, 0));
    EXPECT_THAT(joint.targetRotation, IsTurnedLike(Euler(0, -30, 0), 0.001f));
}

TEST(GroundSensor, CountsOnlyGroundOfItsMaskThatIsNotTheCharactersOwn) {
    for (const auto& [floorLayer, grounded] : {std::pair{layer::world, true}, std::pair{layer::ragdoll, false}}) {
        SCOPED_TRACE(floorLayer);
        TestWorld world;
        world.frameTime = TestWorld::Seconds(0.02);
        RegisterLayers();
        RegisterFigures();
        SceneObject& floor = SceneObject::Create("Floor");
        floor.SetLayer(floorLayer);
        floor.SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>().SetSize({10, 1, 10});
        SceneObject& figure = Template::Find("ragdoll")->Instantiate({nullptr, Vec3(0, figures::rootHeight, 0)});
        world.Run(0.3s);
        for (const char* foot : {"RightFoot", "LeftFoot"}) {
            const GroundSensor& sensor = *figure.FindChild(foot)->Get<GroundSensor>();
            EXPECT_EQ(sensor.IsGrounded(), grounded);
            EXPECT_EQ(sensor.ContactCount(), grounded ? 1 : 0);
            EXPECT_TRUE(sensor.IsSelf(figure.FindChild("Body")));
            EXPECT_FALSE(sensor.IsSelf(&floor));
        }
        figure.FindChild("RightFoot")->Get<GroundSensor>()->SetEnabled(false);
        EXPECT_FALSE(figure.FindChild("RightFoot")->Get<GroundSensor>()->IsGrounded());
    }
}

}  // namespace
}  // namespace rf
