// The windows and HUD pieces of the shipped scenes, each with the collaborators that its scene builds, played through
// the game's input.
#include <gmock/gmock.h>

#include "ShippedScene.h"
#include "app/OnScreen.h"
#include "app/RandomTrip.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/settings/SettingsRepository.h"
#include "foundation/state/PauseMenuManager.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/scene/StatsDisplay.h"
#include "gameplay/vehicles/VehicleInteractable.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Masks.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Files.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "services/console/ConsoleWindow.h"
#include "ui/hud/EquippedToolsUI.h"
#include "ui/hud/HudCrosshairController.h"
#include "ui/widgets/UIButton_HUD.h"
#include "ui/windows/ConfirmationPopup.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

// Paths as Find takes them: plain names from below the canvas, without the canvas's own name.
constexpr const char* goreToggle = "Settings/Panel/Page/Rows/Gore/Toggle";
constexpr const char* statsToggle = "Settings/Panel/Page/Rows/Stats Display/Toggle";

/// The alpha that the groups on and above an active object leave it; 0 for an inactive one.
float ShownAlpha(const SceneObject& object) {
    // Alphas multiply on the way up: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
    // still adds its own alpha before the walk stops, so 0.5 in such a group under a hidden one
    // stays 0.5.
    if (!object.IsActive()) return 0.0f;
    float alpha = 1.0f;
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        const CanvasGroup* const group = above->Get<CanvasGroup>();
        if (!group) continue;
        alpha *= group->Alpha();
        if (group->IgnoresParentGroups()) break;
    }
    return alpha;
}

// The helpers return void because the ASSERT macros need it. A failed ASSERT leaves only the
// helper: the test is marked as failed, but the caller runs on with its next line.
struct Played : ShippedScene {
    using ShippedScene::ShippedScene;

    // The 0.6 seconds afterwards give windows time to come and go, so that the next call finds its
    // button in place.
    void Click(std::string_view caption) {
        UIButton* const button = Button(caption);
        ASSERT_NE(button, nullptr) << "no button \"" << caption << "\" to press";
        ASSERT_TRUE(Press(*button->Owner().Get<RectTransform>()));
        Run(0.6);
    }

    // Find also returns inactive objects, so a control on a closed window gets past the null check
    // and fails at Press instead.
    void ClickAt(std::string_view path) {
        SceneObject* const control = Find(path);
        ASSERT_NE(control, nullptr) << path;
        ASSERT_TRUE(Press(*control->Get<RectTransform>())) << path << " cannot be pressed";
        Run(0.6);
    }

    /// The settings window, from the menu or from the pause menu.
    void OpenSettings() {
        // In a map the Settings button is on the pause menu, which Escape brings up first. The map
        // is expected to be unpaused on entry.
        if (Scenes::ActiveName() != "MainMenu") {
            Key(rf::Key::Escape);
            Run(0.6);
        }
        Click("Settings");
    }

    // Gives the title of the open question, or "closed". A scene without a popup has no such fact,
    // and `at` then throws.
    std::string Popup() const { return State().facts.at("popup"); }

    void AnswerPopup(bool confirm) {
        const ConfirmationPopup* const popup = ConfirmationPopup::Instance();
        ASSERT_NE(popup, nullptr);
        // The buttons are taken from the popup itself, so an answer does not depend on their
        // captions.
        const UIButton* const button = confirm ? popup->_confirmButton.Get() : popup->_cancelButton.Get();
        ASSERT_TRUE(Press(*button->Owner().Get<RectTransform>()));
        Run(0.6);
    }

    std::string SavedSettings() const {
        // A missing file reads as empty text, so an expectation about its content fails with a
        // plain message.
        return std::filesystem::exists(SettingsRepository::FilePath()) ? Files::ReadText(SettingsRepository::FilePath())
                                                                       : std::string();
    }
};

TEST(ShippedSettingsWindow, AsksBeforeItAppliesOrDropsChangesInTheMenuAndInAMap) {
    for (const char* scene : {"MainMenu", "Yard"}) {
        SCOPED_TRACE(scene);
        // Each round builds its own engine and scene, and the previous one is gone by then.
        Played played(scene, desktopScreen);
        played.OpenSettings();
        // The toggle starts switched on, so one click and a confirmed Apply have to leave "gore"
        // false in the file.
        played.ClickAt(goreToggle);
        played.Click("Apply");
        EXPECT_EQ(played.Popup(), "Apply Settings");
        played.AnswerPopup(true);
        EXPECT_THAT(played.SavedSettings(), testing::HasSubstr("\"gore\": false"));

        // Switched back on but not applied: Back has to ask, and confirming drops the change, so
        // the file below must still say false.
        played.ClickAt(goreToggle);
        played.Click("Back");
        EXPECT_EQ(played.Popup(), "Unapplied Changes");
        played.AnswerPopup(true);
        EXPECT_EQ(played.State().facts.at("window Settings"), "no");
        EXPECT_THAT(played.SavedSettings(), testing::HasSubstr("\"gore\": false"));

        // Clicked directly and not through OpenSettings: in the map the pause menu is still up
        // after Back, and OpenSettings would send it another Escape first.
        played.Click("Settings");
        played.Click("Reset");
        EXPECT_EQ(played.Popup(), "Reset Settings");
        played.world.log.Take("");
    }
}

