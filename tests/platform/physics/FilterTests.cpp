/*
 * Checks which colliders meet, who is told of it and how their materials combine. Most tests let
 * bodies settle in a PhysicsWorld, change a filter or a material and run on, because a change has
 * to reach pairs that already touch as well as new ones. The outcome is read from positions, where
 * a body that passes through ends up far below one that rests, or from the counts in a Listener.
 */
#include "PhysicsWorld.h"
#include "platform/physics/Contact.h"

namespace rf {
namespace {

// Counts calls by kind. It hears the contacts of the object it is added to, and for a static
// collider also those of objects beneath it that have no listener nearer.
struct Listener : Component, ContactListener {
    int begins = 0, ends = 0, triggerBegins = 0, triggerEnds = 0;
    void OnContactBegin(const Contact&) override { ++begins; }
    void OnContactEnd(const Contact&) override { ++ends; }
    void OnTriggerBegin(const Ref<Collider>&) override { ++triggerBegins; }
    void OnTriggerEnd(const Ref<Collider>&) override { ++triggerEnds; }
};

TEST(Filters, IgnoredLayersAndPairsPassThroughAndReachLivePairs) {
    PhysicsWorld world;
    BoxCollider& floor = world.AddFloor();
    Rigidbody& resting = world.AddBody({0, 0.5f, 0}, Vec3(1.0f));
    Rigidbody& ignored = world.AddBody({3, 0.5f, 0}, Vec3(1.0f));
    ignored.Owner().SetLayer(5);
    // The order of the layers doesn't matter: the pair is set as (5, 0) and asked for as (0, 5).
    // The floor and the other box keep their layer, so only this body falls.
    Physics::IgnoreLayerCollision(5, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 5));
    world.Run(1s);
    EXPECT_NEAR(resting.Position().y, 0.5f, 0.01f);
    EXPECT_LT(ignored.Position().y, -1.0f);
    // A pair that rests already falls through once it is ignored.
    Physics::IgnoreCollision(*resting.Owner().Get<BoxCollider>(), floor);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*resting.Owner().Get<BoxCollider>(), floor));
    world.Run(0.5s);
    EXPECT_LT(resting.Position().y, 0.0f);
}

// Parts of a body are judged part by part, unlike the one box of a body, which its body is. Each way is tried alone,
// in a world where until then every part met every other.
TEST(Filters, ThePartsOfARestingBodyPassThroughByTheirLayerOrTheirIgnoredPairs) {
    for (const bool byLayer : {true, false}) {
        SCOPED_TRACE(byLayer ? "by layer" : "by ignored pairs");
        PhysicsWorld world;
        BoxCollider& floor = world.AddFloor();
        const auto twoParts = [](float x) -> Rigidbody& {
            SceneObject& object = SceneObject::Create("Body");
            // Half of the parts' height of 0.5, so the body starts out touching the floor.
            object.SetPosition({x, 0.25f, 0});
            object.AddChild("Left", {-0.3f, 0, 0}).Add<BoxCollider>().SetSize(Vec3(0.5f));
            object.AddChild("Right", {0.3f, 0, 0}).Add<BoxCollider>().SetSize(Vec3(0.5f));
            return object.Add<Rigidbody>();
        };
        Rigidbody& filtered = twoParts(-3.0f);
        Rigidbody& kept = twoParts(3.0f);
        // Contacts with the floor exist by now, so the filter set next has to undo them and not
        // just prevent new ones.
        world.Run(0.5s);
        if (byLayer) {
            // The layer goes on the parts because their objects hold the colliders; the body's own
            // object has none.
            for (SceneObject* part : filtered.Owner().Children()) part->SetLayer(5);
            Physics::IgnoreLayerCollision(5, 0);
        } else {
            for (SceneObject* part : filtered.Owner().Children()) {
                Physics::IgnoreCollision(*part->Get<BoxCollider>(), floor);
            }
        }
        world.Run(1s);
        EXPECT_LT(filtered.Position().y, -1.0f);
        // The second body is built alike but left unfiltered, which shows that the filter doesn't
        // spread beyond the parts it names.
        EXPECT_NEAR(kept.Position().y, 0.25f, 0.02f);
    }
}

