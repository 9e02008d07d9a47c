/*
 * Runs the complete car in a physics scene and judges how it drives: at rest, straight ahead, in
 * turns, braking into reverse, up a ramp and after the driver leaves. Interact toggles the driver
 * in and out, Hold sets the stick's steering and throttle and keeps them until the next Hold, and
 * the run calls advance time. The bounds are loose, since they describe behaviour rather than
 * exact simulation results.
 */
#include <gmock/gmock.h>

#include "VehicleScene.h"
#include "content/VoxelModels.h"
#include "gameplay/vehicles/VehicleAudio.h"

// The car from its template, driven through the on-screen stick.
namespace rf {
namespace {

TEST(Driving, TheCarIsAVoxelModelOnBoxesOfAbout800KgWithFrontSteeringAndRearDrive) {
    VehicleScene scene;
    EXPECT_FLOAT_EQ(scene.body->Mass(), 800.0f);
    // Colliders on switched-off children are counted too, so a hidden extra shape would show up
    // here.
    const std::vector<Collider*> colliders = scene.car->GetAllInChildren<Collider>(Inactive::Include);
    EXPECT_EQ(colliders.size(), 2u);
    // The cast gives null for other collider types, which fails the check.
    for (const Collider* collider : colliders) EXPECT_TRUE(dynamic_cast<const BoxCollider*>(collider));
    const std::vector<VehicleController::Wheel>& wheels = scene.controller->wheels;
    ASSERT_EQ(wheels.size(), 4u);
    for (size_t i = 0; i < wheels.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(wheels[i].collider && wheels[i].visual);
        EXPECT_EQ(wheels[i].steer, i < 2);
        EXPECT_EQ(wheels[i].drive, i >= 2);
        // Left then right on each axle, as the anti-roll bars pair them.
        EXPECT_EQ(wheels[i].collider->Owner().LocalPosition().x < 0, i % 2 == 0);
    }
    for (const char* model : {"car/body", "car/wheel_left", "car/wheel_right"}) {
        EXPECT_GT(LoadVoxelModel(model).mesh->TriangleCount(), 100u) << model;
    }
    EXPECT_THAT(LoadVoxelModel("car/body").size, IsNear(Vec3(1.8f, 1.3f, 4.0f), 1e-4f));
    EXPECT_TRUE(scene.car->Get<VehicleAudio>()->_engineClip);
}

TEST(Driving, TheParkedCarRestsLevelOnItsBrakes) {
    VehicleScene scene;
    scene.Run(2s);
    // The controller is off while parked, so the brake torque found on the wheels below has to
    // hold without it running.
    EXPECT_FALSE(scene.controller->IsEnabled());
    EXPECT_LT(scene.Tilt(), 1.0f);
    EXPECT_LT(scene.SpeedKmh(), 0.1f);
    for (const WheelCollider* wheel : scene.Wheels()) {
        EXPECT_TRUE(wheel->IsGrounded());
        EXPECT_FLOAT_EQ(wheel->brakeTorque, 1300.0f);
    }
    // The body clears the ground, and the tyres stand on it.
    EXPECT_NEAR(scene.car->Position().y, 0.0f, 0.05f);
}

TEST(Driving, PassesSixtyAndHoldsItsLine) {
    VehicleScene scene;
    // Gives the car a second to settle on its suspension before it is driven.
    scene.Run(1s);
    scene.Interact();
    scene.Hold(0, 1);
    // The run ends as soon as the condition holds; using up the 12 s without it fails the test.
    EXPECT_TRUE(scene.RunUntil([&] { return scene.SpeedKmh() > 60.0f; }, 12s));
    EXPECT_LT(std::abs(scene.car->Position().x), 1.0f);
    EXPECT_LT(std::abs(scene.Heading()), 3.0f);
    EXPECT_LT(scene.Tilt(), 3.0f);
    // It tops out at the motor's limit.
    scene.Run(12s);
    // The motor gives no torque at 90 km/h, so 2 km/h are left as a margin.
    EXPECT_LT(scene.SpeedKmh(), 92.0f);
}

TEST(Driving, SteersRightAndLeftAndStaysUprightInATurn) {
    VehicleScene scene;
    scene.Run(1s);
    scene.Interact();
    scene.Hold(0, 1);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.SpeedKmh() > 40.0f; }, 10s));
    // The left turn starts from wherever the right turn ended, so the car also has to swing over
    // from one lock to the other.
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        const float before = scene.Heading();
        scene.Hold(side, 0.4f);
        float worstTilt = 0;
        for (int step = 0; step < 150; ++step) {
            scene.Step();
            // The lean is sampled at each step, as a peak in mid-turn would be gone by the end.
            worstTilt = std::max(worstTilt, scene.Tilt());
        }
        // DeltaAngle takes the short way round, so a heading that passes 180 does no harm: from
        // 170 to -110 it gives 80, not -280. Multiplying by the side makes a proper turn positive
        // in both directions.
        const float turned = DeltaAngle(before, scene.Heading());
        EXPECT_GT(turned * side, 60.0f);
        EXPECT_LT(worstTilt, 8.0f);
    }
}

