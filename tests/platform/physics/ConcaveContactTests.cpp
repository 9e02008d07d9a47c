/*
 * Checks that a triangle mesh on an object without a Rigidbody holds up a falling dynamic box.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

TEST(ConcaveMesh, StopsADynamicBox) {
    TestWorld world;
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetLocalScale({10, 1, 10});
    floor.Add<MeshCollider>().SetMesh(CubeMesh());
    SceneObject& box = SceneObject::Create("Box");
    box.SetPosition({0, 3, 0});
    box.Add<BoxCollider>();
    box.Add<Rigidbody>();
    world.Run(std::chrono::seconds(2));
    // The floor's top is at 0.5 and the box's half height is 0.5, so its centre rests at 1.0.
    EXPECT_NEAR(box.Position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace rf
