/*
 * Checks how buttons, touches, a stick, the mouse and the keyboard reach the player and building
 * readers of the input service. The base fixture builds a touch scene and steps once, so that
 * setup is finished before a test begins; a derived fixture builds the same scene without touch,
 * where the keyboard and mouse provider takes over. Tests either call the mobile provider's button
 * methods directly or post raw events, whose effect is read after the next step.
 */
#include <gmock/gmock.h>

#include "foundation/input/DesktopInputSetup.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/state/GameState.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/core/Application.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/online/Online.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

// Direction and raw magnitude are set separately, so a test can push the stick past the sprint
// threshold while the direction stays a unit vector.
struct FakeStick : Component, IOnScreenStick {
    Vec2 direction;
    float magnitude = 0.0f;
    Vec2 Direction() const override { return direction; }
    float RawMagnitude() const override { return magnitude; }
};

// The bindings come as a function, so the fixture can bind components that it creates in the same
// scene.
struct Binder : Installer {
    std::function<void(Container&)> bind;
    void InstallBindings(Container& container) override { bind(container); }
};

/// The last line that named the active provider.
std::string ActiveProviderLine(const LogCapture& log) {
    // Stays empty when no line names a provider, which fails the EndsWith checks.
    std::string last;
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.text.find("Active provider") != std::string::npos) last = line.text;
    }
    return last;
}

/// A scene with the input service, its mobile provider, a look area over the left half and a stick.
struct MobileInput : testing::Test {
    explicit MobileInput(EngineOptions options = {.touch = true}) : world(options) {
        world.LoadScene([this] {
            SceneObject& root = SceneObject::Create("Input");
            mobile = &root.Add<MobileInputProvider>();
            mobile->lookArea = &root.Add<TouchLookArea>();
            mobile->lookArea->zone = Rect{{0, 0}, {640, 720}};
            stick = &root.Add<FakeStick>();
            mobile->moveJoystick = stick.Get();
            service = &root.Add<InputService>();
            service->mobileInputProvider = mobile;
            gameState = &root.Add<GameState>();
            root.Add<Binder>().bind = [this](Container& container) {
                container.BindInstance<InputService>(service);
                container.BindInstance<GameState>(gameState);
            };
            root.Add<DesktopInputSetup>().touchOnlyControls = {&SceneObject::Create("Stick")};
        });
        world.Step();
    }

    InputPlayer& Player() { return service->Player(); }

    /// A finger that goes down at `from` in one frame and moves to `to` in the next.
    void Drag(int finger, Vec2 from, Vec2 to) {
        // The step between the two events puts them in separate frames. The move is only posted
        // here, so the caller's next step, or that of the next Drag, delivers it.
        Input::Post(TouchEvent{finger, TouchPhase::Began, from});
        world.Step();
        Input::Post(TouchEvent{finger, TouchPhase::Moved, to});
    }

    TestWorld world;
    Ref<MobileInputProvider> mobile;
    Ref<FakeStick> stick;
    Ref<InputService> service;
    Ref<GameState> gameState;
};

TEST_F(MobileInput, APressIsTakenByItsFirstReaderAndLastsOneFrame) {
    mobile->OnFireDown();
    mobile->OnGrabDown();
    // This read takes the press, so the next reader of the same button gets false within the same
    // frame.
    EXPECT_TRUE(service->Building().IsPlaceDown());
    EXPECT_FALSE(service->Building().IsPlaceContinuous());
    // Unlike the placing press, a grab can be read twice in its frame.
    EXPECT_TRUE(Player().IsGrabPressed() && Player().IsGrabPressed());
    world.Step();
    EXPECT_FALSE(Player().IsFireDown() || Player().IsGrabPressed());
    EXPECT_TRUE(Player().IsFireHeld() && Player().IsGrabHeld());
    mobile->OnFireUp();
    mobile->OnJumpDown();
    // The order of these reads matters: the fly-up read leaves the jump press in place, while the
    // jump read takes it, so fly-up is false on the next line.
    EXPECT_TRUE(Player().IsFlyUpHeld() && Player().IsJumpPressed());
    EXPECT_FALSE(Player().IsFireHeld() || Player().IsFlyUpHeld() || Player().IsFlyDownHeld());
}

TEST_F(MobileInput, TheStickSprintsFromItsThreshold) {
    stick->direction = {0, 1};
    // The threshold lies above 1.39 and no higher than 1.4. The movement keeps the stick's
    // direction whatever the raw magnitude is.
    for (const auto& [magnitude, sprints] : {std::pair{1.4f, true}, {1.39f, false}}) {
        stick->magnitude = magnitude;
        EXPECT_EQ(Player().IsSprinting(), sprints) << magnitude;
        EXPECT_EQ(Player().GetMovementInput(), Vec2(0, 1));
    }
    // Without a stick the sprint button decides alone, and the movement is zero.
    mobile->moveJoystick = nullptr;
    mobile->OnSprintDown();
    EXPECT_TRUE(Player().IsSprinting());
    EXPECT_EQ(Player().GetMovementInput(), Vec2());
}

