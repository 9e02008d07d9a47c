#include "PhysicsWorld.h"
#include "platform/physics/Contact.h"

namespace rf {
namespace {

TEST(Body, FallsOntoTheFloorAndRests) {
    PhysicsWorld world;
    world.AddFloor();
    Rigidbody& body = world.AddBody({0, 2, 0}, Vec3(1.0f));
    world.Steps(150);
    EXPECT_NEAR(body.Owner().Position().y, 0.5f, 0.01f);
    EXPECT_THAT(body.Owner().Rotation(), IsTurnedLike(Quat(), 0.5f));
}

}  // namespace
}  // namespace rf
