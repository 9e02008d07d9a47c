#include "FigureWorld.h"

namespace rf {
namespace {

/// How far a joint's two anchors have come apart.
float Stretch(const ConfigurableJoint& joint) {
    const Rigidbody* const other = joint.connectedBody;
    if (!other) return 0.0f;
    return Distance(joint.Owner().TransformPoint(joint.anchor), other->Owner().TransformPoint(joint.connectedAnchor));
}

TEST(Figures, ABlastAmongEightThrowsThemWithTheirJointsIntact) {
    FigureWorld world;
    std::vector<SceneObject*> figures;
    for (int i = 0; i < 8; ++i) {
        const Quat facing = Euler(0, 45.0f * float(i), 0);
        figures.push_back(&world.AddFigure(i % 2 ? "ragdoll" : "npc", facing * Vec3(0, 0, 2.5f), facing));
    }
    world.Run(1s);
    const Vec3 bomb{0, 0.3f, 0};
    for (SceneObject* figure : figures) {
        for (Rigidbody* body : figure->GetAllInChildren<Rigidbody>()) {
            body->AddExplosionForce(60.0f, bomb, 10.0f, 1.0f, ForceMode::Impulse);
        }
    }
    float fastest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        world.Step();
        for (SceneObject* figure : figures) {
            for (const Rigidbody* body : figure->GetAllInChildren<Rigidbody>()) {
                ASSERT_TRUE(IsFinite(body->Position()) && IsFinite(body->Velocity())) << body->Owner().name;
                fastest = std::max(fastest, Length(body->Velocity()));
            }
        }
    }
    EXPECT_GT(fastest, 10.0f) << "thrown";
    for (SceneObject* figure : figures) {
        SCOPED_TRACE(figure->name);
        EXPECT_GT(Distance(figure->Position(), {}), 5.0f);
        for (const ConfigurableJoint* joint : figure->GetAllInChildren<ConfigurableJoint>()) {
            // A limp figure that lies on its own arm or head may press its joints a few centimetres apart.
            EXPECT_LT(Stretch(*joint), 0.04f) << joint->Owner().name;
            EXPECT_GT(joint->Owner().Position().y, 0.0f) << joint->Owner().name << " sank into the floor";
        }
    }
}

}  // namespace
}  // namespace rf