TEST(Driving, HoldingBackBrakesThenReverses) {
    VehicleScene scene;
    scene.Run(1s);
    scene.Interact();
    scene.Hold(0, 1);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.SpeedKmh() > 30.0f; }, 10s));
    scene.Hold(0, -1);
    EXPECT_TRUE(scene.RunUntil([&] { return scene.ForwardKmh() < 1.0f; }, 3s));
    EXPECT_TRUE(scene.RunUntil([&] { return scene.ForwardKmh() < -10.0f; }, 5s));
    scene.Run(8s);
    // The torque table of the controller tests has reverse drive at 20 km/h backwards and none at
    // 25, so the car should settle around there.
    EXPECT_GT(scene.ForwardKmh(), -26.0f);
    EXPECT_LT(scene.ForwardKmh(), -20.0f);
}

TEST(Driving, ClimbsARamp) {
    VehicleScene scene;
    // 12 degrees up from z = 15, to a deck 2.5 m high.
    const Quat slope = Euler(-12, 0, 0);
    SceneObject& ramp = SceneObject::Create("Ramp");
    // The offset is half the thickness down and half the length along in the ramp's own frame.
    // This puts the lower edge of the top face at ground level at z = 15, where the car can roll
    // onto it.
    ramp.SetPose(Vec3(0, 0, 15) + slope * Vec3(0, -0.5f, 6), slope);
    ramp.Add<BoxCollider>().SetSize({6, 1, 12});
    scene.Run(1s);
    scene.Interact();
    scene.Hold(0, 1);
    EXPECT_TRUE(scene.RunUntil([&] { return scene.car->Position().y > 2.0f; }, 8s));
    EXPECT_LT(scene.Tilt(), 20.0f);
}

TEST(Driving, LeftBelowEightKmhItStaysPutAndLeftFastItCoasts) {
    VehicleScene scene;
    scene.Run(1s);
    scene.Interact();
    // A light throttle, so that the car is left just above 5 km/h and still below the 8 km/h
    // limit.
    scene.Hold(0, 0.3f);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.SpeedKmh() > 5.0f; }, 5s));
    scene.Hold(0, 0);
    scene.Interact();
    // No step has run since leaving, so the parking brake must go on within the interaction
    // itself.
    for (const WheelCollider* wheel : scene.Wheels()) EXPECT_FLOAT_EQ(wheel->brakeTorque, 1300.0f);
    scene.Run(2s);
    const Vec3 stopped = scene.car->Position();
    // The stick is still read by no one: the controller is off.
    scene.Hold(0, 1);
    scene.Run(3s);
    EXPECT_LT(Distance(scene.car->Position(), stopped), 0.02f);

    // The stick is still held forward from above, so the car pulls away as soon as the controller
    // is on again.
    scene.Interact();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.SpeedKmh() > 60.0f; }, 12s));
    scene.Interact();
    for (const WheelCollider* wheel : scene.Wheels()) {
        EXPECT_FLOAT_EQ(wheel->brakeTorque, 0.0f);
        EXPECT_FLOAT_EQ(wheel->motorTorque, 0.0f);
    }
    const Vec3 left = scene.car->Position();
    scene.Run(1s);
    // At 60 km/h the car covers about 16.7 m in a second, so 12 m leaves room for rolling losses
    // but not for braking.
    EXPECT_GT(Distance(scene.car->Position(), left), 12.0f);
}

}  // namespace
}  // namespace rf
