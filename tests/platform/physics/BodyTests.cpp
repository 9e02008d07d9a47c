#include "PhysicsWorld.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/physics/Contact.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"

namespace rf {
namespace {

TEST(Body, LandsOnAStaticMeshAndIsStoppedByAMeshWall) {
    PhysicsWorld world;
    // A floor of two triangles and, standing on it, a closed box of a wall, as voxel objects bake them.
    std::vector<StandardVertex> vertices;
    for (const Vec3& p : {Vec3(-5, 0, -5), Vec3(-5, 0, 5), Vec3(5, 0, -5), Vec3(5, 0, 5)}) vertices.push_back({p});
    auto floor = std::make_shared<Mesh>();
    floor->Set(std::move(vertices), {0, 1, 2, 2, 1, 3});
    SceneObject::Create("Floor").Add<MeshCollider>().SetMesh(floor);
    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetPosition({0, 1, 3});
    wall.SetLocalScale({4, 2, 0.3f});
    auto cube = std::make_shared<Mesh>();
    std::vector<StandardVertex> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({Vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1) - Vec3(0.5f)});
    cube->Set(std::move(corners), {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    wall.Add<MeshCollider>().SetMesh(cube);

    Rigidbody& dropped = world.AddBody({-3, 1, 0}, Vec3(0.3f));
    Rigidbody& thrown = world.AddBody({0, 0.5f, 1}, Vec3(0.3f));
    thrown.SetUseGravity(false);
    thrown.SetVelocity({0, 0, 5});
    float farthest = 0.0f;
    for (int step = 0; step < 150; ++step) {
        world.Steps(1);
        farthest = std::max(farthest, thrown.Position().z);
    }
    EXPECT_NEAR(dropped.Position().y, 0.15f, 0.01f);
    EXPECT_LT(farthest, 3.0f - 0.15f - 0.15f + 0.02f) << "it bounced off the wall's face";
}

TEST(Body, FallsOntoTheFloorAndRests) {
    PhysicsWorld world;
    world.AddFloor();
    Rigidbody& body = world.AddBody({0, 2, 0}, Vec3(1.0f));
    world.Steps(150);
    EXPECT_NEAR(body.Owner().Position().y, 0.5f, 0.01f);
    EXPECT_THAT(body.Owner().Rotation(), IsTurnedLike(Quat(), 0.5f));
}

// A body drifting slowly stays within the neighbourhood it last looked over for a long while; a wall made, or
// moved, into its way meanwhile must stop it all the same.
TEST(Body, AWallThatComesIntoTheWayOfADriftingBodyStopsIt) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "a wall moved there" : "a wall made there");
        PhysicsWorld world;
        Rigidbody& body = world.AddBody({0, 5, 0}, Vec3(0.5f));
        body.SetUseGravity(false);
        body.SetVelocity({0.2f, 0, 0});
        BoxCollider* wall = moved ? &world.AddBox({0, 5, 20}, {0.2f, 2, 2}) : nullptr;
        world.Run(0.5s);
        if (moved) {
            wall->Owner().SetPosition({0.6f, 5, 0});
        } else {
            wall = &world.AddBox({0.6f, 5, 0}, {0.2f, 2, 2});
        }
        world.Run(3s);
        EXPECT_LT(body.Position().x, 0.3f);
    }
}

