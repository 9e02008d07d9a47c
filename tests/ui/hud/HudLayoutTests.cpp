/*
 * Tests the assembled HUD as a whole, first for its cost and then for its touch handling. BuildHud
 * places the controls on a canvas and connects them to a MobileInputProvider, whose getters then
 * show what the fingers did. Both tests step 30 frames before measuring or touching, so that the
 * start-up work and the layout are done.
 */
#include <gmock/gmock.h>

#include "foundation/composition/SceneContextInstaller.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "platform/canvas/Canvas.h"
#include "ui/UiFixture.h"
#include "ui/hud/HudLayout.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

TEST(HudLayout, TheHudDrawsInFewCallsAndAnIdleFrameLaysNothingOut) {
    // The limits must hold at 16:9 and at the wider 20:9, so a layout that works at one shape is
    // not enough.
    for (const Int2& screen : {Int2(1280, 720), Int2(1920, 1080), Int2(2400, 1080)}) {
        SCOPED_TRACE(screen.x);
        UiFixture ui(screen);
        MobileInputProvider& input = SceneObject::Create("Input").Add<MobileInputProvider>();
        BuildHud(ui.canvas->Owner(), &input);
        ui.world.Step(30);
        EXPECT_LE(ui.canvas->DrawList().DrawCalls(), 20);
        EXPECT_NE(input.moveJoystick, nullptr);
        EXPECT_NE(input.lookArea, nullptr);
        // Both counters keep growing over the canvas's life, so the idle frames are judged by the
        // difference: ten more steps must add nothing to either.
        const int passes = ui.canvas->LayoutPasses(), rebuilds = ui.canvas->Rebuilds();
        ui.world.Step(10);
        EXPECT_EQ(ui.canvas->LayoutPasses(), passes);
        EXPECT_EQ(ui.canvas->Rebuilds(), rebuilds);
    }
}

TEST(HudLayout, StickLookAndFireTakeAFingerEachAndFireLetsGoHoweverItsFingerLeaves) {
    UiFixture ui;
    // The provider and the HUD are filled in while the scene is built but read long after, so they
    // live outside the lambda.
    Ref<MobileInputProvider> provider;
    Hud hud;
    // In a scene, so that the HUD's buttons find the touch input through the scene's container.
    ui.world.LoadScene([&] {
        SceneObject& root = SceneObject::Create("Services");
        SceneContextInstaller& installer = root.Add<SceneContextInstaller>();
        installer.inputService = &root.Add<InputService>();
        // One provider goes to the service and to the outer reference, so the test reads the very
        // object that the controls feed.
        installer.inputService->mobileInputProvider = provider = &root.Add<MobileInputProvider>();
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.Add<Canvas>();
        hud = BuildHud(canvas, provider);
    });
    ui.world.Step(30);
    MobileInputProvider& input = *provider;
    // The fire button lies 250 from the right edge of a screen 1920 wide, which puts x at 1670.
    const Vec2 stick{270, 270}, look{1000, 700}, fire{1920 - 250, 290};
    ui.Press(0, stick);
    // The stick reads a displacement, so the finger has to move after it lands; the look area
    // needs the same.
    ui.MoveTo(0, stick + Vec2(100, 0));
    ui.Press(1, look);
    ui.MoveTo(1, look + Vec2(40, 0));
    ui.Press(2, fire);
    EXPECT_GT(input.GetMovement().x, 0.5f);
    EXPECT_GT(input.GetLookDelta().x, 0.0f);
    EXPECT_TRUE(input.IsFireHeld());
    // Slid off the button before lifting.
    ui.MoveTo(2, {900, 900});
    ui.Lift(2, {900, 900});
    EXPECT_FALSE(input.IsFireHeld());
    EXPECT_GT(input.GetMovement().x, 0.5f) << "the stick keeps its own finger";
    // Lifted after the HUD was hidden.
    ui.Press(2, fire);
    EXPECT_TRUE(input.IsFireHeld());
    // Closing takes the button away under the finger. The lift must still end the fire, or it
    // would stay held with nothing left to release it.
    hud.window->Close(true);
    ui.Lift(2, fire);
    EXPECT_FALSE(input.IsFireHeld());
}

}  // namespace
}  // namespace rf
