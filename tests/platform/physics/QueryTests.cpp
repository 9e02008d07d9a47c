#include "PhysicsWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/tasks/Jobs.h"

namespace rf {
namespace {

MeshPtr MeshOf(std::vector<Vec3> points, std::vector<uint32_t> indices) {
    std::vector<StandardVertex> vertices;
    for (const Vec3& p : points) vertices.push_back({p});
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Test";
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

TEST(Queries, OverlapsFindWhatTouchesTheShape) {
    PhysicsWorld world;
    BoxCollider& near = world.AddBox({0, 0, 0}, Vec3(1.0f));
    BoxCollider& turned = world.AddBox({3, 0, 0}, Vec3(1.0f), Euler(0, 45, 0));
    Rigidbody& body = world.AddBody({0, 0, 3}, Vec3(1.0f));
    body.SetKinematic(true);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 1.4f}, 1.2f),
              (std::vector<Collider*>{&near, body.Owner().Get<BoxCollider>()}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f), std::vector<Collider*>{&near});
    // The turned box reaches 0.707 m from its centre along x; an unturned query box just misses at 0.72.
    EXPECT_TRUE(Physics::OverlapBox({3.0f - 0.707f - 0.2f, 0, 0}, Vec3(0.21f)).size() == 1);
    EXPECT_TRUE(Physics::OverlapBox({3.0f - 0.72f - 0.2f, 0, 0}, Vec3(0.19f)).empty());
    EXPECT_EQ(Physics::OverlapBox({3, 0, 0}, Vec3(0.1f), {}, LayerMask::Of({3})).size(), 0u);
    EXPECT_THAT(near.ClosestPoint({2, 0.2f, 0}), IsNear(Vec3(0.5f, 0.2f, 0), 1e-5f));
    EXPECT_THAT(turned.WorldBounds().Size(), IsNear(Vec3(1.41421f, 1, 1.41421f), 1e-4f));
}

// The grid keeps a static collider's bounds beside it in each cell that it lies in. Moved by the game, within its
// cell, to other cells, or as a long box over many cells, it is found where it now is and no longer where it was.
TEST(Queries, AStaticColliderMovedByTheGameIsFoundWhereItNowIsAndNotWhereItWas) {
    for (const Vec3& size : {Vec3(0.2f), Vec3(40, 0.2f, 0.2f)}) {
        SCOPED_TRACE(size.x);
        PhysicsWorld world;
        BoxCollider& box = world.AddBox({0, 0, 0}, size);
        std::optional<Vec3> was;
        for (const Vec3& at : {Vec3(0.05f, 0, 0), Vec3(0, 30, 0), Vec3(0, 30, 50)}) {
            box.Owner().SetPosition(at);
            EXPECT_EQ(Physics::OverlapSphere(at, 0.05f), std::vector<Collider*>{&box});
            if (was && Distance(*was, at) > 1.0f) {
                EXPECT_TRUE(Physics::OverlapSphere(*was, 0.05f).empty());
            }
            const auto hit = Physics::Raycast({at + Vec3(0, 5, 0), Vec3(0, -1, 0)}, 10.0f);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider.Get(), &box);
            was = at;
        }
    }
}

TEST(Queries, ASphereCastFindsTheGroundBelowAndSkipsWhatItStartsIn) {
    PhysicsWorld world;
    world.AddFloor();
    world.AddBox({0, 1, 0}, Vec3(1.0f));
    const auto hit = Physics::SphereCast({{0, 1, 0}, axis::down}, 0.2f, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 0.8f, 0.01f);
    EXPECT_GT(hit->normal.y, 0.99f);
    EXPECT_FALSE(Physics::SphereCast({{0, 1, 0}, axis::down}, 0.2f, 0.5f));
}

TEST(Queries, RaysMeetTerrainAsItsTrianglesLie) {
    PhysicsWorld world;
    auto data = std::make_shared<TerrainData>();
    data->resolution = 3;
    data->size = {10, 4, 10};
    data->heights = {0, 0.5f, 0, 0.25f, 1, 0.25f, 0, 0.5f, 0};
    SceneObject& terrain = SceneObject::Create("Terrain");
    terrain.SetPosition({-5, 0, -5});
    terrain.Add<TerrainCollider>().SetData(data);
    for (const Vec2& at : {Vec2(1, 1), Vec2(4.5f, 5.5f), Vec2(8, 2), Vec2(6, 9)}) {
        const auto hit = Physics::Raycast({{at.x - 5, 20, at.y - 5}, axis::down});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, data->HeightAt(at.x, at.y), 1e-4f);
        EXPECT_GE(hit->triangleIndex, 0);
    }
    EXPECT_FALSE(Physics::Raycast({{0, -5, 0}, axis::up}));
    // Bodies land on it too, and slide down its slopes.
    Rigidbody& body = world.AddBody({3.5f, 1.6f, 3.5f}, Vec3(0.3f));
    world.Run(0.3s);
    EXPECT_NEAR(body.Position().y, data->HeightAt(8.5f, 8.5f) + 0.15f, 0.1f);
}

TEST(Meshes, CookedOnAWorkerAndUsedByTheColliderAfter) {
    PhysicsWorld world;
    MeshPtr mesh =
        MeshOf({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 1, 0}}, {0, 4, 1, 1, 4, 3, 3, 4, 2, 2, 4, 0});
    JobHandle job = Jobs::Schedule([mesh] { Physics::BakeMesh(*mesh, true); });
    job.Complete();
    const auto cooked = mesh->derived.convexShape;
    ASSERT_TRUE(cooked);
    SceneObject& object = SceneObject::Create("Hull");
    auto& collider = object.Add<MeshCollider>();
    collider.SetConvex(true);
    collider.SetMesh(mesh);
    const auto hit = Physics::Raycast({{0, 5, 0}, axis::down});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-5f);
    EXPECT_EQ(mesh->derived.convexShape, cooked);
}

TEST(Meshes, EmptyFlatAndNonFiniteMeshesCollideWithNothingAndBreakNothing) {
    PhysicsWorld world;
    world.AddFloor();
    const float nan = std::nanf("");
    const std::vector<std::pair<MeshPtr, bool>> meshes{
        {MeshOf({}, {}), true},
        {MeshOf({}, {}), false},
        {MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 2, 1, 1, 2, 3}), true},
        {MeshOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2, 0, 1, 9}), false},
        {MeshOf({{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2}), true},
    };
    for (const auto& [mesh, convex] : meshes) {
        SceneObject& object = SceneObject::Create("Piece");
        object.SetPosition({0, 2, 0});
        auto& collider = object.Add<MeshCollider>();
        collider.SetConvex(convex);
        collider.SetMesh(mesh);
        object.Add<Rigidbody>();
    }
    world.Run(1s);
    EXPECT_EQ(world.log.Take("not finite"), 1);
    for (Rigidbody* body : SceneObject::FindAll<Rigidbody>()) EXPECT_TRUE(IsFinite(body->Position()));
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, axis::down}, 4.0f));
}

}  // namespace
}  // namespace rf