TEST(Body, ABodyDestroyedWithItsCollidersLeavesNothingToSync) {
    PhysicsWorld world;
    world.AddFloor();
    Rigidbody& body = world.AddBody({0, 2, 0}, Vec3(1.0f));
    body.Owner().AddChild("Wheel", {1, 0, 0}).Add<SphereCollider>();
    Rigidbody& other = world.AddBody({3, 2, 0}, Vec3(1.0f));
    world.Steps(2);
    // Its colliders let go of it after it has left the world; the next step must not find it listed.
    body.Owner().Destroy();
    world.Steps(30);
    EXPECT_LT(other.Owner().Position().y, 1.9f);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

/// Counts what reaches it.
struct Recorder : Component, ContactListener {
    std::vector<Contact> begins, ends;
    std::vector<Ref<Collider>> triggerBegins, triggerEnds;
    void OnContactBegin(const Contact& contact) override { begins.push_back(contact); }
    void OnContactEnd(const Contact& contact) override { ends.push_back(contact); }
    void OnTriggerBegin(const Ref<Collider>& other) override { triggerBegins.push_back(other); }
    void OnTriggerEnd(const Ref<Collider>& other) override { triggerEnds.push_back(other); }
};

TEST(Contacts, ADroppedBoxBeginsOnceWithItsChangeOfMomentum) {
    PhysicsWorld world;
    BoxCollider& floor = world.AddFloor();
    Rigidbody& body = world.AddBody({0, 1.5f, 0}, Vec3(0.5f), 4.0f);
    Recorder& recorder = body.Owner().Add<Recorder>();
    // The floor hears it too: each side is named from its own view, the body by its one shape, the floor by its own.
    Recorder& floorRecorder = floor.Owner().Add<Recorder>();
    Vec3 before, after;
    while (recorder.begins.empty() && Time::Now() < 3.0f) {
        before = body.Velocity();
        world.Steps(1);
        after = body.Velocity();
    }
    ASSERT_EQ(recorder.begins.size(), 1u);
    const Contact& contact = recorder.begins[0];
    // What the floor gave is the change of momentum, less what gravity gave in the step.
    const Vec3 change = (after - before - Physics::Gravity() * Time::physicsStep) * body.Mass();
    EXPECT_GT(change.y, 1.0f);
    EXPECT_NEAR(contact.impulse.y, change.y, change.y * 0.1f);
    EXPECT_GT(contact.relativeVelocity.y, 3.0f);
    EXPECT_EQ(contact.body.Get(), &body);
    EXPECT_FALSE(contact.otherBody);
    EXPECT_EQ(contact.collider.Get(), body.Owner().Get<BoxCollider>());
    EXPECT_EQ(contact.otherCollider.Get(), &floor);
    ASSERT_EQ(floorRecorder.begins.size(), 1u);
    EXPECT_EQ(floorRecorder.begins[0].collider.Get(), &floor);
    EXPECT_EQ(floorRecorder.begins[0].otherBody.Get(), &body);
    ASSERT_FALSE(contact.points.empty());
    EXPECT_GT(contact.points[0].normal.y, 0.99f);
    world.Steps(100);
    EXPECT_EQ(recorder.begins.size(), 1u);
    EXPECT_TRUE(recorder.ends.empty());
    body.Owner().Get<BoxCollider>()->SetEnabled(false);
    world.Steps(1);
    EXPECT_EQ(recorder.ends.size(), 1u);
}

TEST(Contacts, EachPartOfABodyIsNamedInItsOwnContactsAndEndsThemAlone) {
    PhysicsWorld world;
    world.AddFloor();
    SceneObject& body = SceneObject::Create("Body");
    body.SetPosition({0, 0.6f, 0});
    // A head that never touches, then three feet in a row, the middle one last: a part taken for another by its
    // place in the body is seen.
    std::vector<BoxCollider*> parts;
    for (const Vec3& at : {Vec3{0, 0.3f, 0}, Vec3{0.6f, -0.35f, 0}, Vec3{-0.6f, -0.35f, 0}, Vec3{0, -0.35f, 0}}) {
        parts.push_back(&body.AddChild("Part", at).Add<BoxCollider>());
        parts.back()->SetSize(Vec3(0.3f));
    }
    body.Add<Rigidbody>().SetMass(2.0f);
    std::vector<Recorder*> recorders;
    for (BoxCollider* part : parts) recorders.push_back(&part->Owner().Add<Recorder>());
    Recorder& whole = body.Add<Recorder>();
    world.Steps(60);
    EXPECT_TRUE(recorders[0]->begins.empty());
    for (size_t i = 1; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(recorders[i]->begins.size(), 1u);
        EXPECT_EQ(recorders[i]->begins[0].collider.Get(), parts[i]);
    }
    EXPECT_EQ(whole.begins.size(), 3u);
    parts[3]->SetEnabled(false);
    world.Steps(1);
    EXPECT_EQ(recorders[3]->ends.size(), 1u);
    ASSERT_EQ(whole.ends.size(), 1u);
    EXPECT_EQ(whole.ends[0].collider.Get(), parts[3]);
    // The outer feet stand on the floor, which joins the body's world again with its new compound.
    world.Steps(30);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.01f);
}

