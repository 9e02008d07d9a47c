/*
 * Feeds keyboard and mouse events through the input manager and checks what arrives at a listener,
 * at registered receivers and at an orbiting camera. An event is posted to `Input` and takes
 * effect when the world steps, so the tests post first, step, and then read. The listener keeps
 * the latest value of each action, whereas receivers count notifications. The last test disposes
 * the action wrapper and checks what its users then get.
 */
#include "gameplay/characters/harness/CameraController.h"
#include "gameplay/characters/harness/DummyInputListener.h"
#include "gameplay/characters/harness/InputManager.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A manager with the logging listener registered.
struct Harness {
    TestWorld world;
    InputManager& manager = world.Spawn<InputManager>();
    DummyInputListener& listener = world.Spawn<DummyInputListener>();

    // One step is taken before any test body runs; by then the manager has the listener as its
    // current one.
    Harness() { world.Step(); }

    void Press(Key key, bool down) {
        Input::Post(KeyEvent{key, down});
        world.Step();
    }
};

TEST(InputManager, WritesEachActionIntoTheListenerAndTheReleasedValueOnRelease) {
    Harness harness;
    EXPECT_EQ(harness.manager.currentListener.Get(), &harness.listener);
    harness.Press(Key::Q, true);
    EXPECT_TRUE(harness.listener.PunchLeftValue());
    harness.Press(Key::Q, false);
    EXPECT_FALSE(harness.listener.PunchLeftValue());

    harness.Press(Key::W, true);
    EXPECT_EQ(harness.listener.MovementAxis(), Vec2(0, 1));
    harness.Press(Key::D, true);
    // Two keys held together give a vector of length one, not (1, 1): each part is 1 / sqrt(2) =
    // 0.7071.
    EXPECT_NEAR(harness.listener.MovementAxis().x, 0.7071f, 0.001f);
    harness.Press(Key::W, false);
    harness.Press(Key::D, false);
    EXPECT_EQ(harness.listener.MovementAxis(), Vec2(0, 0));
    // The arrow keys feed the same action as the letters. W and D were released first, as they
    // would otherwise add to it.
    harness.Press(Key::Left, true);
    EXPECT_EQ(harness.listener.MovementAxis(), Vec2(-1, 0));
    harness.Press(Key::Left, false);

    harness.Press(Key::Space, true);
    EXPECT_EQ(harness.listener.JumpValue(), 1.0f);
    harness.Press(Key::Space, false);
    EXPECT_EQ(harness.listener.JumpValue(), 0.0f);

    Input::Post(MouseButtonEvent{MouseButton::Right, true});
    // Posted together with the button, so both have to arrive within the one step that follows.
    Input::Post(MouseLookEvent{{3, -2}});
    harness.world.Step();
    EXPECT_EQ(harness.listener.GrabRightValue(), 1.0f);
    EXPECT_EQ(harness.listener.AimAxis(), Vec2(3, -2));
    EXPECT_EQ(harness.manager.AimValue(), Vec2(3, -2));
    // Look is a motion per frame: with no new event it falls back to zero, whereas a held key or
    // button keeps its value.
    harness.world.Step();
    EXPECT_EQ(harness.listener.AimAxis(), Vec2(0, 0));
}

TEST(DummyInputListener, LogsSevenLinesAFrameUnderItsTypeName) {
    Harness harness;
    harness.world.log.Take("");
    harness.world.Step();
    // One line for each of the seven values, all from a single step.
    EXPECT_EQ(harness.world.log.Take("DummyInputListener :: "), 7);
    harness.Press(Key::E, true);
    EXPECT_EQ(harness.world.log.Take("DummyInputListener :: PunchRight Value: True"), 1);
}

/// Counts the notifications that reach it.
struct CountingReceiver : InputActions::IPlayerActions {
    int movement = 0, jumps = 0;
    // Counts each phase alike, so one press can add more than one.
    void OnMovement(const InputActionContext&) override { ++movement; }
    void OnJump(const InputActionContext&) override { ++jumps; }
    void OnGrabLeft(const InputActionContext&) override {}
    void OnGrabRight(const InputActionContext&) override {}
    void OnPunchLeft(const InputActionContext&) override {}
    void OnPunchRight(const InputActionContext&) override {}
    void OnHorizontalLook(const InputActionContext&) override {}
};

