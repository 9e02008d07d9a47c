#include "app/RandomActions.h"

#include <array>

#include "app/OnScreen.h"
#include "app/RandomInterface.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

constexpr std::array walkKeys{Key::W, Key::A, Key::S, Key::D};

int Frames(Random& random, float minSeconds, float maxSeconds) {
    return static_cast<int>(random.Range(minSeconds, maxSeconds) * 60.0f) + 1;
}

Vec2 AnywhereOnScreen(Random& random) {
    const Vec2 size(Screen::Size());
    return {random.Range(0.0f, size.x), random.Range(0.0f, size.y)};
}

std::unique_ptr<Timeline> NewTimeline() {
    return std::make_unique<Timeline>();
}

bool Desktop() {
    return !Application::Device().isTouchDevice;
}

bool Touch() {
    return Application::Device().isTouchDevice;
}

/// The showcase's viewer quits on Escape: a player there would, and the run with it.
bool DesktopWhereEscapePauses() {
    return Desktop() && Scenes::ActiveName() != "MaterialShowcase";
}

bool InAScene() {
    return !Scenes::ActiveName().empty() && !Scenes::IsLoading();
}

std::unique_ptr<Activity> Walk(Random& random) {
    auto walk = NewTimeline();
    const int frames = Frames(random, 0.2f, 3.0f);
    walk->Hold(walkKeys[random.Range(0, 4)], 0, frames);
    if (random.Value() < 0.4f) walk->Hold(walkKeys[random.Range(0, 4)], 0, frames);
    if (random.Value() < 0.3f) walk->Hold(Key::LeftShift, 0, frames);
    return walk;
}

std::unique_ptr<Activity> Look(Random& random) {
    auto look = NewTimeline();
    // Mostly a glance, now and then a flick of the whole arm.
    const float reach = random.Value() < 0.15f ? 2000.0f : 300.0f;
    look->Look({random.Range(-reach, reach), random.Range(-reach, reach) * 0.4f}, 0, Frames(random, 0.05f, 1.0f));
    return look;
}

std::unique_ptr<Activity> Jump(Random& random) {
    auto jump = NewTimeline();
    jump->Hold(Key::Space, 0, Frames(random, 0.02f, 0.6f));
    return jump;
}

/// Toggles flying, flies up or down a while, and mostly lands again.
std::unique_ptr<Activity> Fly(Random& random) {
    auto fly = NewTimeline();
    const int frames = Frames(random, 0.2f, 2.0f);
    fly->Tap(Key::V, 0).Hold(random.Value() < 0.6f ? Key::Space : Key::LeftControl, 3, frames);
    if (random.Value() < 0.8f) fly->Tap(Key::V, frames + 6);
    return fly;
}

std::unique_ptr<Activity> Fire(Random& random) {
    auto fire = NewTimeline();
    if (random.Value() < 0.5f) {
        fire->Hold(MouseButton::Left, 0, 2);
    } else {
        fire->Hold(MouseButton::Left, 0, Frames(random, 0.1f, 3.0f));
    }
    return fire;
}

/// Holds the grab, turns what it holds, rolls it nearer or farther, and lets go.
std::unique_ptr<Activity> Grab(Random& random) {
    auto grab = NewTimeline();
    const int frames = Frames(random, 0.3f, 4.0f);
    grab->Hold(MouseButton::Right, 0, frames);
    if (random.Value() < 0.4f) grab->Hold(Key::R, 5, frames / 2);
    for (int notch = random.Range(0, 4); notch > 0; --notch) {
        grab->Post(random.Range(1, frames), WheelEvent{random.Value() < 0.5f ? -1.0f : 1.0f});
    }
    return grab;
}

std::unique_ptr<Activity> Wheel(Random& random) {
    auto wheel = NewTimeline();
    wheel->Post(0, WheelEvent{static_cast<float>(random.Range(-3, 4))});
    return wheel;
}

std::unique_ptr<Activity> PickSlot(Random& random) {
    auto pick = NewTimeline();
    pick->Tap(static_cast<Key>(static_cast<int>(Key::Digit1) + random.Range(0, 9)), 0);
    return pick;
}

/// Interact, and the tool gun's keys beside it.
std::unique_ptr<Activity> PressAKey(Random& random) {
    constexpr std::array keys{Key::E, Key::Q, Key::E, Key::R, Key::Tab, Key::M};
    auto press = NewTimeline();
    press->Tap(keys[random.Range(0, static_cast<int>(keys.size()))], 0);
    return press;
}

/// Opens a window with its key, clicks about in it, and mostly closes it again with the same key.
std::unique_ptr<Activity> UseAWindow(Random& random) {
    const Key key = random.Value() < 0.5f ? Key::Escape : Key::Tab;
    auto window = NewTimeline();
    window->Tap(key, 0);
    int at = 20;
    for (int click = random.Range(0, 6); click > 0; --click, at += Frames(random, 0.1f, 1.0f)) {
        window->Click(AnywhereOnScreen(random), at);
    }
    if (random.Value() < 0.9f) window->Tap(key, at + 10);
    return window;
}

/// What a curious player types into the console: harmless lines, wrong ones and some that change the game.
std::unique_ptr<Activity> TypeInTheConsole(Random& random) {
    constexpr std::array lines{"pos",           "commands",      "man tp",        "привет",      "tracers true",
                               "tracers_clear", "tracers false", "noclip",        "timescale 1", "gravity -9.81",
                               "gravity_reset", "cfg_list",      "load_index 99", "speed 5",     "tp 0 0"};
    auto typing = NewTimeline();
    typing->TypeLine(lines[random.Range(0, static_cast<int>(lines.size()))], 0);
    return typing;
}

