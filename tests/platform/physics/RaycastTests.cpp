/*
 * Compares Physics::Raycast with an answer computed apart from it, then pins its rules for single
 * rays. The main test builds one box as five collider set-ups through AddShape, casts 2000 random
 * rays at each, and holds points and normals against OracleBox::Enter. The later tests cover rays
 * that start inside a shape, meshes seen from behind, and directions or lengths that cannot be
 * cast.
 */
#include "PhysicsWorld.h"
#include "platform/math/Random.h"
#include "platform/physics/MeshCollider.h"

namespace rf {
namespace {

/// The box as the oracle sees it: exact, in double precision, from the object's pose alone.
struct OracleBox {
    glm::dvec3 center;
    glm::dquat rotation;
    // Half extents, while AddShape takes the full size, hence the doubling where the target is
    // made.
    glm::dvec3 half;

    /// Entry point and outward normal of a ray from outside, by the slab method.
    std::optional<std::pair<glm::dvec3, glm::dvec3>> Enter(const glm::dvec3& origin,
                                                           const glm::dvec3& direction) const {
        // The conjugate is the inverse only for a unit quaternion, so whoever fills in the box has
        // to normalize its rotation.
        const glm::dquat inverse = glm::conjugate(rotation);
        // In the box's own frame its faces lie square to the axes. Turning keeps the direction's
        // length, so distances found here also hold in the world.
        const glm::dvec3 o = inverse * (origin - center), d = inverse * direction;
        double enter = -1e300, exit = 1e300;
        int face = -1;
        for (int i = 0; i < 3; ++i) {
            // Distances along the ray to the two planes of this axis, nearer one first after the
            // swap. With half = 0.7, o = -3 and d = 1 they are 2.3 and 3.7.
            double a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
            if (a > b) std::swap(a, b);
            // The ray is inside only once it has entered the slabs of all three axes, so the last
            // one entered gives the face.
            if (a > enter) {
                enter = a;
                face = i;
            }
            exit = std::min(exit, b);
        }
        // The ray misses if it leaves one slab before it enters another. A negative entry means
        // that it starts inside the box or has it behind.
        if (enter > exit || enter < 0.0) return std::nullopt;
        glm::dvec3 normal(0.0);
        // The normal points against the ray: one travelling towards +x enters through the face at
        // -x.
        normal[face] = d[face] > 0.0 ? -1.0 : 1.0;
        return std::pair{origin + direction * enter, rotation * normal};
    }
};

/// A unit cube, as a model would have it.
MeshPtr CubeMesh() {
    return BoxMesh(Vec3(0.5f));
}

enum class Kind { Box, Hull, Mesh };

/// The collider of `kind`, shaped as a box of `size` on its object.
void AddShape(SceneObject& object, Kind kind, const Vec3& size) {
    if (kind == Kind::Box) {
        object.Add<BoxCollider>().SetSize(size);
        return;
    }
    // The mesh is a unit cube, so a scale of `size` gives it the same extents as the box collider.
    object.SetLocalScale(size);
    auto& mesh = object.Add<MeshCollider>();
    mesh.SetConvex(kind == Kind::Hull);
    mesh.SetMesh(CubeMesh());
}

TEST(Raycast, AgreesWithTheOracleOnBoxesHullsAndMeshes) {
    for (const auto& [kind, name, inBody] : {std::tuple{Kind::Box, "box", false},
                                             {Kind::Hull, "hull", false},
                                             {Kind::Mesh, "mesh", false},
                                             {Kind::Box, "box in a compound", true},
                                             {Kind::Hull, "hull in a compound", true}}) {
        SCOPED_TRACE(name);
        PhysicsWorld world;
        const OracleBox oracle{{0.3, 1.2, -0.4}, glm::normalize(glm::dquat(Euler(17, 35, -8))), {0.7, 0.25, 1.1}};
        SceneObject* parent = nullptr;
        if (inBody) {
            parent = &SceneObject::Create("Compound");
            parent->SetPose({0.1f, 0.2f, 0.3f}, Euler(0, 10, 0));
            parent->Add<Rigidbody>().SetKinematic(true);
            // A second shape under the same body, 30 m up and out of reach of rays that are 20 m
            // long.
            parent->AddChild("Other", {0, 30, 0}).Add<SphereCollider>();
        }
        SceneObject& object = SceneObject::Create("Target", parent);
        // The pose is the world's even under the turned parent, since the oracle knows nothing of
        // a parent.
        object.SetPose(Vec3(oracle.center), Quat(oracle.rotation));
        AddShape(object, kind, Vec3(oracle.half * 2.0));
        Random random(7);
        int hits = 0;
        for (int i = 0; i < 2000; ++i) {
            const glm::dvec3 from =
                oracle.center +
                glm::dvec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)) * 4.0;
            // The target lies within the box, so a ray from outside has to hit it.
            const glm::dvec3 to =
                oracle.center + oracle.rotation * (glm::dvec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                                              random.Range(-1.0f, 1.0f)) *
                                                   oracle.half);
            const Vec3 origin(from), direction = Normalized(Vec3(to - from));
            // The oracle gets the origin and direction as already rounded to float, so both solve
            // the same ray. Normalizing again in double makes its distances exact enough for the
            // 1e-5 limit.
            const auto expected = oracle.Enter(glm::dvec3(origin), glm::normalize(glm::dvec3(direction)));
            const auto hit = Physics::Raycast({origin, direction}, 20.0f);
            // The oracle has no answer for a start inside the box, so such rays are not compared;
            // the count after the loop makes sure that over half of them were.
            if (!expected) continue;
            ASSERT_TRUE(hit) << i;
            EXPECT_LT(glm::distance(glm::dvec3(hit->point), expected->first), 1e-5) << i;
            EXPECT_GT(glm::dot(glm::dvec3(hit->normal), expected->second), 0.9999) << i;
            // In a compound the hit names the child that holds the collider, not the parent with
            // the body.
            EXPECT_EQ(hit->Transform(), &object);
            ++hits;
        }
        EXPECT_GT(hits, 1000);
    }
}