TEST(InputActions, ReceiversAreListedOnceAndRemovedWithoutDisturbingOthers) {
    Harness harness;
    CountingReceiver first, second;
    const InputActions::PlayerActions player = harness.manager.inputActions->Player();
    // Added twice on purpose: if `first` were listed twice, one press would give it four
    // notifications instead of two. The null further down has to be ignored.
    player.AddCallbacks(&first);
    player.AddCallbacks(&first);
    player.AddCallbacks(&second);
    player.AddCallbacks(nullptr);
    harness.Press(Key::D, true);
    EXPECT_EQ(first.movement, 2) << "started and performed";
    EXPECT_EQ(second.movement, 2);
    player.RemoveCallbacks(&second);
    harness.Press(Key::D, false);
    // The release adds one notification to the two of the press; `second`, removed before it,
    // stays at two.
    EXPECT_EQ(first.movement, 3);
    EXPECT_EQ(second.movement, 2);
    // Setting replaces the receivers added so far, so `first` no longer hears the jump.
    player.SetCallbacks(&second);
    harness.Press(Key::Space, true);
    EXPECT_EQ(first.jumps, 0);
    EXPECT_EQ(second.jumps, 1);
    EXPECT_EQ(harness.listener.JumpValue(), 1.0f) << "the manager's own handlers stay";
    EXPECT_TRUE(harness.manager.inputActions->Contains(&player.Jump()));
    EXPECT_EQ(harness.manager.inputActions->Actions().size(), 7u);
}

TEST(CameraController, TheOrbitAlwaysLooksDownOnItsTargetFromFifteenToThirtyFiveDegrees) {
    Harness harness;
    SceneObject& target = SceneObject::Create("Target");
    target.SetPosition({1, 1, 1});
    SceneObject& view = SceneObject::Create("Camera");
    // This starts about 16.5 m from the target, so the 15 m found below must come from the orbit
    // and not from where the camera happened to stand.
    view.SetPosition({0, 5, -15});
    auto& camera = view.AddWith<CameraController>([&](CameraController& controller) {
        controller.PlayerRoot = target;
        controller.camera = view;
        controller.smoothness = 1.0f;
    });
    // The same camera takes these in turn, and the large values push `currentY` against its limits
    // from both sides.
    for (const float look : {-30.0f, 10.0f, 3.0f, 40.0f}) {
        SCOPED_TRACE(look);
        Input::Post(MouseLookEvent{{1.0f, look}});
        harness.world.Step(2);
        EXPECT_GE(camera.currentY, -35.0f);
        EXPECT_LE(camera.currentY, -15.0f);
        const Vec3 toTarget = Normalized(target.Position() - view.Position());
        // Seen from above, `toTarget.y` is negative, so the sign is flipped to get the angle below
        // the horizon: -0.342 gives 20 degrees, which matches a `currentY` of -20.
        const float below = glm::degrees(std::asin(-toTarget.y));
        EXPECT_NEAR(below, -camera.currentY, 0.5f);
        EXPECT_NEAR(Distance(view.Position(), target.Position()), 15.0f, 0.01f);
        // A dot product of 0.999 allows the view to be about 2.6 degrees off the target.
        EXPECT_GT(Dot(view.Forward(), toTarget), 0.999f);
    }
    EXPECT_TRUE(Input::IsCursorCaptured());
}

TEST(CameraController, WithoutAnInputManagerTheLookIsZeroAndTheLackIsLogged) {
    TestWorld world;
    auto& camera = world.Spawn<CameraController>();
    world.Step();
    EXPECT_EQ(camera.currentX, 0.0f);
    // At least one, since the message may come more than once in a step.
    EXPECT_GE(world.log.Take("An instance of InputManager is needed in the scene, but there is none."), 1);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(InputActions, ADisposedWrapperRefusesItsActionsSafely) {
    Harness harness;
    harness.manager.inputActions->Dispose();
    // After disposal the ways in differ: asking for an action throws, the manager's own value
    // reads as zero, and a search by name returns null.
    EXPECT_THROW(harness.manager.inputActions->Player().Jump(), NullReferenceError);
    EXPECT_EQ(harness.manager.AimValue(), Vec2(0, 0));
    EXPECT_EQ(harness.manager.inputActions->FindAction("Jump"), nullptr);
    harness.Press(Key::Q, true);
    // The key is still posted and stepped as usual, but it no longer changes the listener.
    EXPECT_FALSE(harness.listener.PunchLeftValue());
}

}  // namespace
}  // namespace rf
