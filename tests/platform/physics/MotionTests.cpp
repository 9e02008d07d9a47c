/*
 * Runs small physics scenes for a fixed number of steps and compares poses, velocities and
 * contacts with values worked out by hand. A test builds its world, gives bodies their commands,
 * advances the world and then reads the result. The expected numbers rest on a step of 0.02 s, and
 * gravity is set to zero where a fall would blur them. A pose can be read in two places: the body
 * holds the result of the last step, while its owner holds the pose that is shown, and with
 * interpolation the two may differ. Contacts and pose changes are gathered by small components
 * attached to the objects.
 */
#include "PhysicsWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Contact.h"
#include "platform/physics/MeshCollider.h"

namespace rf {
namespace {

TEST(Motion, ATransformWriteTeleportsAndKeepsTheVelocity) {
    PhysicsWorld world;
    Physics::SetGravity({});
    Rigidbody& body = world.AddBody({0, 0, 0}, Vec3(1.0f));
    body.SetVelocity({1, 0, 0});
    world.Steps(1);
    body.Owner().SetPosition({10, 0, 0});
    world.Steps(1);
    // The teleport to 10 plus one step at 1 m/s, 0.02 m. A jump taken for motion would show in the
    // velocity below.
    EXPECT_NEAR(body.Position().x, 10.02f, 1e-4f);
    EXPECT_THAT(body.Velocity(), IsNear(Vec3(1, 0, 0), 1e-5f));
}

TEST(Motion, AKinematicMoveTakesOneStepWithAVelocityThatPushes) {
    PhysicsWorld world;
    Physics::SetGravity({});
    Rigidbody& mover = world.AddBody({0, 0, 0}, Vec3(1.0f));
    mover.SetKinematic(true);
    Rigidbody& pushed = world.AddBody({1.1f, 0, 0}, Vec3(1.0f));
    for (int i = 1; i <= 10; ++i) {
        mover.MovePosition({0.05f * float(i), 0, 0});
        world.Steps(1);
        EXPECT_NEAR(mover.Position().x, 0.05f * float(i), 1e-5f);
    }
    // 0.05 m in a step of 0.02 s is 2.5 m/s.
    EXPECT_THAT(mover.Velocity(), IsNear(Vec3(2.5f, 0, 0), 1e-3f));
    EXPECT_GT(pushed.Position().x, 1.2f);
}

TEST(Motion, ImpulsesBeforeTheStepAreKeptAlsoForABodyMadeInTheSameCall) {
    PhysicsWorld world;
    Physics::SetGravity({});
    Rigidbody& body = world.AddBody({0, 0, 0}, Vec3(1.0f), 2.0f);
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    // The mass doubles after the impulse, which must already count at the old one: 4 / 2 = 2 m/s
    // along x, where dividing at the step would give 1. The velocity change along z ignores mass.
    body.SetMass(4.0f);
    world.Steps(1);
    EXPECT_THAT(body.Velocity(), IsNear(Vec3(2, 0, 1), 1e-4f));
}

TEST(Motion, RotationMovesOfADynamicBodyAddUpAndShowAtOnce) {
    PhysicsWorld world;
    world.AddFloor();
    Rigidbody& body = world.AddBody({0, 1, 0}, Vec3(1.0f));
    body.interpolation = Interpolation::Interpolate;
    body.SetConstraints(Freeze::Rotation);
    // Each turn starts from the rotation read back, so nine turns of 10° reach 90° only if a move
    // is visible before any step runs; otherwise they would end at 10°.
    for (int i = 0; i < 9; ++i) body.MoveRotation(body.Rotation() * Euler(0, 10, 0));
    EXPECT_THAT(body.Owner().Rotation(), IsTurnedLike(Euler(0, 90, 0), 0.01f));
    world.Steps(5);
    EXPECT_THAT(body.Rotation(), IsTurnedLike(Euler(0, 90, 0), 0.1f));
}

TEST(Motion, AnExplosionPushesAwayAndFallsOffWithDistance) {
    PhysicsWorld world;
    Physics::SetGravity({});
    Rigidbody& near = world.AddBody({1, 0, 0}, Vec3(0.5f));
    Rigidbody& far = world.AddBody({3, 0, 0}, Vec3(0.5f));
    Rigidbody& outside = world.AddBody({-5, 0, 0}, Vec3(0.5f));
    for (Rigidbody* body : {&near, &far, &outside}) body->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::Impulse);
    world.Steps(1);
    // The push falls linearly to nothing at the radius of 4, measured to the body's centre: 10 ×
    // (1 − 1/4) = 7.5 here, 10 × (1 − 3/4) = 2.5 for the next, and none at distance 5.
    EXPECT_THAT(near.Velocity(), IsNear(Vec3(7.5f, 0, 0), 1e-3f));
    EXPECT_THAT(far.Velocity(), IsNear(Vec3(2.5f, 0, 0), 1e-3f));
    EXPECT_THAT(outside.Velocity(), IsNear(Vec3(0.0f), 1e-6f));
}

TEST(Motion, ValuesThatAreNotFiniteAreRefused) {
    PhysicsWorld world;
    const float nan = std::nanf("");
    Rigidbody& body = world.AddBody({0, 5, 0}, Vec3(1.0f));
    SceneObject::Create("Bare").Add<Rigidbody>();  // a body without colliders
    body.AddForce({nan, 0, 0});
    body.AddForce({infinity, 0, 0}, ForceMode::Impulse);
    body.SetVelocity({0, nan, 0});
    body.MovePosition({nan, 0, 0});
    body.SetMass(infinity);
    Physics::SetGravity({0, nan, 0});
    // One message for each of the five refused calls on the body; the gravity is counted apart.
    EXPECT_EQ(world.log.Take("not finite"), 5);
    EXPECT_EQ(world.log.Take("gravity"), 1);
    world.Run(1s);
    for (Rigidbody* each : SceneObject::FindAll<Rigidbody>()) {
        EXPECT_TRUE(IsFinite(each->Position()));
        EXPECT_TRUE(IsFinite(each->Velocity()));
    }
    // Falling more than 4 m in a second shows that the earlier gravity still acts and the body
    // still moves.
    EXPECT_LT(body.Position().y, 1.0f);
}

TEST(Controller, WalksOnTheFloorAndStopsAtAWall) {
    PhysicsWorld world;
    world.AddFloor();
    world.AddBox({0, 1, 3}, {4, 2, 0.2f});
    SceneObject& walker = SceneObject::Create("Walker");
    walker.SetPosition({0, 1.2f, 0});
    auto& controller = walker.Add<CharacterController>();
    for (int i = 0; i < 100; ++i) {
        // 0.1 m forward per step would carry the walker 10 m, so the wall has to end the walk. The
        // downward part keeps it pressed to the floor, which it first has to reach from 0.2 m
        // above.
        controller.Move(Vec3(0, -2, 5) * 0.02f);
        world.Steps(1);
    }
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(walker.Position().y, 1.0f, 0.05f);
    // The wall's centre, less half its thickness, less the walker's radius: 2.4.
    EXPECT_NEAR(walker.Position().z, 3.0f - 0.1f - 0.5f, 0.05f);
    EXPECT_TRUE(Has(controller.Move({0, 0, 0.5f}), CollisionFlags::Sides));
    // Bodies meet it as a static collider.
    EXPECT_EQ(Physics::Raycast({{0, 5, walker.Position().z}, axis::down})->collider.Get(), &controller);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(Motion, AKinematicBodyRidesOnTheBodyAboveIt) {
    PhysicsWorld world;
    Rigidbody& carrier = world.AddBody({0, 10, 0}, Vec3(1.0f));
    SceneObject& rider = carrier.Owner().AddChild("Rider", {3, 0, 0});
    rider.Add<BoxCollider>();
    rider.Add<Rigidbody>().SetKinematic(true);
    world.Run(0.5s);
    EXPECT_LT(carrier.Position().y, 9.0f);
    // At x = 3 the ray passes clear of the carrier, so it can hit only the rider, whose top lies
    // half a metre above the carrier's centre. This asks the physics scene, not the object's
    // transform, whether the rider followed.
    const auto hit = Physics::Raycast({{3, 20, 0}, axis::down});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, carrier.Position().y + 0.5f, 0.05f);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(Motion, AnInterpolatedBodyShowsBetweenItsLastTwoSteps) {
    PhysicsWorld world;
    // Frames shorter than a step, so some frames run no step and the shown pose must still advance
    // by blending.
    world.frameTime = TestWorld::Seconds(1.0 / 60.0);
    Physics::SetGravity({});
    Rigidbody& body = world.AddBody({0, 0, 0}, Vec3(1.0f));
    body.interpolation = Interpolation::Interpolate;
    body.SetVelocity({1, 0, 0});
    float last = -1.0f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        const float shown = body.Owner().Position().x;
        EXPECT_GT(shown, last);
        EXPECT_LE(shown, body.Position().x + 1e-5f);
        // The shown pose trails the newest step by at most one step's travel, 1 m/s × 0.02 s.
        EXPECT_GE(shown, body.Position().x - 0.02f - 1e-5f);
        last = shown;
    }
    EXPECT_NEAR(body.Position().x, 0.5f, 0.021f);
}

/// Moves its trigger's visitor elsewhere, as a dead zone does.
struct Returner : Component, ContactListener {
    // Writes the owner's transform rather than calling the body, so the physics has to pick the
    // move up as a teleport. The visitor must have a body.
    void OnTriggerBegin(const Ref<Collider>& other) override { other->AttachedBody()->Owner().SetPosition({0, 20, 0}); }
};

TEST(Motion, ATransformWrittenFromAContactTeleportsAnInterpolatedBody) {
    PhysicsWorld world;
    world.frameTime = TestWorld::Seconds(1.0 / 60.0);
    // The zone reaches up to y = −3, so the falling body, 0.25 m from centre to face, enters after
    // about 2.75 m, well within the two seconds.
    BoxCollider& zone = world.AddBox({0, -5, 0}, Vec3(4.0f));
    zone.SetTrigger(true);
    zone.Owner().Add<Returner>();
    Rigidbody& body = world.AddBody({0, 0, 0}, Vec3(0.5f));
    body.interpolation = Interpolation::Interpolate;
    ASSERT_TRUE(world.RunUntil([&] { return body.Position().y > 15.0f; }, 2s));
    EXPECT_GT(body.Owner().Position().y, 15.0f) << "the blend between the steps must not undo it";
}

/// Records the contacts that begin.
class BeginCounter final : public Component, public ContactListener {
public:
    int begins = 0;
    void OnContactBegin(const Contact&) override { ++begins; }
};

TEST(Motion, AStaticTriangleMeshStopsABodyAndReportsTheContact) {
    for (const float speed : {1.0f, 4.0f}) {
        SCOPED_TRACE(speed);
        PhysicsWorld world;
        Physics::SetGravity({});
        SceneObject& wall = SceneObject::Create("Wall");
        wall.SetPosition({0, 0, 3});
        wall.Add<MeshCollider>().SetMesh(BoxMesh({1.0f, 1.0f, 0.2f}));
        Rigidbody& body = world.AddBody({0, 0, 2}, Vec3(0.2f));
        BeginCounter& counter = body.Owner().Add<BeginCounter>();
        body.SetVelocity({0, 0, speed});
        world.Steps(75);
        // The wall's near face is at 2.9 and the body's half size is 0.1, so it should stop at
        // 2.8, with 1 cm to spare. Even at 1 m/s it arrives after 40 of the 75 steps.
        EXPECT_LT(body.Position().z, 2.81f);
        // Touching several triangles, or resting on them for many steps, still counts as one
        // contact.
        EXPECT_EQ(counter.begins, 1);
    }
}

TEST(Motion, ABodyWhoseCollidersAreOffIsNotStoppedByWalls) {
    PhysicsWorld world;
    Physics::SetGravity({});
    world.AddBox({0, 0, 5}, {4, 4, 0.2f});
    Rigidbody& body = world.AddBody({0, 0, 0}, Vec3(0.5f));
    // At 0.6 m per step the body could jump the thin wall anyway; continuous detection makes the
    // sweep look for it, so passing shows that disabled colliders are left out of the sweep too.
    body.SetDetection(CollisionDetection::ContinuousDynamic);
    body.Owner().Get<BoxCollider>()->SetEnabled(false);
    body.SetVelocity({0, 0, 30});
    world.Steps(20);
    // 30 m/s over 20 steps of 0.02 s, with nothing lost at the wall.
    EXPECT_NEAR(body.Position().z, 12.0f, 1e-3f);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

/// Hears every change of its object's pose, and reads the pose as it is told.
struct PoseWatcher : Component {
    std::vector<float> heights;
    // Reading the position inside the callback records what a listener sees at that moment, so a
    // notice sent before the pose is updated would leave a stale height.
    void OnTransformChanged(const TransformChange&) override { heights.push_back(Owner().Position().y); }
};

TEST(Motion, AWatcherBelowAFallingBodyHearsEachStepsPoseBesideItsColliders) {
    PhysicsWorld world;
    Rigidbody& body = world.AddBody({0, 10, 0}, Vec3(1.0f));
    SceneObject& part = body.Owner().AddChild("Part", {0, 1, 0});
    part.Add<BoxCollider>();
    PoseWatcher& watcher = part.Add<PoseWatcher>();
    world.Steps(10);
    ASSERT_GE(watcher.heights.size(), 10u);
    EXPECT_LT(watcher.heights.back(), watcher.heights.front());
    // The last notice must carry the final step's pose: the body's height plus the part's local
    // offset of 1.
    EXPECT_FLOAT_EQ(watcher.heights.back(), body.Position().y + 1.0f);
}

}  // namespace
}  // namespace rf