TEST(Raycast, PassesOutOfTheBoxThatItStartsInToTheNext) {
    PhysicsWorld world;
    world.AddBox({0, 0, 0}, Vec3(2.0f));
    BoxCollider& next = world.AddBox({0, 0, 5}, Vec3(1.0f));
    const auto hit = Physics::Raycast({{0, 0, 0}, axis::forward});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &next);
    // The next box is 1 m deep around z = 5, so its near face is at 4.5.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
    EXPECT_EQ(Physics::RaycastAll({{0, 0, -3}, axis::forward}).size(), 2u);
}

TEST(Raycast, SkipsBackFacesAndGivesTheTriangleOfTheMesh) {
    PhysicsWorld world;
    SceneObject& object = SceneObject::Create("Mesh");
    object.SetLocalScale(Vec3(2.0f));
    object.Add<MeshCollider>().SetMesh(CubeMesh());
    const auto outside = Physics::Raycast({{0, 0, -5}, axis::forward});
    ASSERT_TRUE(outside);
    // The unit cube at scale 2 has its near face at z = -1.
    EXPECT_NEAR(outside->point.z, -1.0f, 1e-5f);
    EXPECT_GE(outside->triangleIndex, 10);  // the face at -z is the last two triangles
    // A mesh is hollow: from the middle the ray meets only the backs of its triangles.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, axis::forward}));
}

TEST(Raycast, ReturnsNothingForRaysThatCannotBeCast) {
    PhysicsWorld world;
    world.AddBox({0, 0, 0}, Vec3(1.0f));
    EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, Vec3(0.0f)}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, Vec3(std::nanf(""))}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, axis::forward}, -1.0f));
    // An infinite length is valid, unlike a zero or NaN direction or a negative length.
    EXPECT_TRUE(Physics::Raycast({{0, 0, -5}, axis::forward}, infinity));
}

}  // namespace
}  // namespace rf