TEST(Filters, TriggersReportWhatEntersAndLeavesAndPushNothing) {
    PhysicsWorld world;
    BoxCollider& zone = world.AddBox({0, 0, 0}, Vec3(2.0f));
    zone.SetTrigger(true);
    Listener& zoneListener = zone.Owner().Add<Listener>();
    Rigidbody& body = world.AddBody({0, 3, 0}, Vec3(0.5f));
    Listener& bodyListener = body.Owner().Add<Listener>();
    world.Run(2s);
    // Two seconds of free fall cover about 19.6, from 3 to roughly -16.6. A zone that pushed back
    // would have held the body up near its top at 1.
    EXPECT_LT(body.Position().y, -2.0f);
    EXPECT_EQ(zoneListener.triggerBegins, 1);
    EXPECT_EQ(zoneListener.triggerEnds, 1);
    EXPECT_EQ(bodyListener.triggerBegins, 1);
    EXPECT_EQ(bodyListener.begins, 0);
    // The ray covers heights 5 to -5 and the body is far below that by now, so only the zone
    // itself can be hit.
    EXPECT_TRUE(Physics::Raycast({{0, 5, 0}, axis::down}, 10.0f, LayerMask::All(), QueryTriggers::Collide));
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, axis::down}, 10.0f, LayerMask::All(), QueryTriggers::Ignore));
}

TEST(Filters, AStaticColliderTellsTheNearestAncestorThatListens) {
    PhysicsWorld world;
    SceneObject& building = SceneObject::Create("Building");
    // The wall has no listener of its own, so its contact has to climb to the parent.
    Listener& listener = building.Add<Listener>();
    SceneObject& wall = building.AddChild("Wall", {0, -0.5f, 0});
    wall.Add<BoxCollider>().SetSize({10, 1, 10});
    world.AddBody({0, 1, 0}, Vec3(0.5f));
    world.Run(1s);
    EXPECT_EQ(listener.begins, 1);
}

TEST(Materials, CombineByTheStrongerMode) {
    struct Case {
        Combine a, b;
        float expected;
    };
    // The stronger mode of the two decides, rising from Average through Minimum and Multiply to
    // Maximum. For 0.2 and 0.8 these give 0.5, 0.2, 0.16 and 0.8.
    for (const Case& c :
         {Case{Combine::Average, Combine::Average, 0.5f}, Case{Combine::Average, Combine::Minimum, 0.2f},
          Case{Combine::Minimum, Combine::Multiply, 0.16f}, Case{Combine::Multiply, Combine::Maximum, 0.8f}}) {
        EXPECT_FLOAT_EQ(CombineValues(0.2f, c.a, 0.8f, c.b), c.expected);
        // Swapping the two sides must change nothing, as neither collider of a pair comes first by
        // right.
        EXPECT_FLOAT_EQ(CombineValues(0.8f, c.b, 0.2f, c.a), c.expected);
    }
}

TEST(Materials, AChangeOfFrictionReachesABodyAlreadyResting) {
    PhysicsWorld world;
    BoxCollider& slope = world.AddBox({0, 0, 0}, {10, 1, 10}, Euler(0, 0, 20));
    // Maximum keeps the friction at 1 or more whatever the box brings. A slope of 20 degrees needs
    // only about 0.36, the tangent of the angle, to hold it.
    slope.SetMaterial(PhysicMaterial::Make("Rough", 1.0f, 1.0f, Combine::Maximum));
    // Half the slab, 0.5, plus half the box, 0.25, measured along the tilted normal, sets the box
    // right on the surface.
    Rigidbody& body = world.AddBody(Euler(0, 0, 20) * Vec3(0, 0.75f, 0), Vec3(0.5f));
    body.Owner().SetRotation(Euler(0, 0, 20));
    world.Run(1s);
    const Vec3 rested = body.Position();
    world.Run(1s);
    EXPECT_LT(Distance(body.Position(), rested), 0.01f);
    slope.Material()->dynamicFriction = slope.Material()->staticFriction = 0.0f;
    // Under Maximum the box's own friction would win over the zero. Multiplied, the zero makes the
    // product 0 and the box slides.
    slope.Material()->frictionCombine = Combine::Multiply;
    body.WakeUp();  // it fell asleep: a material is plain data, and its change wakes nobody
    world.Run(1s);
    EXPECT_GT(Distance(body.Position(), rested), 0.5f);
}