TEST(ShippedStatsLine, TurnedOffItLeavesTheScreen) {
    Played played("Yard", desktopScreen);
    const StatsDisplay* const stats = SceneObject::FindAny<StatsDisplay>();
    ASSERT_NE(stats, nullptr);
    const SceneObject& line = stats->Owner();
    EXPECT_EQ(ShownAlpha(line), 0.0f) << "the first run shows no stats";
    // The first round turns the line on and the second turns it off again, so the same toggle is
    // tested in both directions.
    for (const float shown : {1.0f, 0.0f}) {
        played.OpenSettings();
        played.ClickAt(statsToggle);
        played.Click("Apply");
        played.AnswerPopup(true);
        // Nothing is left unapplied at this point, so Back returns to the pause menu without a
        // question, and Resume can be clicked there.
        played.Click("Back");
        played.Click("Resume");
        played.Run(0.5);
        // The alpha is compared exactly, so any fade must have ended: the half second above is
        // there for that.
        EXPECT_EQ(ShownAlpha(line), shown);
    }
    played.world.log.Take("");
}

TEST(ShippedFlyButton, ShowsWhetherFlyingIsOn) {
    Played played("Yard", touchScreen);
    const UIButton_HUD* const fly = played.Find("HUD/TopBar/Fly")->Get<UIButton_HUD>();
    ASSERT_NE(fly->_icon.Get(), nullptr) << "the button has nothing to show the mode with";
    // The first tap is to turn flying on and the second to turn it off, so the scene has to start
    // on foot.
    for (const bool on : {true, false}) {
        played.ClickAt("HUD/TopBar/Fly");
        // An exact match of colours: a blend on the way to the active colour would count as off.
        // The wait inside ClickAt has to outlast such a change.
        EXPECT_EQ(fly->_icon->Colour() == fly->_activeIconColor, on);
        EXPECT_GT(ShownAlpha(fly->_icon->Owner()), 0.0f);
    }
}

TEST(ShippedAboutBox, DimsTheMenuBehindIt) {
    Played played("MainMenu", desktopScreen);
    played.Click("About");
    played.Run(1.0);
    const UIWindow* const about = played.Find("About")->Get<UIWindow>();
    ASSERT_TRUE(about->IsOpen());
    // A dark, drawn graphic of the box's window covers the whole screen; a mask's own graphic is never drawn.
    const Rect screen{{0.0f, 0.0f}, Vec2(desktopScreen.size)};
    bool dimmed = false;
    for (const Image* const image : SceneObject::FindAll<Image>()) {
        const SceneObject& object = image->Owner();
        // Only images inside the About window count, so a dark backdrop of the menu itself cannot
        // satisfy the test.
        if (!OnScreen::IsWithin(&object, &about->Owner())) continue;
        const StencilMask* const mask = object.Get<StencilMask>();
        if (mask && !mask->ShowsGraphic()) continue;
        const Rect covered = object.Get<RectTransform>()->ScreenRect();
        // All four sides must reach the edge of the 1280 by 720 screen: an image from 100 to 1180
        // across is only a panel.
        const bool whole = covered.min.x <= screen.min.x && covered.min.y <= screen.min.y &&
                           covered.max.x >= screen.max.x && covered.max.y >= screen.max.y;
        // The image's own alpha and that of its groups are judged apart: 0.5 in a fully shown
        // window passes, but the same image in a half-faded window does not. That is why the
        // window gets a second to open first.
        if (whole && image->Colour().a >= 0.4f && ShownAlpha(object) > 0.9f) dimmed = true;
    }
    EXPECT_TRUE(dimmed);
    played.Click("Close");
    played.Run(1.0);
    EXPECT_FALSE(about->IsOpen());
}

TEST(ShippedConsole, ATouchClosesWhatATouchOpened) {
    Played played("Yard", touchScreen);
    played.ClickAt("HUD/TopBar/Console");
    const CommandConsole* const console = SceneObject::FindAny<CommandConsole>();
    ASSERT_TRUE(console->IsOpen());
    // Whatever the console offers a finger, one of its controls closes it.
    const std::string window = PathOf(SceneObject::FindAny<ConsoleWindow>()->Owner());
    // The list is taken once, while the console is open, and then walked through.
    for (const auto& [path, rect] : PressableControls()) {
        // Once a control has closed the console the rest are skipped, so a later tap cannot open
        // it again and hide the result.
        if (!path.starts_with(window) || !console->IsOpen()) continue;
        played.Press(*rect);
        played.Run(0.6);
    }
    EXPECT_FALSE(console->IsOpen());
}

