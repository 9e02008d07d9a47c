/*
 * Checks overlap, sphere and ray queries against boxes, meshes and terrain, then how MeshCollider
 * takes prepared and broken meshes. A test constructs a PhysicsWorld first, fills it with its
 * helpers or with SceneObject::Create, and asks through the static functions of Physics, which
 * take no world argument. The expected answers are worked out apart from the queries, by plain
 * distances, by NearestOnTriangle over a mesh's world triangles, or by TerrainData::HeightAt. Many
 * queries follow a placement with no step between, so they rely on new poses being seen at once.
 */
#include "PhysicsWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/tasks/Jobs.h"

namespace rf {
namespace {

// Fills in positions alone and passes the indices on unchecked, so that a test can hand over an
// index such as 9 for a mesh of three points.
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
    // The sphere spans z from 0.2 to 2.6, past the first box's face at 0.5 and the body's at 2.5.
    // The vectors are compared in order, so the order of the results counts too.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 1.4f}, 1.2f),
              (std::vector<Collider*>{&near, body.Owner().Get<BoxCollider>()}));
    // A box counts as solid: this sphere lies 0.4 m clear of the nearest face and is still found.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f), std::vector<Collider*>{&near});
    // The turned box reaches 0.707 m from its centre along x; an unturned query box just misses at 0.72.
    EXPECT_TRUE(Physics::OverlapBox({3.0f - 0.707f - 0.2f, 0, 0}, Vec3(0.21f)).size() == 1);
    // OverlapBox takes half extents where AddBox takes full sizes. This query ends at x = 2.08 +
    // 0.19 = 2.27, short of the edge at 2.293; the one above ends at 2.303, just past it.
    EXPECT_TRUE(Physics::OverlapBox({3.0f - 0.72f - 0.2f, 0, 0}, Vec3(0.19f)).empty());
    // The query lies well inside the turned box, so only the layer mask keeps it out of the
    // result.
    EXPECT_EQ(Physics::OverlapBox({3, 0, 0}, Vec3(0.1f), {}, LayerMask::Of({3})).size(), 0u);
    // The point is clamped on each axis by itself: x goes from 2 to the face at 0.5, while y = 0.2
    // is within the box and stays.
    EXPECT_THAT(near.ClosestPoint({2, 0.2f, 0}), IsNear(Vec3(0.5f, 0.2f, 0), 1e-5f));
    EXPECT_THAT(turned.WorldBounds().Size(), IsNear(Vec3(1.41421f, 1, 1.41421f), 1e-4f));
}

/// The point of a triangle nearest to a point.
Vec3 NearestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Finds which part of the triangle faces p: a corner, an edge or the inside. The dot products
    // are positions of p along the edges ab and ac, measured from each corner in turn.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of the corners c, b and a. One that is not positive
    // puts p on or beyond the opposite edge, and the two further conditions keep the foot of p
    // between that edge's ends.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Here p lies over the inside. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25, 0.25,
    // 1), va is 0.5 and vb and vc are 0.25, which gives (0.25, 0.25, 0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

