/*
 * Steers a simulated figure through the input harness: keys and a camera's direction go in, and
 * the listener turns them into a facing and a movement axis on the controller. `SteeredRagdoll`
 * wires manager, figure, camera and listener together and lets the figure settle for a second. One
 * test follows the turn step by step, the other the path from a key to a walk.
 */
#include "../FigureWorld.h"
#include "gameplay/characters/RagdollController.h"
#include "gameplay/characters/harness/InputManager.h"
#include "gameplay/characters/harness/RagdollInputListener.h"
#include "platform/input/Input.h"

namespace rf {
namespace {

/// A "ragdoll" steered by the harness, with a camera that looks along `cameraYaw`.
struct SteeredRagdoll {
    FigureWorld world;
    InputManager& manager = world.Spawn<InputManager>();
    SceneObject& figure = world.AddFigure("ragdoll");
    RagdollController& controller = *figure.Get<RagdollController>();
    SceneObject& camera = SceneObject::Create("Camera");
    // Declared last because its set-up uses `controller` and `camera`, which must be initialised
    // by then.
    RagdollInputListener& listener = figure.AddWith<RagdollInputListener>([&](RagdollInputListener& listener) {
        listener.ragdoll = controller;
        listener.view = camera;
    });

    explicit SteeredRagdoll(float cameraYaw) {
        // The camera is tilted by 20 degrees as well as turned; only the turn may show in the
        // figure's heading.
        camera.SetRotation(Euler(20, cameraYaw, 0));
        world.Run(1s);
    }

    float Heading() const { return std::remainder(EulerAngles(figure.Rotation()).y, 360.0f); }
};

TEST(RagdollInputListener, TurnsTheRagdollAllTheWayToTheCameraThroughTheDeadZone) {
    // Each further than the controller's dead zone, so that one request alone would be dropped.
    for (const float yaw : {90.0f, -135.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        SteeredRagdoll ragdoll(yaw);
        float turned = 0.0f;
        for (int step = 0; step < 250; ++step) {
            const float before = ragdoll.Heading();
            ragdoll.world.Step();
            // The remainder removes the jump at the half turn: going from 179 to -179 counts as 2
            // degrees, not 358.
            turned = std::max(turned, std::abs(std::remainder(ragdoll.Heading() - before, 360.0f)));
            ASSERT_FALSE(ragdoll.controller.IsRagdoll()) << "fell at step " << step;
        }
        EXPECT_NEAR(std::remainder(ragdoll.Heading() - yaw, 360.0f), 0.0f, 3.0f);
        // Bounds the largest turn in any one step, so a figure that snapped round to the camera
        // would fail even though it ends up facing the right way.
        EXPECT_LT(turned, 12.0f);
    }
}

TEST(RagdollInputListener, WalksOnTheMovementKeysAndStopsOnRelease) {
    SteeredRagdoll ragdoll(0.0f);
    EXPECT_EQ(ragdoll.manager.currentListener.Get(), &ragdoll.listener);
    const Vec3 start = ragdoll.figure.Position();
    Input::Post(KeyEvent{Key::W, true});
    ragdoll.world.Step();
    EXPECT_EQ(ragdoll.controller.MovementAxis, Vec2(0, 1));
    // No release has been posted, so W counts as held for the whole four seconds.
    ragdoll.world.Run(4s);
    EXPECT_GT(ragdoll.figure.Position().z - start.z, 2.0f);
    EXPECT_FALSE(ragdoll.controller.IsRagdoll());
    Input::Post(KeyEvent{Key::W, false});
    ragdoll.world.Step();
    EXPECT_EQ(ragdoll.controller.MovementAxis, Vec2(0, 0));
}

}  // namespace
}  // namespace rf