TEST(Contacts, AContactThatLapsesWhileAnotherBeginsIsToldAgainWithItsOwnColliders) {
    PhysicsWorld world;
    BoxCollider& floor = world.AddFloor();
    Rigidbody& first = world.AddBody({0, 0.25f, 0}, Vec3(0.5f));
    Recorder& recorder = first.Owner().Add<Recorder>();
    world.Steps(30);
    ASSERT_EQ(recorder.begins.size(), 1u);
    // Held a few millimetres up, the box no longer touches, though Bullet keeps its points with the floor. Meanwhile
    // another box lands, and its contact is the next to be kept.
    Rigidbody& second = world.AddBody({2, 0.27f, 0}, Vec3(0.5f));
    Recorder& secondRecorder = second.Owner().Add<Recorder>();
    for (int i = 0; i < 10; ++i) {
        first.Owner().SetPosition({0, 0.255f, 0});
        first.SetVelocity({});
        world.Steps(1);
    }
    ASSERT_EQ(recorder.ends.size(), 1u);
    ASSERT_EQ(secondRecorder.begins.size(), 1u);
    // Let go, the first lands again and begins anew; the second's contact goes on untouched.
    world.Steps(10);
    ASSERT_EQ(recorder.begins.size(), 2u);
    EXPECT_EQ(recorder.begins[1].collider.Get(), first.Owner().Get<BoxCollider>());
    EXPECT_EQ(recorder.begins[1].otherCollider.Get(), &floor);
    EXPECT_EQ(recorder.ends.size(), 1u);
    EXPECT_EQ(secondRecorder.begins.size(), 1u);
    EXPECT_TRUE(secondRecorder.ends.empty());
}

TEST(Contacts, APileOfThirtyBoxesFallsAsleep) {
    PhysicsWorld world;
    world.AddFloor();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        bodies.push_back(&world.AddBody(
            {float(i % 3) * 0.55f - 0.55f, 0.3f + float(i / 3) * 0.55f, float(i % 2) * 0.1f}, Vec3(0.5f)));
    }
    const bool asleep = world.RunUntil(
        [&] { return std::ranges::all_of(bodies, [](const Rigidbody* body) { return body->IsSleeping(); }); }, 20s);
    EXPECT_TRUE(asleep);
}

TEST(Contacts, AFastSmallBodyWithContinuousDetectionStopsAtAThinWall) {
    for (const auto& [detection, passes] :
         {std::pair{CollisionDetection::ContinuousDynamic, false}, std::pair{CollisionDetection::Discrete, true}}) {
        PhysicsWorld world;
        Physics::SetGravity({});
        world.AddBox({0, 0, 5}, {4, 4, 0.1f});
        Rigidbody& bullet = world.AddBody({0, 0, 0}, Vec3(0.05f), 0.01f);
        bullet.SetDetection(detection);
        bullet.SetVelocity({0, 0, 80});
        world.Steps(10);
        EXPECT_EQ(bullet.Position().z > 5.0f, passes) << bullet.Position().z;
    }
}