/// Opens the console and closes it again, now and then while a key is held.
std::unique_ptr<Activity> ToggleTheConsole(Random& random) {
    auto toggle = NewTimeline();
    toggle->Tap(Key::Backquote, 0).Tap(Key::Backquote, Frames(random, 0.05f, 2.0f));
    return toggle;
}

/// The window loses the focus and gets it back, as when the player switches away.
std::unique_ptr<Activity> SwitchAway(Random& random) {
    auto away = NewTimeline();
    away->Post(0, FocusEvent{false}).Post(Frames(random, 0.05f, 1.0f), FocusEvent{true});
    return away;
}

std::unique_ptr<Activity> Restart(Random&) {
    auto restart = NewTimeline();
    restart->Call(0, [] { CommandConsole::Execute("restart"); });
    // Nothing else starts while the new scene settles in.
    restart->Call(60, [] {});
    return restart;
}

std::unique_ptr<Activity> LoadAMap(Random& random) {
    const std::vector<std::string> names = Scenes::Names();
    const std::string& name = names[random.Range(0, static_cast<int>(names.size()))];
    auto load = NewTimeline();
    load->TypeLine("load " + name, 0);
    return load;
}

/// A finger on the left half moves, one on the right half looks; they may overlap.
std::unique_ptr<Activity> TouchMoveAndLook(Random& random) {
    const Vec2 size(Screen::Size());
    auto touch = NewTimeline();
    const Vec2 stick(random.Range(0.05f, 0.35f) * size.x, random.Range(0.05f, 0.4f) * size.y);
    touch->Swipe(1, stick, stick + random.InsideUnitCircle() * 150.0f, 0, Frames(random, 0.1f, 2.5f));
    const Vec2 look(random.Range(0.55f, 0.95f) * size.x, random.Range(0.2f, 0.8f) * size.y);
    touch->Swipe(2, look, look + random.InsideUnitCircle() * 400.0f, random.Range(0, 30), Frames(random, 0.1f, 1.5f));
    return touch;
}

/// A tap or a short hold anywhere: the on-screen buttons, the HUD, an open window.
std::unique_ptr<Activity> TouchTap(Random& random) {
    const Vec2 at = AnywhereOnScreen(random);
    auto tap = NewTimeline();
    tap->Swipe(3 + random.Range(0, 3), at, at + random.InsideUnitCircle() * 8.0f, 0, Frames(random, 0.02f, 1.0f));
    return tap;
}

bool HasACatalogue() {
    return Interface::Catalogue() != nullptr;
}

bool DesktopWithACatalogue() {
    return Desktop() && HasACatalogue();
}

/// In a map through its pause menu, in the main menu by its own button.
bool CanReachTheSettings() {
    return Interface::Settings() && (Interface::PauseMenu() || OnScreen::ButtonCaptioned("Settings"));
}

// clang-format off
constexpr std::array actions{
    RandomAction{.name = "walk", .weight = 10.0f, .available = Desktop, .start = Walk},
    RandomAction{.name = "look", .weight = 10.0f, .available = Desktop, .start = Look},
    RandomAction{.name = "jump", .weight = 3.0f, .available = Desktop, .start = Jump},
    RandomAction{.name = "fly", .weight = 1.5f, .available = Desktop, .start = Fly},
    RandomAction{.name = "fire", .weight = 6.0f, .available = Desktop, .start = Fire},
    RandomAction{.name = "grab", .weight = 3.0f, .available = Desktop, .start = Grab},
    RandomAction{.name = "wheel", .weight = 1.5f, .available = Desktop, .start = Wheel},
    RandomAction{.name = "slot", .weight = 2.0f, .available = Desktop, .start = PickSlot},
    RandomAction{.name = "key", .weight = 2.0f, .available = Desktop, .start = PressAKey},
    RandomAction{.name = "window", .weight = 1.0f, .exclusive = true, .available = DesktopWhereEscapePauses,
                 .start = UseAWindow},
    RandomAction{.name = "console", .weight = 0.6f, .exclusive = true, .available = Desktop, .start = TypeInTheConsole},
    RandomAction{.name = "console toggle", .weight = 0.4f, .available = Desktop, .start = ToggleTheConsole},
    RandomAction{.name = "drive", .weight = 0.5f, .exclusive = true, .available = Desktop, .start = DriveTheCar},
    RandomAction{.name = "spawn", .weight = 0.6f, .exclusive = true, .available = HasACatalogue,
                 .start = SpawnFromTheCatalogue},
    RandomAction{.name = "weld", .weight = 0.3f, .exclusive = true, .available = DesktopWithACatalogue,
                 .start = WeldTwoThings},
    RandomAction{.name = "settings", .weight = 0.3f, .exclusive = true, .unsettles = true,
                 .available = CanReachTheSettings, .start = ChangeTheSettings},
    RandomAction{.name = "interface", .weight = 0.3f, .exclusive = true, .unsettles = true,
                 .available = InAScene, .start = PressWhatIsShown},
    RandomAction{.name = "touch move", .weight = 10.0f, .available = Touch, .start = TouchMoveAndLook},
    RandomAction{.name = "touch tap", .weight = 6.0f, .available = Touch, .start = TouchTap},
    RandomAction{.name = "focus", .weight = 0.2f, .start = SwitchAway},
    RandomAction{.name = "restart", .weight = 0.05f, .exclusive = true, .changesScene = true, .available = InAScene,
                 .start = Restart},
    RandomAction{.name = "map", .weight = 0.05f, .exclusive = true, .changesScene = true, .available = Desktop,
                 .start = LoadAMap},
};
// clang-format on

}  // namespace

std::span<const RandomAction> RandomActions() {
    return actions;
}

}  // namespace rf
