#include "FigureWorld.h"
#include "gameplay/characters/LimbHealth.h"
#include "gameplay/characters/NpcRagdollController.h"
#include "gameplay/characters/NpcVitals.h"
#include "gameplay/characters/RagdollSelfCollisionToggler.h"

namespace rf {
namespace {

/// One standing "npc", settled for a second.
struct Npc {
    FigureWorld world;
    SceneObject& figure = world.AddFigure("npc");
    NpcRagdollController& controller = *figure.Get<NpcRagdollController>();
    float headHeight = 0.0f;

    Npc() {
        world.Run(1s);
        headHeight = Head().Position().y;
    }

    SceneObject& Head() const { return FigureWorld::Part(figure, "Head"); }
    ConfigurableJoint& JointOf(std::string_view part) const {
        return *FigureWorld::Part(figure, part).Get<ConfigurableJoint>();
    }
    bool StandsUp() const { return std::abs(Head().Position().y - headHeight) < 0.1f && !controller.IsRagdoll(); }

    /// Every part moved by `offset` at once, at rest.
    void Move(const Vec3& offset) {
        figure.SetPosition(figure.Position() + offset);
        for (Rigidbody* body : figure.GetAllInChildren<Rigidbody>()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
    }
};

TEST(NpcRagdollController, APushedNpcStepsRightLegFirstAndRecovers) {
    Npc npc;
    FigureWorld::BodyOf(npc.figure, "Body").AddForce({0, 0, 40}, ForceMode::Impulse);
    std::vector<bool> legs;  // true for the right
    bool was = false;
    for (int frame = 0; frame < 250; ++frame) {
        npc.world.Step();
        if (npc.controller.IsStepping() && !was) legs.push_back(npc.controller.IsSteppingRight());
        was = npc.controller.IsStepping();
        ASSERT_FALSE(npc.controller.IsRagdoll()) << "fell at frame " << frame;
    }
    ASSERT_FALSE(legs.empty());
    EXPECT_TRUE(legs.front());
    for (size_t i = 1; i < legs.size(); ++i) EXPECT_NE(legs[i], legs[i - 1]) << "step " << i;
    npc.world.Run(3s);
    EXPECT_FALSE(npc.controller.IsStepping());
    EXPECT_TRUE(npc.StandsUp());
    EXPECT_LT(Length(FigureWorld::BodyOf(npc.figure, "Head").Velocity()), 0.05f);
}

TEST(NpcRagdollController, PushedHardFromAnySideItStepsAFewTimesAndStandsAgain) {
    // Steps that chained without a moment on both feet once turned pushes like these into a walk without end.
    for (const float push : {45.0f, 60.0f}) {
        for (const float side : {0.0f, 90.0f, 180.0f, 315.0f}) {
            SCOPED_TRACE(fmt::format("{} N s from {} degrees", push, side));
            Npc npc;
            FigureWorld::BodyOf(npc.figure, "Body")
                .AddForce(AngleAxis(side, axis::up) * Vec3(0, 0, push), ForceMode::Impulse);
            int steps = 0;
            bool was = false;
            for (int frame = 0; frame < 500; ++frame) {
                npc.world.Step();
                steps += npc.controller.IsStepping() && !was;
                was = npc.controller.IsStepping();
            }
            EXPECT_LE(steps, 6);
            EXPECT_FALSE(npc.controller.IsStepping());
            EXPECT_TRUE(npc.StandsUp());
            EXPECT_LT(Length(FigureWorld::BodyOf(npc.figure, "Root").Velocity()), 0.05f);
        }
    }
}

TEST(NpcRagdollController, LiftedItGoesLimpAndSetDownItGetsUp) {
    Npc npc;
    const Vec3 standing = npc.figure.Position();
    npc.Move({0, 3, 0});
    npc.world.Step();
    EXPECT_TRUE(npc.controller.IsRagdoll());
    EXPECT_FALSE(npc.controller.IsBalanced());
    EXPECT_EQ(npc.JointOf("Head").angularXDrive.spring, 25.0f);

    npc.Move(standing - npc.figure.Position());
    EXPECT_TRUE(npc.world.RunUntil([&] { return !npc.controller.IsRagdoll(); }, 2s));
    EXPECT_EQ(npc.JointOf("Head").angularXDrive.spring, 1500.0f);
    EXPECT_EQ(npc.JointOf("Root").angularYZDrive.spring, 5000.0f);
    npc.world.Run(3s);
    EXPECT_TRUE(npc.StandsUp());
}

TEST(NpcRagdollController, StruckHardOnTheRootItGoesLimp) {
    Npc npc;
    SceneObject& ball = SceneObject::Create("Ball");
    ball.SetPosition(npc.figure.Position() + Vec3(0, 0, -0.6f));
    ball.Add<SphereCollider>().SetRadius(0.1f);
    Rigidbody& body = ball.Add<Rigidbody>();
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 25});
    EXPECT_TRUE(npc.world.RunUntil([&] { return npc.controller.IsRagdoll(); }, 0.2s));
}

TEST(NpcRagdollController, AnImpactKnocksOutFromTheKnockoutForceOn) {
    for (const auto& [force, knocksOut] : {std::pair{19.99f, false}, std::pair{20.0f, true}}) {
        SCOPED_TRACE(force);
        Npc npc;
        npc.controller.TryKnockoutFromImpact(force);
        EXPECT_EQ(npc.controller.IsRagdoll(), knocksOut);
    }
}

TEST(NpcRagdollController, ASeveredLimbStaysAttachedAndUndrivenThroughAGetUp) {
    Npc npc;
    SceneObject& forearm = FigureWorld::Part(npc.figure, "LowerRightArm");
    forearm.Get<LimbHealth>()->OnDamaged({.damage = 60.0f});
    EXPECT_EQ(npc.JointOf("LowerRightArm").angularXDrive.spring, 0.0f);
    npc.controller.ForceKnockout();
    npc.world.Step();
    EXPECT_TRUE(npc.world.RunUntil([&] { return !npc.controller.IsRagdoll(); }, 5s));
    EXPECT_EQ(npc.JointOf("LowerRightArm").angularXDrive.spring, 0.0f);
    EXPECT_EQ(npc.JointOf("LowerRightArm").angularYZDrive.damper, 0.0f);
    EXPECT_EQ(npc.JointOf("LowerLeftArm").angularXDrive.spring, 1500.0f);
    const SceneObject& upper = FigureWorld::Part(npc.figure, "UpperRightArm");
    EXPECT_LT(Distance(forearm.Position(), upper.Position()), 0.4f);
}

TEST(NpcRagdollController, TheDeadStayDown) {
    Npc npc;
    npc.figure.Get<NpcVitals>()->KillInstant();
    EXPECT_TRUE(npc.controller.IsRagdoll());
    npc.world.Run(10s);
    EXPECT_TRUE(npc.controller.IsRagdoll());
    EXPECT_FALSE(npc.controller.IsBalanced());
    EXPECT_LT(npc.Head().Position().y, 0.6f);
}

TEST(NpcRagdollController, WithoutItsSelfCollisionLayerItWarnsOnceAndStandsWithoutTheSwitch) {
    FigureWorld world;
    SceneObject& figure = Template::Find("npc")->Instantiate(
        {nullptr, Vec3(0, figures::rootHeight, 0)},
        [](SceneObject& root) { root.Get<NpcRagdollController>()->selfCollisionOffLayer = "Missing"; });
    EXPECT_EQ(world.log.Take("[NpcRagdollController] Слой 'Missing' не найден"), 1);
    EXPECT_EQ(figure.Get<NpcRagdollController>()->SelfCollision(), nullptr);
    world.Run(2s);
    EXPECT_FALSE(figure.Get<NpcRagdollController>()->IsRagdoll());
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(NpcRagdollController, ACapturePointBehindTheFeetStepsBackWithTheRightLeg) {
    Npc npc;
    npc.controller.showDebug = true;
    FigureWorld::BodyOf(npc.figure, "Body").AddForce({0, 0, -30}, ForceMode::Impulse);
    EXPECT_TRUE(npc.world.RunUntil([&] { return npc.controller.IsStepping(); }, 0.5s));
    EXPECT_EQ(npc.world.log.Take("[STEP] Begin RIGHT BACK"), 1);
    EXPECT_GT(npc.world.log.Take("[BAL] dist:"), 0);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(NpcRagdollController, TwoWoundsBleedItOutStandingAndItFalls) {
    Npc npc;
    for (const char* limb : {"UpperRightArm", "UpperLeftLeg"}) {
        FigureWorld::Part(npc.figure, limb).Get<LimbHealth>()->OnDamaged({.damage = 10.0f, .type = DamageType::Bullet});
    }
    npc.world.Run(19.5s);
    EXPECT_TRUE(npc.StandsUp());
    npc.world.Run(0.6s);
    EXPECT_TRUE(npc.figure.Get<NpcVitals>()->IsDead());
    npc.world.Run(5s);
    EXPECT_TRUE(npc.controller.IsRagdoll());
    EXPECT_LT(npc.Head().Position().y, 0.6f);
}

}  // namespace
}  // namespace rf
