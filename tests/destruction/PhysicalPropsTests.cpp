/*
 * Tests the components that make a prop behave physically: a damper that brakes spin, a behaviour
 * that sets up the rigidbody and switches its collision detection by speed, and a reactor that
 * passes damage on to subscribers. The damper's formula is checked as plain arithmetic first and
 * then in a running world. The physics tests turn gravity and the body's own damping off, so that
 * what they measure comes from the component.
 */
#include <gtest/gtest.h>

#include "destruction/PhysicalProps.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

// The torque opposes the spin, at 5 per unit of speed and 15 more about the vertical. At 100 about
// up that would be 2000, and about z it would be 500; both are cut to 200.
TEST(AngularDamper, BrakesSpinHarderAboutTheVerticalAndCapsItsTorque) {
    const AngularDamper damper;
    const struct {
        Vec3 spin;
        Vec3 torque;
    } cases[] = {
        {{0.0f, 0.04f, 0.0f}, {0.0f, 0.0f, 0.0f}},   // inside the dead zone
        {{0.0f, 1.0f, 0.0f}, {0.0f, -20.0f, 0.0f}},  // 5 + 15 about up
        {{1.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}},     {{0.0f, 100.0f, 0.0f}, {0.0f, -200.0f, 0.0f}},
        {{0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 200.0f}},
    };
    for (const auto& [spin, torque] : cases) {
        const Vec3 got = damper.BrakingTorque(spin);
        EXPECT_NEAR(Distance(got, torque), 0.0f, 1e-4f) << spin.x << " " << spin.y << " " << spin.z;
    }
}

TEST(AngularDamper, SlowsASpinningBody) {
    TestWorld world;
    Physics::SetGravity(Vec3(0.0f));
    SceneObject& prop = SceneObject::Create("Prop");
    prop.Add<BoxCollider>();
    prop.Add<AngularDamper>();
    // Only a collider and the damper were added, so this relies on the damper bringing its
    // rigidbody along.
    Rigidbody& body = *prop.Get<Rigidbody>();
    body.SetMass(10);
    // With the body's own damping at zero, the damper alone can take the spin from 3 to below 1.
    body.SetAngularDamping(0);
    body.SetAngularVelocity({0.0f, 3.0f, 0.0f});
    world.Run(0.5s);
    EXPECT_LT(Length(body.AngularVelocity()), 1.0f);
}

TEST(PhysicalBehaviour, SweepsTheBodyOnlyWhileItIsFast) {
    TestWorld world;
    Physics::SetGravity(Vec3(0.0f));
    SceneObject& prop = SceneObject::Create("Crate");
    prop.Add<BoxCollider>();
    PhysicalBehaviour& behaviour = prop.Add<PhysicalBehaviour>();
    Rigidbody& body = *behaviour.rigidbody;
    EXPECT_EQ(body.interpolation, Interpolation::Interpolate);
    EXPECT_EQ(body.MaxDepenetrationVelocity(), 3.0f);
    body.SetLinearDamping(0);
    // The order matters, as each step starts in the mode that the last one left. Two thresholds
    // keep the mode from flickering: rising, 9 is still discrete and 10 is continuous; falling, 8
    // stays continuous and 6 goes back to discrete.
    const struct {
        float speed;
        CollisionDetection mode;
    } steps[] = {{9.0f, CollisionDetection::Discrete},          {12.0f, CollisionDetection::ContinuousDynamic},
                 {8.0f, CollisionDetection::ContinuousDynamic}, {6.0f, CollisionDetection::Discrete},
                 {9.0f, CollisionDetection::Discrete},          {10.0f, CollisionDetection::ContinuousDynamic}};
    for (const auto& [speed, mode] : steps) {
        body.SetVelocity({speed, 0.0f, 0.0f});
        world.Run(0.05s);
        EXPECT_EQ(body.Detection(), mode) << speed;
    }

    // The last step left the body in continuous mode. At zero speed a dynamic body would drop to
    // discrete, so keeping the mode shows that kinematic bodies are passed over.
    body.SetKinematic(true);
    body.SetVelocity(Vec3(0.0f));
    world.Run(0.05s);
    EXPECT_EQ(body.Detection(), CollisionDetection::ContinuousDynamic) << "a kinematic body keeps its mode";
}

TEST(PhysicalBehaviour, DeclaresABodyAndAColliderAndMakesOnlyTheBody) {
    static_assert(DeclaresCompanion<PhysicalBehaviour, Rigidbody>());
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_TRUE((DeclaresCompanion<PhysicalBehaviour, Collider>()));
    EXPECT_FALSE((DeclaresCompanion<AngularDamper, Collider>()));
    TestWorld world;
    SceneObject& prop = SceneObject::Create("Crate");
    prop.Add<PhysicalBehaviour>();
    EXPECT_NE(prop.Get<Rigidbody>(), nullptr);
    EXPECT_EQ(prop.Get<Collider>(), nullptr) << "the prop's author gives it the collider of its shape";
}

TEST(PhysicalBehaviour, LeavesTheBodysOwnDepenetrationLimitAtZero) {
    TestWorld world;
    SceneObject& prop = SceneObject::Create("Crate");
    // The field is set through AddWith so that it is already 0 when the behaviour sets up its
    // body.
    const PhysicalBehaviour& behaviour =
        prop.AddWith<PhysicalBehaviour>([](PhysicalBehaviour& b) { b.maxDepenetrationVelocity = 0; });
    // Zero means that the limit is not touched, so the body matches a default-constructed one
    // instead of the 3.0 seen with default settings.
    EXPECT_EQ(behaviour.rigidbody->MaxDepenetrationVelocity(), Rigidbody().MaxDepenetrationVelocity());
    EXPECT_FALSE(behaviour.DisallowMergeWeld());
}

TEST(DamageReactor, HandsEachHitToItsHandlers) {
    TestWorld world;
    DamageReactor& reactor = SceneObject::Create("Target").Add<DamageReactor>();
    DamageInfo hit{12.0f, {1.0f, 2.0f, 3.0f}, axis::up, nullptr, DamageType::Bullet};
    reactor.OnDamaged(hit);  // no handlers: nothing happens
    std::vector<DamageInfo> received;
    reactor.onDamaged.Subscribe([&](const DamageInfo& info) { received.push_back(info); });
    // The search starts at the reactor's own object, so a hit object finds a handler on itself as
    // well as on its parents.
    IDamageable* const damageable = reactor.Owner().GetInParent<IDamageable>();
    ASSERT_EQ(damageable, &reactor);
    damageable->OnDamaged(hit);
    // One entry, not two: the hit sent before the subscription is not kept for later handlers.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].damage, 12.0f);
    EXPECT_EQ(received[0].type, DamageType::Bullet);
}

}  // namespace
}  // namespace rf