// A body of two parts on a slope that holds: only the lower part touches, so its ice alone makes the body slide.
// The upper part comes first, as a body that took one material for all of its parts would take the first's.
TEST(Materials, EachPartOfABodyTouchesWithItsOwnMaterialAlsoWhenItChangesOnTheWay) {
    for (const bool whileResting : {false, true}) {
        SCOPED_TRACE(whileResting ? "iced while resting" : "iced from the start");
        PhysicsWorld world;
        world.AddBox({0, 0, 0}, {10, 1, 10}, Euler(0, 0, 20));
        SceneObject& object = SceneObject::Create("Body");
        object.SetPose(Euler(0, 0, 20) * Vec3(0, 0.75f, 0), Euler(0, 0, 20));
        // Its lower face is 0.25 above the centre of the lower part, level with that part's top,
        // so it stays clear of the slope.
        object.AddChild("Upper", {0, 0.5f, 0}).Add<BoxCollider>().SetSize(Vec3(0.5f));
        BoxCollider& lower = object.AddChild("Lower").Add<BoxCollider>();
        lower.SetSize(Vec3(0.5f));
        // Minimum lets the zero win against the slope's friction.
        const auto ice = PhysicMaterial::Make("Ice", 0.0f, 0.0f, Combine::Minimum);
        if (!whileResting) lower.SetMaterial(ice);
        Rigidbody& body = object.Add<Rigidbody>();
        world.Run(1s);
        Vec3 before = body.Position();
        if (whileResting) {
            world.Run(0.5s);
            EXPECT_LT(Distance(body.Position(), before), 0.01f);
            lower.SetMaterial(ice);
            body.WakeUp();
            // Measured anew, so that the distance below counts only the sliding after the icing.
            // In the other case the body has already slid for a second and has to keep going.
            before = body.Position();
        }
        world.Run(1s);
        EXPECT_GT(Distance(body.Position(), before), 0.5f);
    }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(Materials, ABouncyBallBouncesOffADeadFloorByTheStrongerMode) {
    for (const auto& [floorMode, high] : {std::pair{Combine::Average, true}, std::pair{Combine::Minimum, false}}) {
        PhysicsWorld world;
        BoxCollider& floor = world.AddFloor();
        auto dead = PhysicMaterial::Make("Dead", 0.5f, 0.5f);
        // Average blends the floor's low bounciness with the ball's 1 and leaves a visible bounce;
        // Minimum is the stronger mode and takes the floor's value.
        dead->bounceCombine = floorMode;
        floor.SetMaterial(dead);
        SceneObject& ball = SceneObject::Create("Ball");
        ball.SetPosition({0, 2, 0});
        auto& sphere = ball.Add<SphereCollider>();
        auto bouncy = PhysicMaterial::Make("Bouncy", 0.5f, 0.5f);
        bouncy->bounciness = 1.0f;
        sphere.SetMaterial(bouncy);
        Rigidbody& body = ball.Add<Rigidbody>();
        float highest = 0.0f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            world.Steps(1);
            landed |= body.Position().y < 0.6f;
            // Heights count only once the ball has come below 0.6. Otherwise the start of the
            // fall, near 2, would pass for a bounce.
            if (landed) highest = std::max(highest, body.Position().y);
        }
        EXPECT_EQ(highest > 0.6f, high) << highest;
    }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(Filters, IgnoringAPairBeforeEitherRunsIsKeptAndHarmless) {
    PhysicsWorld world;
    SceneObject& holder = SceneObject::Create("Holder");
    // Being inactive, neither collider has entered the simulation when the pair is ignored.
    holder.SetActive(false);
    auto& a = holder.AddChild("A").Add<BoxCollider>();
    auto& b = holder.AddChild("B").Add<BoxCollider>();
    Physics::IgnoreCollision(a, b);
    // One half of the ignored pair is gone before the other ever runs; waking the holder must cope
    // with that. The reference b is dead from here on.
    b.Owner().DestroyNow();
    world.Steps(2);
    holder.SetActive(true);
    world.Steps(2);
    // Only the first box can be hit here, which shows that it joined the world normally.
    EXPECT_TRUE(Physics::Raycast({{0, 5, 0}, axis::down}));
}

}  // namespace
}  // namespace rf
