#include <gmock/gmock.h>

#include "foundation/input/MobileInputProvider.h"
#include "platform/canvas/Canvas.h"
#include "ui/UiFixture.h"
#include "ui/hud/HudLayout.h"

namespace rf {
namespace {

TEST(HudLayout, TheHudDrawsInFewCallsAndAnIdleFrameLaysNothingOut) {
    for (const Int2& screen : {Int2(1280, 720), Int2(1920, 1080), Int2(2400, 1080)}) {
        SCOPED_TRACE(screen.x);
        UiFixture ui(screen);
        MobileInputProvider& input = SceneObject::Create("Input").Add<MobileInputProvider>();
        BuildHud(ui.canvas->Owner(), &input);
        ui.world.Step(30);
        EXPECT_LE(ui.canvas->DrawList().DrawCalls(), 20);
        EXPECT_NE(input.moveJoystick, nullptr);
        EXPECT_NE(input.lookArea, nullptr);
        const int passes = ui.canvas->LayoutPasses(), rebuilds = ui.canvas->Rebuilds();
        ui.world.Step(10);
        EXPECT_EQ(ui.canvas->LayoutPasses(), passes);
        EXPECT_EQ(ui.canvas->Rebuilds(), rebuilds);
    }
}

}  // namespace
}  // namespace rf
