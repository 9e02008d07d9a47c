/*
 * Checks the statistics line: how a frame count becomes a rate, when the line is visible and when
 * its text is rebuilt. StatsWorld fixes the frame time, device names and screen size, so the whole
 * text can be compared exactly. Visibility is switched through the settings service, by changing
 * the pending values and applying them. The tests count their frames, because the text changes at
 * a refresh interval and not on every frame.
 */
#include <gtest/gtest.h>

#include "foundation/settings/SettingsService.h"
#include "gameplay/scene/StatsDisplay.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Label.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A statistics line on a machine of known name, at frames of 1/16 s, which add up without rounding.
struct StatsWorld {
    // The values that the line prints and the settings service are in place before the display is
    // created. The closing step gives the display its first frame, after which it is still hidden.
    StatsWorld() {
        world.frameTime = 0.0625s;
        Application::Device().graphicsApi = "OpenGLES3";
        Application::Device().graphicsDeviceName = "Test Adapter";
        Screen::SetSize({1280, 720});
        settings = &SceneObject::Create("Settings").Add<SettingsService>();
        SceneObject& root = SceneObject::Create("Stats");
        label = &root.Add<Label>();
        group = &root.Add<CanvasGroup>();
        display = &root.AddWith<StatsDisplay>([&](StatsDisplay& stats) {
            stats._label = label;
            stats._canvasGroup = group;
        });
        world.Step();
    }

    void Show(bool shown) {
        settings->Pending().showFpsCounter = shown;
        settings->Apply();
    }

    TestWorld world;
    Ref<SettingsService> settings;
    Ref<Label> label;
    Ref<CanvasGroup> group;
    Ref<StatsDisplay> display;
};

TEST(StatsDisplay, RoundsTheRateToTheNearestWithHalvesToEven) {
    // 125 / 2 is 62.5 and goes down to the even 62, while 127 / 2 is 63.5 and goes up to the even
    // 64. Away from a half the nearest wins: 1 / 0.3 is 3.33 and shows 3.
    for (const auto& [frames, seconds, shown] :
         {std::tuple{59, 0.2f, 295}, {125, 2.0f, 62}, {127, 2.0f, 64}, {12, 0.2f, 60}, {1, 0.3f, 3}}) {
        EXPECT_EQ(StatsDisplay::FramesPerSecond(frames, seconds), shown) << frames << " in " << seconds;
    }
}

TEST(StatsDisplay, ShowsTheRateAndTheMachineOnlyWhileTheSettingsAskForIt) {
    StatsWorld stats;
    EXPECT_FALSE(stats.display->IsVisible());
    EXPECT_EQ(stats.group->Alpha(), 0.0f);
    stats.world.Run(1s);
    EXPECT_EQ(stats.label->Text(), "") << "hidden, it counts nothing";

    stats.Show(true);
    EXPECT_EQ(stats.group->Alpha(), 1.0f);
    stats.world.Step(3);
    EXPECT_EQ(stats.label->Text(), "") << "0.1875 s is short of the interval";
    // The fourth frame brings the time to 0.25 s and completes the interval: 4 frames / 0.25 s
    // gives the 16 expected below. Frames counted while hidden would have filled the text earlier.
    stats.world.Step();
    EXPECT_EQ(stats.label->Text(),
              "<color=#FFE066>16 FPS</color>"
              "<color=#555555>  |  </color><color=#A8D8FF>1280×720</color>"
              "<color=#555555>  |  </color><color=#B0FFB0>OpenGLES3</color>"
              "<color=#555555>  |  </color><color=#D0D0D0>Test Adapter</color>");

    stats.Show(false);
    EXPECT_EQ(stats.group->Alpha(), 0.0f);
    // With frames half as long, a display that went on counting while hidden would now read 32.
    stats.world.frameTime = 0.03125s;
    stats.world.Run(1s);
    EXPECT_NE(stats.label->Text().find("16 FPS"), std::string::npos) << "the last figure stays, unseen";
}

TEST(StatsDisplay, TakesTheNewResolutionAtTheNextRefreshAfterTheScreenTurns) {
    StatsWorld stats;
    stats.Show(true);
    stats.world.Step(4);
    Screen::SetSize({720, 1280});
    Application::Device().graphicsDeviceName = "Other Adapter";
    // The change came right after a refresh, so three frames still show the old size, and the
    // fourth completes the next 0.25 s and brings the new one.
    stats.world.Step(3);
    EXPECT_NE(stats.label->Text().find(">1280×720<"), std::string::npos);
    stats.world.Step();
    EXPECT_NE(stats.label->Text().find(">720×1280<"), std::string::npos);
    EXPECT_NE(stats.label->Text().find(">Other Adapter<"), std::string::npos) << "the whole suffix is rebuilt";
}

TEST(StatsDisplay, StaysHiddenWithoutASettingsService) {
    TestWorld world;
    SceneObject& root = SceneObject::Create("Stats");
    Label& label = root.Add<Label>();
    // Only the label is set. With no service to ask for the line, a second of frames must leave it
    // hidden and blank.
    StatsDisplay& display = root.AddWith<StatsDisplay>([&](StatsDisplay& stats) { stats._label = &label; });
    world.Run(1s);
    EXPECT_FALSE(display.IsVisible());
    EXPECT_EQ(label.Text(), "");
}

}  // namespace
}  // namespace rf
