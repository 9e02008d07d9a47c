/*
 * Compares the world bounds of what is drawn with those of the box colliders, for the figures and
 * for the car. Figures are checked part by part, as each box owner has its own mesh child. The car
 * has one body mesh over several boxes, so its boxes are first joined into one bounds.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Figures.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Template.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 0.002f) << what << " axis " << axis;
}

TEST(VisibleModels, EachFigurePartIsDrawnOverItsBoxWithOnlyTheShoesReachingAhead) {
    for (const char* name : {"npc", "ragdoll"}) {
        SCOPED_TRACE(name);
        TestWorld world;
        RegisterContent();
        SceneObject& figure = Template::Find(name)->Instantiate({nullptr, Vec3(0, figures::rootHeight, 0), Quat{}});
        const std::vector<BoxCollider*> boxes = figure.GetAllInChildren<BoxCollider>();
        // Equal counts, together with the mesh found under each box below, rule out a stray
        // renderer that has no box.
        EXPECT_EQ(figure.GetAllInChildren<MeshRenderer>().size(), boxes.size());
        for (const BoxCollider* box : boxes) {
            SCOPED_TRACE(box->Owner().name);
            const SceneObject* mesh = box->Owner().FindChild("Mesh");
            ASSERT_NE(mesh, nullptr);
            const Bounds drawn = mesh->Get<MeshRenderer>()->WorldBounds(), solid = box->WorldBounds();
            ExpectNear(drawn.min, solid.min, "min");
            // Takes in LowerRightLeg and LowerLeftLeg of the npc. LowerLeftArm fails the suffix
            // and UpperLeftLeg the prefix, while the ragdoll is held to an exact fit everywhere.
            const bool shoe = std::string_view(name) == "npc" && box->Owner().name.starts_with("Lower") &&
                              box->Owner().name.ends_with("Leg");
            EXPECT_NEAR(drawn.max.x, solid.max.x, 0.002f);
            EXPECT_NEAR(drawn.max.y, solid.max.y, 0.002f);
            // The shoe may pass the box at its front alone, by 6.5 cm give or take 2 mm. Its back
            // is still held to the box by the check of the minimum corner.
            EXPECT_NEAR(drawn.max.z - solid.max.z, shoe ? 0.065f : 0.0f, 0.002f);
        }
    }
}

TEST(VisibleModels, TheCarDrawsItsBodyOverItsBoxesAndAWheelAtEachCorner) {
    TestWorld world;
    RegisterContent();
    SceneObject& car = Template::Find("car")->Instantiate();
    const SceneObject& body = *car.FindChild("Body");
    // Starts empty so that the first box sets the bounds; a default box at the origin could widen
    // them.
    Bounds solid = Bounds::Empty();
    for (const BoxCollider* box : body.GetAllInChildren<BoxCollider>()) solid.Encapsulate(box->WorldBounds());
    const Bounds drawn = body.Get<MeshRenderer>()->WorldBounds();
    ExpectNear(drawn.min, solid.min, "body min");
    ExpectNear(drawn.max, solid.max, "body max");
    for (const char* wheel : {"wheel_front_left", "wheel_front_right", "wheel_rear_left", "wheel_rear_right"}) {
        const SceneObject* model = car.FindChild(wheel);
        ASSERT_NE(model, nullptr) << wheel;
        EXPECT_NEAR(model->Get<MeshRenderer>()->WorldBounds().Center().y, 0.35f, 0.01f) << wheel;
    }
}

}  // namespace
}  // namespace rf
