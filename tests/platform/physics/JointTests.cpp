/*
 * Checks joints by what they make bodies do over simulated time: hold a chain upright, sag, turn
 * to a target, stop at limits, break and tie bodies into groups. A test adds the joint component
 * first and fills in its fields afterwards, and the values must count from the next run on. A
 * joint whose connectedBody is null holds its body to the world. Several tests switch gravity off,
 * so that only the joint and the starting velocity act.
 */
#include "PhysicsWorld.h"
#include "platform/core/Text.h"
#include "platform/physics/Joint.h"

namespace rf {
namespace {

JointDrive Drive(float spring, float damper) {
    return {spring, damper, infinity};
}

/// The way the characters set a target: the drive turns the object to `target` from `start`, both local.
Quat TargetRotationFor(const Joint& joint, const Quat& target, const Quat& start) {
    const Vec3 a = joint.axis, b = joint.secondaryAxis;
    // Two cross products give unit axes at right angles even when the given ones are neither, as
    // long as they aren't parallel. For right and up, w is forward and u is up, so the frame is no
    // turn at all.
    const Vec3 w = Normalized(Cross(a, b)), u = Normalized(Cross(w, a));
    const Quat frame = LookRotation(w, u);
    // The inner product is the inverse of the local turn from start to target, and the frame
    // around it expresses that turn in the joint's own axes. When target equals start it cancels
    // to no turn.
    return Inverse(frame) * (Inverse(target) * start) * frame;
}

/// Five boxes of 14 kg stood on end, each on a ball joint to the one below, the first to the world.
struct Chain {
    // Lowest first. The scene owns the bodies and joints, so a Chain must not be used after its
    // world has gone.
    std::vector<Rigidbody*> links;
    std::vector<ConfigurableJoint*> joints;

    explicit Chain(const JointDrive& drive) {
        Rigidbody* below = nullptr;
        for (int i = 0; i < 5; ++i) {
            SceneObject& link = SceneObject::Create(fmt::format("Link{}", i));
            // The centres are at 0.2, 0.6, 1.0, 1.4 and 1.8, so links 0.4 tall stand end to end.
            link.SetPosition({0, 0.2f + 0.4f * float(i), 0});
            link.Add<BoxCollider>().SetSize({0.2f, 0.4f, 0.2f});
            Rigidbody& body = link.Add<Rigidbody>();
            body.SetMass(14.0f);
            auto& joint = link.Add<ConfigurableJoint>();
            // Null for the first link, which pins it to the world.
            joint.connectedBody = below;
            // The middle of the link's lower end, where it meets the top of the one below.
            joint.anchor = {0, -0.2f, 0};
            // Only the positions are locked; the turning is left to the drive, which makes this a
            // ball joint.
            joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
            joint.rotationDriveMode = RotationDriveMode::Slerp;
            joint.slerpDrive = drive;
            links.push_back(&body);
            joints.push_back(&joint);
            below = &body;
        }
    }