TEST(Queries, ASphereOverlapsAMeshOrTheGroundExactlyWhereOneOfItsTrianglesLiesWithinReach) {
    PhysicsWorld world;
    // A hollow box, turned and stretched: its faces are what a sphere can touch, not its inside.
    MeshPtr mesh = BoxMesh({1.0f, 0.5f, 2.0f});
    SceneObject& house = SceneObject::Create("House");
    house.SetPose({1, 2, 0}, Euler(20, 35, 0));
    house.SetLocalScale({1.5f, 1.0f, 0.7f});
    MeshCollider& walls = house.Add<MeshCollider>();
    walls.SetMesh(mesh);
    // The uneven scale does not keep distances, so the triangles are taken to world space before
    // anything is measured.
    const Mat4 toWorld = house.LocalToWorld();
    std::vector<Vec3> corners;
    for (const uint32_t index : mesh->Indices()) {
        // One corner is stored for each index, so three in a row form a triangle. The 1 in w lets
        // the matrix's translation apply.
        corners.push_back(Vec3(toWorld * Vec4(mesh->Position(index), 1.0f)));
    }
    // Flat ground at y = -1 over 10 m by 10 m.
    auto data = std::make_shared<TerrainData>();
    data->resolution = 3;
    data->size = {10, 4, 10};
    // Nine heights for 3 by 3 samples; 0.25 of the 4 m height is 1 m, which over the object's y of
    // -2 puts the ground at -1.
    data->heights.assign(9, 0.25f);
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetPosition({-5, -2, -5});
    TerrainCollider& terrain = ground.Add<TerrainCollider>();
    terrain.SetData(data);

    uint32_t seed = 12345;
    const auto next = [&seed](float low, float high) {
        // Unsigned overflow wraps, and the fixed seed repeats the sequence on each run. The upper
        // 24 bits fit a float exactly, so the fraction stays below 1.
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * float(seed >> 8) / float(1u << 24);
    };
    int touching = 0, apart = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec3 center(next(-3, 5), next(-2, 4), next(-3, 3));
        const float radius = next(0.05f, 1.5f);
        float nearest = std::numeric_limits<float>::max();
        for (size_t t = 0; t < corners.size(); t += 3) {
            nearest = std::min(nearest,
                               Distance(center, NearestOnTriangle(center, corners[t], corners[t + 1], corners[t + 2])));
        }
        // The centres stay over the ground's 10 m square, so its nearest point is straight above
        // or below and the height alone is the distance.
        const float aboveGround = std::abs(center.y + 1.0f);
        // Within 1 mm of touching, rounding could decide either way, so such spheres are left out.
        if (std::abs(nearest - radius) < 1e-3f || std::abs(aboveGround - radius) < 1e-3f) continue;
        const std::vector<Collider*> found = Physics::OverlapSphere(center, radius);
        const bool meetsWalls = std::ranges::find(found, &walls) != found.end();
        const bool meetsGround = std::ranges::find(found, &terrain) != found.end();
        EXPECT_EQ(meetsWalls, nearest <= radius) << "a sphere of " << radius << " m at " << center.x << ", " << center.y
                                                 << ", " << center.z << ", " << nearest << " m away";
        EXPECT_EQ(meetsGround, aboveGround <= radius) << "a sphere of " << radius << " m at height " << center.y;
        (meetsWalls ? touching : apart) += 1;
    }
    // The cases reach both answers, also for spheres wholly inside the box.
    EXPECT_GT(touching, 50);
    EXPECT_GT(apart, 50);
    // The nearest wall is 0.5 m from the house's centre, beyond the radius of 0.3 m.
    const std::vector<Collider*> inside = Physics::OverlapSphere({1, 2, 0}, 0.3f);
    EXPECT_TRUE(std::ranges::find(inside, &walls) == inside.end());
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
            // The first position has none before it. The later moves are 30 m and 50 m across the
            // box's 0.2 m thickness, so even the 40 m box no longer covers the old place.
            if (was && Distance(*was, at) > 1.0f) {
                EXPECT_TRUE(Physics::OverlapSphere(*was, 0.05f).empty());
            }
            // The ray starts 5 m above the box and meets its top after 4.9 m, so ray queries must
            // follow the move as well as overlaps.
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
    // The sphere starts inside the box, which is passed over. Its centre stops one radius above
    // the floor, at y = 0.2, after 0.8 m; a cast of 0.5 m ends too early.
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
    // One point for each of the terrain's four cells of 5 m, in its own coordinates; subtracting 5
    // gives the world position.
    for (const Vec2& at : {Vec2(1, 1), Vec2(4.5f, 5.5f), Vec2(8, 2), Vec2(6, 9)}) {
        const auto hit = Physics::Raycast({{at.x - 5, 20, at.y - 5}, axis::down});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, data->HeightAt(at.x, at.y), 1e-4f);
        EXPECT_GE(hit->triangleIndex, 0);
    }
    // From below, the ray meets only the backs of the triangles, which do not count as hits.
    EXPECT_FALSE(Physics::Raycast({{0, -5, 0}, axis::up}));
    // Bodies land on it too, and slide down its slopes.
    Rigidbody& body = world.AddBody({3.5f, 1.6f, 3.5f}, Vec3(0.3f));
    world.Run(0.3s);
    // The box's centre rests half its height, 0.15 m, above the ground; the tolerance leaves room
    // for tilt and sliding.
    EXPECT_NEAR(body.Position().y, data->HeightAt(8.5f, 8.5f) + 0.15f, 0.1f);
}

TEST(Meshes, CookedOnAWorkerAndUsedByTheColliderAfter) {
    PhysicsWorld world;
    MeshPtr mesh =
        MeshOf({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 1, 0}}, {0, 4, 1, 1, 4, 3, 3, 4, 2, 2, 4, 0});
    JobHandle job = Jobs::Schedule([mesh] { Physics::BakeMesh(*mesh, true); });
    // The job writes into the mesh's derived data, so it has to be finished before that is read
    // here.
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
    // The same shape is still in place, so the collider did not replace the one cooked by the job.
    EXPECT_EQ(mesh->derived.convexShape, cooked);
}

TEST(Meshes, EmptyFlatAndNonFiniteMeshesCollideWithNothingAndBreakNothing) {
    PhysicsWorld world;
    world.AddFloor();
    const float nan = std::nanf("");
    // The flag is passed to SetConvex. The cases are no points at all, four points in one plane, a
    // triangle shrunk to a point with an index out of range, and a corner that is not a number.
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
    // Only the last mesh has a non-finite corner, and the message is expected once, not again on
    // each step.
    EXPECT_EQ(world.log.Take("not finite"), 1);
    for (Rigidbody* body : SceneObject::FindAll<Rigidbody>()) EXPECT_TRUE(IsFinite(body->Position()));
    // The ray ends at y = 1, so the floor's top at y = 0 cannot be what it hits.
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, axis::down}, 4.0f));
}

}  // namespace
}  // namespace rf
