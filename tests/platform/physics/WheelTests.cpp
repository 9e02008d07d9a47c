/*
 * Drives a four-wheeled car over a floor and a slope to check the suspension, motor, steering and
 * brakes of WheelCollider. Car builds the body and wheels once the world exists, and its methods
 * set values on the wheels that stay until set again. The tests let the car settle before they
 * measure or drive.
 */
#include "PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"

namespace rf {
namespace {

/// An 800 kg box, 2 m by 4 m, on four wheels of 0.35 m, facing +z.
struct Car {
    Rigidbody* body;
    // Front pair first, then the rear pair; Drive tells them apart by index.
    std::vector<WheelCollider*> wheels;

    explicit Car(const Vec3& position, const Quat& rotation = {}) {
        SceneObject& root = SceneObject::Create("Car");
        root.SetPose(position, rotation);
        root.Add<BoxCollider>().SetSize({1.8f, 0.6f, 4.0f});
        body = &root.Add<Rigidbody>();
        body->SetMass(800.0f);
        for (const Vec3& corner :
             {Vec3(-0.9f, -0.3f, 1.4f), Vec3(0.9f, -0.3f, 1.4f), Vec3(-0.9f, -0.3f, -1.4f), Vec3(0.9f, -0.3f, -1.4f)}) {
            auto& wheel = root.AddChild("Wheel", corner).Add<WheelCollider>();
            wheel.radius = 0.35f;
            wheel.suspensionDistance = 0.3f;
            wheel.suspensionSpring = {35000, 4500, 0.5f};
            wheels.push_back(&wheel);
        }
    }

    void Drive(float torque, float steer = 0.0f) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            // The rear wheels drive and the front ones steer.
            wheels[i]->motorTorque = i >= 2 ? torque : 0.0f;
            wheels[i]->steerAngle = i < 2 ? steer : 0.0f;
        }
    }
    void Brake(float torque) {
        for (WheelCollider* wheel : wheels) wheel->brakeTorque = torque;
    }
    // The angle between the car's up and the world's, so turning on the spot does not change it.
    float Tilt() const { return Angle(body->Rotation() * axis::up, axis::up); }
};

TEST(Wheels, ACarRestsLevelOnItsSprings) {
    PhysicsWorld world;
    world.AddFloor();
    Car car({0, 1.2f, 0});
    world.Run(3s);
    EXPECT_LT(car.Tilt(), 0.5f);
    EXPECT_LT(Length(car.body->Velocity()), 0.02f);
    EXPECT_TRUE(std::ranges::all_of(car.wheels, [](const WheelCollider* wheel) { return wheel->IsGrounded(); }));
    // The springs carry the weight at about the rest point less its sag under 200 kg each.
    EXPECT_NEAR(car.body->Position().y, 0.3f + 0.35f + 0.15f - 200.0f * 9.81f / 35000.0f, 0.03f);
}

TEST(Wheels, DrivesForwardAndSteersRightOnAPositiveAngle) {
    PhysicsWorld world;
    world.AddFloor();
    Car car({0, 1.2f, -10});
    world.Run(2s);
    car.Drive(600.0f);
    world.Run(3s);
    EXPECT_GT(Dot(car.body->Velocity(), axis::forward), 3.0f);
    EXPECT_GT(car.body->Position().z, -8.0f);
    car.Drive(300.0f, 25.0f);
    // Taken after the straight run, so that only the turn made while steering is measured.
    const Vec3 heading = car.body->Rotation() * axis::forward;
    world.Run(2s);
    EXPECT_GT(SignedAngle(heading, car.body->Rotation() * axis::forward, axis::up), 10.0f);
    EXPECT_LT(car.Tilt(), 10.0f);
}

TEST(Wheels, BrakesHoldOnASlope) {
    PhysicsWorld world;
    const Quat slope = Euler(-10, 0, 0);  // rises towards +z
    world.AddBox({0, -0.5f, 0}, {40, 1, 40}, slope);
    // Turned with the slope, so the car starts above its surface and parallel to it.
    Car car(slope * Vec3(0, 1.2f, 0), slope);
    car.Brake(1300.0f);
    world.Run(3s);
    // Noted after 3 s, so that settling on the springs does not count as slipping.
    const Vec3 rested = car.body->Position();
    world.Run(5s);
    EXPECT_LT(Distance(car.body->Position(), rested), 0.02f);
    // Rolling off once released shows that it was the brakes that held the car.
    car.Brake(0.0f);
    world.Run(3s);
    EXPECT_GT(Distance(car.body->Position(), rested), 0.5f);
}

}  // namespace
}  // namespace rf
