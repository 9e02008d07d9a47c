/*
 * Checks the vehicle controller's torque and steering curves as plain functions, then what reaches
 * the wheels and the body in a running scene. Smoothed input goes through the curves; the front
 * wheels receive the steering angle and the rear wheels the motor torque. The controller also
 * lowers the body's centre of mass and scales its inertia when it sets the body up.
 */
#include <gmock/gmock.h>

#include "VehicleScene.h"

namespace rf {
namespace {

// Speed is the size of the motion and forward its signed part along the car, which is how braking
// is told from reversing. Back input at 50 km/h forward gives full brake, but at 1 km/h it already
// gives reverse torque, 0.55 of the 1400 full torque. At 45 km/h, half the top speed, the motor
// gives 1400 * 0.5^0.6 = 923.66.
TEST(VehicleCurves, TorquesWithTheDefaultValues) {
    struct Case {
        const char* name;
        float throttle, brake, speed, forward;
        float motor, brakeTorque;
    };
    const Case cases[] = {
        {"full throttle from standstill", 1, 0, 0, 0, 1400, 0},
        {"full throttle at 45 km/h", 1, 0, 45, 45, 923.66f, 0},
        {"full throttle at the top speed", 1, 0, 90, 90, 0, 0},
        {"full throttle beyond it", 1, 0, 120, 120, 0, 0},
        {"back at 50 km/h forward brakes", 0, 1, 50, 50, 0, 2600},
        {"back at 1 km/h reverses", 0, 1, 1, 1, -770, 0},
        {"back at 20 km/h backwards reverses", 0, 1, 20, -20, -770, 0},
        {"back at 25 km/h backwards gives nothing", 0, 1, 25, -25, 0, 0},
        {"coasting at 30 km/h brakes the engine", 0, 0, 30, 30, 0, 250},
        {"coasting backwards too", 0, 0, 30, -30, 0, 250},
        {"at 0.5 km/h no brake at all", 0, 0, 0.5f, 0.5f, 0, 0},
    };
    VehicleController controller;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VehicleController::Torques torques = controller.DriveTorques(c.throttle, c.brake, c.speed, c.forward);
        EXPECT_NEAR(torques.motor, c.motor, 0.01f);
        EXPECT_NEAR(torques.brake, c.brakeTorque, 0.01f);
    }
}

TEST(VehicleCurves, SteeringNarrowsWithSpeed) {
    VehicleController controller;
    EXPECT_FLOAT_EQ(controller.SteerAngle(1, 0), 32.0f);
    // At the top speed 35 percent of the lock is left, 32 * 0.35 = 11.2, and going faster narrows
    // it no further. At half that speed the factor is 1 - 0.65 * 0.5 = 0.675.
    EXPECT_NEAR(controller.SteerAngle(1, 90), 11.2f, 1e-4f);
    EXPECT_NEAR(controller.SteerAngle(1, 150), 11.2f, 1e-4f);
    EXPECT_NEAR(controller.SteerAngle(-0.5f, 45), -0.5f * 32 * (1 - 0.65f * 0.5f), 1e-4f);
}

TEST(VehicleController, TheWheelsGetTheCurvesAndTheInputIsSmoothed) {
    VehicleScene scene;
    // The car's own motor is tamer than the default.
    scene.controller->motorTorque = VehicleController().motorTorque;
    scene.Interact();
    scene.Hold(1, 1);
    // The throttle rises over 0.1 s and falls in about 0.042 s.
    scene.Step(4);
    EXPECT_LT(scene.controller->ThrottleNormalized(), 1.0f);
    scene.Step(1);
    EXPECT_FLOAT_EQ(scene.controller->ThrottleNormalized(), 1.0f);
    // Sets the speed in m/s, 45 / 3.6 = 12.5, to reach the 45 km/h case of the torque table.
    scene.body->SetVelocity(scene.car->Forward() * (45.0f / 3.6f));
    scene.Step(1);
    const std::vector<WheelCollider*> wheels = scene.Wheels();
    ASSERT_EQ(wheels.size(), 4u);
    // Front wheels steer, rear wheels drive.
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, 0.0f);
    // The tolerance is wider than in the table because the speed may change a little during the
    // step.
    EXPECT_NEAR(wheels[2]->motorTorque, 923.66f, 0.5f);
    EXPECT_NEAR(wheels[3]->motorTorque, 923.66f, 0.5f);
    // At 45 km/h full lock is 32 * 0.675 = 21.6 degrees, so the bound asks for nearly all of it.
    EXPECT_GT(wheels[0]->steerAngle, 20.0f);
    EXPECT_FLOAT_EQ(wheels[2]->steerAngle, 0.0f);
    scene.Hold(0, 0);
    scene.Step(2);
    EXPECT_GT(scene.controller->ThrottleNormalized(), 0.0f);
    scene.Step(1);
    EXPECT_FLOAT_EQ(scene.controller->ThrottleNormalized(), 0.0f);
}

TEST(VehicleController, ShiftsTheCentreOfMassAndScalesTheInertiaAboutIt) {
    VehicleScene scene;
    // A plain 2 x 1 x 4 box of 800 kg: its inertia about a centre 0.35 m lower gains m d² on x and z.
    SceneObject& box = SceneObject::Create("Box");
    box.SetPosition({10, 2, 0});
    box.Add<BoxCollider>().SetSize({2, 1, 4});
    Rigidbody& body = box.Add<Rigidbody>();
    body.SetMass(800);
    // Added after the collider and the mass, on which the centre and the inertia depend. No step
    // follows before the checks, so the set-up has to happen at once here.
    box.Add<VehicleController>().wheels.clear();
    const float m = 800, d2 = 0.35f * 0.35f;
    // A box has m / 12 times the sum of its two other sides squared about each axis. For x that is
    // 800 / 12 * 17 + 98 = 1231.3, then scaled by 1.8. The shift is along y, so y gets no m d²
    // term.
    const Vec3 expected =
        Vec3(m / 12 * (1 + 16) + m * d2, m / 12 * (4 + 16), m / 12 * (4 + 1) + m * d2) * Vec3(1.8f, 2.2f, 4.2f);
    EXPECT_THAT(body.CenterOfMass(), IsNear(Vec3(0, -0.35f, 0), 1e-4f));
    EXPECT_THAT(body.InertiaTensor(), IsNear(expected, 0.5f));
    EXPECT_EQ(body.interpolation, Interpolation::Interpolate);
    EXPECT_EQ(body.Detection(), CollisionDetection::ContinuousDynamic);
    // The car's controller, created with its body, waits for the body to run: its boxes put the centre at 0.6375.
    scene.Step();
    EXPECT_NEAR(scene.body->CenterOfMass().y, 0.6375f - 0.35f, 0.01f);
}

}  // namespace
}  // namespace rf