TEST(ShippedConsole, OneEscapeClosesTheConsoleAndNothingElseHoweverLongItIsHeld) {
    Played played("Yard", desktopScreen);
    const CommandConsole* const console = SceneObject::FindAny<CommandConsole>();
    const PauseMenuManager* const pause = SceneObject::FindAny<PauseMenuManager>();
    ASSERT_TRUE(console && pause);
    // As a window delivers them: the backquote's key with its text, and an Escape that the system repeats, after a
    // delay, for as long as it is held.
    constexpr double repeatDelay = 0.66, repeatEvery = 0.04;
    // The shortest hold ends before the first repeat at 0.66. The hold of 0.8 gets four, at 0.66,
    // 0.70, 0.74 and 0.78, and the longest about twenty.
    for (const double held : {0.1, 0.8, 1.5}) {
        SCOPED_TRACE(held);
        Input::Post(KeyEvent{rf::Key::Backquote, true});
        Input::Post(TextEvent{"`"});
        Input::Post(KeyEvent{rf::Key::Backquote, false});
        played.Run(0.5);
        ASSERT_TRUE(console->IsOpen());
        Input::Post(KeyEvent{rf::Key::Escape, true});
        double nextRepeat = repeatDelay;
        for (double time = 0.0; time < held; time += 1.0 / 60) {
            played.world.Step();
            // Posts each repeat that has come due by this frame; the third field marks it as one.
            // Repeats go on after the console has closed, and they are the ones that must not open
            // the pause menu.
            for (; nextRepeat <= time; nextRepeat += repeatEvery) Input::Post(KeyEvent{rf::Key::Escape, true, true});
        }
        Input::Post(KeyEvent{rf::Key::Escape, false});
        played.Run(0.5);
        EXPECT_FALSE(console->IsOpen());
        EXPECT_FALSE(pause->IsPaused());
    }
    // The next Escape is the game's.
    played.Key(rf::Key::Escape);
    played.Run(0.5);
    EXPECT_TRUE(pause->IsPaused());
}

TEST(ShippedHud, TheCrosshairAndTheToolsBarLeaveWhileTheCarIsDriven) {
    Played played("Yard", desktopScreen);
    const HudCrosshairController* const crosshairs = SceneObject::FindAny<HudCrosshairController>();
    const EquippedToolsUI* const bar = SceneObject::FindAny<EquippedToolsUI>();
    const PlayerMovement* const player = SceneObject::FindAny<PlayerMovement>();
    ASSERT_TRUE(crosshairs && bar && player);
    const auto crosshairShown = [&] {
        // The most visible crosshair decides: one shown entry is enough, and entries without an
        // object are passed over.
        float alpha = 0.0f;
        for (const auto& entry : crosshairs->crosshairs) {
            if (const SceneObject* const object = entry.crosshair) alpha = std::max(alpha, ShownAlpha(*object));
        }
        return alpha > 0.0f;
    };
    // The car, put in front of the player from the console.
    Input::Post(KeyEvent{rf::Key::Backquote, true});
    Input::Post(TextEvent{"`"});
    Input::Post(KeyEvent{rf::Key::Backquote, false});
    // Lets the console open before the command is typed, so that the text goes into it.
    played.world.Step();
    Input::Post(TextEvent{"spawn car"});
    played.world.Step();
    played.Key(rf::Key::Return);
    played.Run(1.5);
    VehicleInteractable* const car = SceneObject::FindAny<VehicleInteractable>();
    ASSERT_NE(car, nullptr);
    int frame = 0;
    // Each value is the state expected when the round begins; the run at its end gets the player
    // in or out for the next one. If that run times out, the first check of the following round
    // reports it.
    for (const bool driving : {false, true, false}) {
        SCOPED_TRACE(driving ? "driving" : "on foot");
        EXPECT_EQ(car->IsEntered(), driving);
        EXPECT_EQ(crosshairShown(), !driving);
        EXPECT_EQ(ShownAlpha(bar->Owner()) > 0.0f, !driving);
        // Up to the driver's door, looking at the car, and the interact key: in, or out again.
        const bool wasIn = car->IsEntered();
        // The condition also does the playing: each time it is asked, it aims, walks and now and
        // then presses a key, until the car's state changes or ten seconds pass.
        played.world.RunUntil(
            [&] {
                const SceneObject* const view = SceneObject::FindAny<SceneReferences>()->ViewTransform();
                if (!wasIn && view) {
                    Hand::TurnTowards(*view, car->Owner().Position());
                    const Vec3 to = car->Owner().Position() - view->Position();
                    // W is down while the car is more than 2.6 away over the ground and up once it
                    // is nearer. Height is left out: an offset of (3, -1, 4) counts as 5.
                    Input::Post(KeyEvent{rf::Key::W, std::hypot(to.x, to.z) > 2.6f});
                }
                // One press in every thirty calls leaves the game time to act on the last one. Key
                // steps the world itself, twice.
                if (++frame % 30 == 0) played.Key(rf::Key::E);
                return car->IsEntered() != wasIn;
            },
            10s);
        // Released however the run ended, since W may still be down when the player gets in and
        // would carry over into the drive.
        Input::Post(KeyEvent{rf::Key::W, false});
        played.Run(0.5);
    }
    played.world.log.Take("");
}

}  // namespace
}  // namespace rf