TEST(Ownership, TheSameBodyHasTheSameMassFrameWhereverItStands) {
    // An L of four boxes has two equal principal moments. Worked out from world poses rounded to floats, its centre
    // moved by a rounding and its principal axes turned, by where the body stood: a heap of such bodies then ran
    // differently from the same heap elsewhere.
    PhysicsWorld world;
    const auto makeL = [](const Vec3& position, const Quat& rotation, float scale) -> Rigidbody& {
        SceneObject& object = SceneObject::Create("L");
        object.SetPosition(position);
        object.SetRotation(rotation);
        object.SetLocalScale(Vec3(scale));
        for (const Vec3& offset : {Vec3(0, 0, 0), Vec3(0.3f, 0, 0), Vec3(0, 0.3f, 0), Vec3(0, 0, 0.3f)}) {
            object.AddChild("Piece", offset).Add<BoxCollider>().SetSize(Vec3(0.3f));
        }
        Rigidbody& body = object.Add<Rigidbody>();
        body.SetMass(4.0f);
        return body;
    };
    const Rigidbody& home = makeL({}, {}, 1.0f);
    const Vec3 center = home.CenterOfMass(), moments = home.InertiaTensor();
    EXPECT_THAT(center, IsNear(Vec3(0.075f), 1e-6f));
    const struct {
        Vec3 position;
        Quat rotation;
    } places[] = {{{0.525f, 1, -1.35f}, {}},
                  {{1.425f, 1.9f, -1.35f}, {}},
                  {{-9876.5f, 3.3f, 1234.35f}, {}},
                  {{2.7f, 1.1f, -0.45f}, AngleAxis(40.0f, glm::normalize(Vec3(1, 2, 3)))}};
    for (const auto& place : places) {
        const Rigidbody& body = makeL(place.position, place.rotation, 1.0f);
        EXPECT_EQ(body.CenterOfMass(), center) << FormatVector(place.position);
        EXPECT_EQ(body.InertiaTensor(), moments) << FormatVector(place.position);
    }
    // A scaled body's frame is in its object's space, with the scale applied.
    const Rigidbody& large = makeL({40.3f, 2, -7.35f}, {}, 2.0f);
    EXPECT_THAT(large.CenterOfMass(), IsNear(center * 2.0f, 1e-6f));
    EXPECT_THAT(large.InertiaTensor(), IsNear(moments * 4.0f, 1e-5f));
}

TEST(Ownership, AColliderMovedBetweenStaticAndTwoBodiesInOneFrameIsFoundByTheNextQuery) {
    PhysicsWorld world;
    Rigidbody& first = world.AddBody({-5, 10, 0}, Vec3(1.0f));
    Rigidbody& second = world.AddBody({5, 10, 0}, Vec3(1.0f));
    first.SetKinematic(true);
    second.SetKinematic(true);
    BoxCollider& moved = world.AddBox({0, 0, 0}, Vec3(1.0f));
    SceneObject& piece = moved.Owner();
    piece.SetParent(&first.Owner());
    piece.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(moved.AttachedBody(), &first);
    EXPECT_THAT(first.CenterOfMass(), IsNear(Vec3(1, 0, 0), 1e-4f));
    piece.SetParent(&second.Owner());
    piece.SetLocalPosition({0, 2, 0});
    const auto hit = Physics::Raycast({{5, 20, 0}, axis::down});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &moved);
    EXPECT_EQ(hit->body.Get(), &second);
    EXPECT_NEAR(hit->point.y, 12.5f, 1e-5f);
    EXPECT_THAT(first.CenterOfMass(), IsNear(Vec3(0.0f), 1e-4f));
    EXPECT_THAT(second.CenterOfMass(), IsNear(Vec3(0, 1, 0), 1e-4f));
    piece.SetParent(nullptr);
    EXPECT_FALSE(moved.AttachedBody());
    EXPECT_THAT(second.CenterOfMass(), IsNear(Vec3(0.0f), 1e-4f));
    EXPECT_TRUE(Physics::Raycast({{5, 20, 0}, axis::down}));
}

TEST(Ownership, ABodyOfAnUnloadedSceneLeavesNoTraceForTheNextScenesQueries) {
    PhysicsWorld world;
    // The body before its collider, as the player has them: leaving the world, the body detaches the collider, which
    // used to list the body again for a sync that came after the unloading had freed it.
    world.LoadScene([] {
        SceneObject& object = SceneObject::Create("Body");
        object.Add<Rigidbody>().SetMass(1.0f);
        object.Add<BoxCollider>().SetSize(Vec3(1.0f));
    });
    world.Steps(2);
    world.LoadScene([] { SceneObject::Create("Floor").Add<BoxCollider>().SetSize({4, 1, 4}); });
    const auto hit = Physics::Raycast({{0, 10, 0}, axis::down});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace rf