    float TopHeight() const { return links.back()->Position().y; }
    bool Finite() const {
        return std::ranges::all_of(links, [](const Rigidbody* link) {
            // The bound of 5 also catches a chain that flies apart while its numbers are still
            // finite; standing, its top link is at 1.8.
            return IsFinite(link->Position()) && IsFinite(link->Velocity()) && Length(link->Position()) < 5.0f;
        });
    }
};

TEST(Joints, ADrivenChainStandsAfterAPush) {
    PhysicsWorld world;
    Chain chain(Drive(5000, 200));
    world.Run(1s);
    // An impulse of about 45 on 14 kg starts the top link at roughly 3.2 per second.
    chain.links.back()->AddForce({40, 0, 20}, ForceMode::Impulse);
    // A full minute gives a swing that grows slowly the time to show itself.
    world.Run(60s);
    EXPECT_TRUE(chain.Finite());
    EXPECT_NEAR(chain.TopHeight(), 1.8f, 0.05f);
    EXPECT_LT(Length(chain.links.back()->Velocity()), 0.05f);
}

TEST(Joints, AChainOnWeakDrivesHangsLimpAndFinite) {
    for (const JointDrive& drive : {Drive(25, 5), Drive(0, 0)}) {
        PhysicsWorld world;
        Chain chain(drive);
        // The chain starts in perfect balance, so without a push it might stay upright even with
        // no drive.
        chain.links.back()->AddForce({5, 0, 0}, ForceMode::Impulse);
        world.Run(10s);
        EXPECT_TRUE(chain.Finite());
        EXPECT_LT(chain.TopHeight(), 1.5f);
    }
}

TEST(Joints, LinearDrivesSagByGravityOverStiffnessWhateverTheMass) {
    for (const float mass : {1.0f, 100.0f}) {
        SCOPED_TRACE(mass);
        PhysicsWorld world;
        Rigidbody& body = world.AddBody({0, 5, 0}, Vec3(0.3f), mass);
        auto& joint = body.Owner().Add<ConfigurableJoint>();
        joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = JointMotion::Locked;
        // Spring and damper grow with the mass, so the mass cancels out of the sag: 9.81 * m /
        // (2000 * m) is about 0.0049 for both bodies.
        joint.xDrive = joint.yDrive = joint.zDrive = Drive(2000 * mass, 60 * mass);
        world.Run(3s);
        EXPECT_NEAR(5.0f - body.Position().y, 9.81f / 2000.0f, 0.0002f);
    }
}

TEST(Joints, ATargetRotationTurnsTheBodyAsTheCharactersExpect) {
    const Quat target = Euler(30, -40, 15);
    for (const auto& [primary, secondary] : {std::pair{axis::right, axis::up}, std::pair{axis::forward, axis::right},
                                             std::pair{Vec3(0, 1, 1), Vec3(1, 0, 0)}}) {
        SCOPED_TRACE(FormatVector(primary));
        PhysicsWorld world;
        Physics::SetGravity({});
        Rigidbody& body = world.AddBody({0, 1, 0}, Vec3(0.4f), 5.0f);
        const Quat start = Euler(0, 20, 0);
        // Turned before the joint is added, so that the joint takes this rotation as its start.
        body.Owner().SetRotation(start);
        auto& joint = body.Owner().Add<ConfigurableJoint>();
        joint.axis = primary;
        joint.secondaryAxis = secondary;
        joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
        joint.rotationDriveMode = RotationDriveMode::Slerp;
        joint.slerpDrive = Drive(500, 20);
        joint.targetRotation = TargetRotationFor(joint, target, start);
        world.Run(3s);
        EXPECT_THAT(body.Rotation(), IsTurnedLike(target, 1.0f));
        // The same through the separate drives, on a joint with other axes.
        joint.rotationDriveMode = RotationDriveMode::XYAndZ;
        joint.angularXDrive = joint.angularYZDrive = Drive(500, 20);
        // The target is still measured from the rotation the joint began with, not from where the
        // body is now, so this asks for no turn and brings it back.
        joint.targetRotation = TargetRotationFor(joint, start, start);
        world.Run(3s);
        EXPECT_THAT(body.Rotation(), IsTurnedLike(start, 1.0f));
    }
}

TEST(Joints, AJointWhoseBodyIsGoneOrInactiveDoesNothing) {
    PhysicsWorld world;
    world.AddFloor();
    Rigidbody& held = world.AddBody({0, 3, 0}, Vec3(0.5f));
    // Both boxes are in the same place, so the held one staying at 3 also shows that jointed
    // bodies don't push each other apart.
    Rigidbody& anchor = world.AddBody({0, 3, 0}, Vec3(0.5f));
    anchor.SetKinematic(true);
    auto& joint = held.Owner().Add<FixedJoint>();
    joint.connectedBody = &anchor;
    world.Run(1s);
    EXPECT_NEAR(held.Position().y, 3.0f, 0.01f);
    anchor.Owner().SetActive(false);
    world.Run(2s);
    // With its anchor inactive the joint lets go, and the box rests on the floor at half its
    // height, 0.25.
    EXPECT_NEAR(held.Position().y, 0.25f, 0.02f);
    anchor.Owner().SetActive(true);
    // Destroyed right after waking, with no step between, while the joint still names it.
    anchor.Owner().Destroy();
    world.Run(1s);
    EXPECT_TRUE(IsFinite(held.Position()));
    // A spring that is not a number must not spread into the body's position.
    joint.slerpDrive = {std::nanf(""), infinity, infinity};
    joint.connectedBody = nullptr;
    world.Run(1s);
    EXPECT_TRUE(IsFinite(held.Position()));
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(Joints, LimitedAxesStopAtTheirLimits) {
    PhysicsWorld world;
    Physics::SetGravity({});
    Rigidbody& turned = world.AddBody({0, 0, 0}, Vec3(0.5f));
    auto& hinge = turned.Owner().Add<ConfigurableJoint>();
    hinge.xMotion = hinge.yMotion = hinge.zMotion = JointMotion::Locked;
    hinge.angularYMotion = hinge.angularZMotion = JointMotion::Locked;
    hinge.angularXMotion = JointMotion::Limited;
    hinge.lowAngularXLimit.limit = -30.0f;
    hinge.highAngularXLimit.limit = 30.0f;
    // The part about y is against a locked axis and must be absorbed; the check on the right axis
    // below shows that it didn't tilt the body.
    turned.SetAngularVelocity({3, 1, 0});
    Rigidbody& slid = world.AddBody({5, 0, 0}, Vec3(0.5f));
    auto& slider = slid.Owner().Add<ConfigurableJoint>();
    slider.yMotion = slider.zMotion = JointMotion::Locked;
    slider.angularXMotion = slider.angularYMotion = slider.angularZMotion = JointMotion::Locked;
    slider.xMotion = JointMotion::Limited;
    slider.linearLimit.limit = 0.5f;
    // Of the two parts only x may move the body, and it stops 0.5 from its start at 5, hence 5.5.
    slid.SetVelocity({2, 2, 0});
    world.Run(2s);
    EXPECT_NEAR(Angle(turned.Rotation(), Quat()), 30.0f, 2.0f);
    EXPECT_THAT(turned.Rotation() * axis::right, IsNear(axis::right, 0.02f));
    EXPECT_THAT(slid.Position(), IsNear(Vec3(5.5f, 0, 0), 0.02f));
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(Joints, AJointThatNeedsMoreThanItsBreakForceBreaksAndIsGone) {
    PhysicsWorld world;
    Rigidbody& hanging = world.AddBody({0, 5, 0}, Vec3(0.5f), 10.0f);
    auto& joint = hanging.Owner().Add<FixedJoint>();
    // The weight of 10 kg pulls with about 98, well under this, so the joint holds at rest.
    joint.breakForce = 500.0f;
    world.Run(1s);
    EXPECT_TRUE(hanging.Owner().Get<FixedJoint>());
    EXPECT_NEAR(hanging.Position().y, 5.0f, 0.01f);
    // At a force of 500 the joint would need 0.4 seconds to take up an impulse of 200, far longer
    // than a step, so it breaks.
    hanging.AddForce({0, -200, 0}, ForceMode::Impulse);
    world.Run(1s);
    // Breaking removes the component itself, so the reference joint must not be used from here on.
    EXPECT_FALSE(hanging.Owner().Get<FixedJoint>());
    EXPECT_LT(hanging.Position().y, 3.0f);
}

TEST(Joints, JointedBodiesFollowJointsBetweenMovingBodiesOnly) {
    PhysicsWorld world;
    Rigidbody& a = world.AddBody({0, 1, 0}, Vec3(0.2f));
    Rigidbody& b = world.AddBody({1, 1, 0}, Vec3(0.2f));
    Rigidbody& c = world.AddBody({2, 1, 0}, Vec3(0.2f));
    Rigidbody& anchor = world.AddBody({3, 1, 0}, Vec3(0.2f));
    anchor.SetKinematic(true);
    Rigidbody& other = world.AddBody({4, 1, 0}, Vec3(0.2f));
    // Joined from either end: b holds a, c holds b; the kinematic anchor holds c, and holds the other one too.
    a.Owner().Add<FixedJoint>();  // to the world
    b.Owner().Add<FixedJoint>().connectedBody = &a;
    c.Owner().Add<FixedJoint>().connectedBody = &b;
    anchor.Owner().Add<FixedJoint>().connectedBody = &c;
    other.Owner().Add<FixedJoint>().connectedBody = &anchor;
    EXPECT_THAT(Physics::JointedBodies(c), testing::UnorderedElementsAre(&a, &b, &c));
    // The kinematic anchor is neither listed nor passed through, so this body doesn't reach the
    // chain on its other side.
    EXPECT_THAT(Physics::JointedBodies(other), testing::ElementsAre(&other));
    // No step runs in between: the answer has to follow the joint's state at the time of asking.
    c.Owner().Get<FixedJoint>()->SetEnabled(false);
    EXPECT_THAT(Physics::JointedBodies(a), testing::UnorderedElementsAre(&a, &b));
}

}  // namespace
}  // namespace rf