TEST_F(MobileInput, FingersInTheLookAreaAddUpOncePerFrame) {
    PlayerSettings& settings = world.Spawn<PlayerSettings>();
    service->ApplySettings(&settings);
    // Fingers 1 and 2 move in different frames with no read in between, so their movement is kept
    // until it is read: 30 px across and 10 px down make (3, 1), doubled by the settings to (6,
    // 2).
    Drag(1, {100, 100}, {130, 100});
    Drag(2, {300, 300}, {300, 310});
    // Begins at x = 900, outside the 640 wide zone, so its 90 px add nothing.
    Drag(3, {900, 300}, {990, 300});
    world.Step();
    EXPECT_EQ(Player().GetMouseDelta(), Vec2(6, 2)) << "10 px make a unit at sensitivity 1";
    EXPECT_EQ(Player().GetMouseDelta(), Vec2(6, 2));
    world.Step();
    EXPECT_EQ(Player().GetMouseDelta(), Vec2());
}

TEST(InputService, WithoutAMobileProviderEverythingIsZeroAndSaidSo) {
    TestWorld world;
    InputService& service = world.Spawn<InputService>();
    // Both lines are already logged when Spawn returns, before the first step.
    EXPECT_EQ(world.log.Take("[InputService] MobileInputProvider is not assigned in the Inspector!"), 1);
    EXPECT_EQ(world.log.Take("[InputService] Active provider: NULL"), 1);
    world.Step();
    EXPECT_EQ(service.Player().GetMouseDelta(), Vec2());
    EXPECT_FALSE(service.Player().IsFireDown() || service.Building().IsPlaceDown());
}

struct DesktopInput : MobileInput {
    // Empty options replace the touch default of the base fixture, so the same scene comes up as a
    // desktop.
    DesktopInput() : MobileInput({}) {}
};

TEST_F(DesktopInput, TheKeyboardReplacesTheStickAndEveryReaderSeesItsPresses) {
    EXPECT_FALSE(SceneObject::Find("Stick"));
    EXPECT_THAT(ActiveProviderLine(world.log), testing::EndsWith("Active provider: KeyboardMouseInputProvider"));
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    Input::Post(KeyEvent{Key::Space, true});
    Input::Post(MouseLookEvent{{10, -5}});
    world.Step();
    // With the keyboard and mouse provider a press can be read repeatedly within its frame; the
    // mobile provider hands it to the first reader.
    EXPECT_TRUE(Player().IsFireDown() && Player().IsFireDown());
    EXPECT_TRUE(Player().IsJumpPressed() && Player().IsFlyUpHeld());
    // (10, -5) pixels become (1, -0.5) by the tenth and (2, -1) after doubling.
    EXPECT_EQ(Player().GetMouseDelta(), Vec2(2, -1)) << "a tenth for each pixel, twice without settings";
    world.Step();
    EXPECT_FALSE(Player().IsJumpPressed());
    // No release was posted, so the held states outlast the one-frame presses.
    EXPECT_TRUE(Player().IsFlyUpHeld() && Player().IsFireHeld());
    EXPECT_TRUE(service->Building().IsPlaceDown() == false && Input::IsCursorCaptured());

    // The token is what UnlockUI needs to end this lock. The cursor is checked after a step, once
    // the lock has had a frame to take effect.
    LockToken token = gameState->LockUI();
    world.Step();
    EXPECT_FALSE(Input::IsCursorCaptured());
    gameState->UnlockUI(token);
}

TEST_F(DesktopInput, AFullScreenAdvertOrTheConsentFormFreesTheCursorForItsButtons) {
    world.Step();
    // The cursor has to be captured first, or finding it free later would prove nothing.
    ASSERT_TRUE(Input::IsCursorCaptured());
    Online::Card().Open("pellix", nullptr);
    world.Step();
    EXPECT_FALSE(Input::IsCursorCaptured()) << "the card's close button must be clickable";
    Online::Card().Close();
    world.Step();
    EXPECT_TRUE(Input::IsCursorCaptured());
    Online::Prompt().Open([](bool) {});
    world.Step();
    EXPECT_FALSE(Input::IsCursorCaptured());
    Online::Prompt().Answer(true);
    world.Step();
    EXPECT_TRUE(Input::IsCursorCaptured());
}

TEST_F(MobileInput, ATouchDeviceKeepsTheMobileProvider) {
    EXPECT_TRUE(SceneObject::Find("Stick"));
    // The cast gives both sides the same interface pointer type, so the comparison is about one
    // object.
    EXPECT_EQ(Player().Provider(), static_cast<IPlayerInputProvider*>(mobile.Get()));
    EXPECT_THAT(ActiveProviderLine(world.log), testing::EndsWith("Active provider: MobileInputProvider"));
    EXPECT_FALSE(Input::IsCursorCaptured());
}

}  // namespace
}  // namespace rf
