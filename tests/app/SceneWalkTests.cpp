// A player's walk through every window of the shipped scenes: each control that a window shows is pressed through
// the game's input, and must change what the player can see of the scene.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <deque>
#include <iostream>
#include <optional>
#include <set>
#include <variant>

#include "ShippedScene.h"
#include "platform/canvas/Slider.h"
#include "platform/input/Input.h"
#include "services/console/ConsoleWindow.h"
#include "ui/linkers/HudWindowLinker.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIButton_HUD.h"
#include "ui/widgets/UITabGroup.h"

namespace rf {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under the sanitizers each scene is walked on the desktop only, a few controls of each window.
constexpr bool shortForm = true;
#else
constexpr bool shortForm = false;
#endif
constexpr int shortFormPressesPerWindow = 3;

/// Time for a window's transition, a popup's fade and a click's cooldown.
constexpr double afterPress = 0.6;

/// One move of the walk: a key, or the press of a control found by its path.
using Move = std::variant<rf::Key, std::string>;

struct WalkReport {
    int pressed = 0;
    std::vector<std::string> dead;       ///< Controls whose press changed nothing.
    std::vector<std::string> lost;       ///< Controls of a replayed way that could no longer be pressed.
    std::vector<std::string> deadEnds;   ///< Screens that no control of theirs leads away from.
    std::set<std::string> screens;       ///< The screens reached, each by its windows.
    std::set<std::string> scenesLoaded;  ///< Scenes that a control loaded.
};

bool IsSlider(const RectTransform& rect) {
    return rect.Owner().Get<Slider>() != nullptr;
}

/// The HUD button that switches a mode on and off must show the mode, not only switch it.
bool ShowsAMode(const RectTransform& rect) {
    const HudWindowLinker* const hud = SceneObject::FindAny<HudWindowLinker>();
    return hud && hud->_noclipButton && &hud->_noclipButton->Owner() == &rect.Owner();
}

bool IconChanged(const SceneState& before, const SceneState& after) {
    return std::ranges::any_of(after.facts, [&](const auto& fact) {
        const auto was = before.facts.find(fact.first);
        return fact.first.starts_with("icon ") && was != before.facts.end() && was->second != fact.second;
    });
}

/// A tab that is already selected shows nothing new when pressed; it is left until another tab was chosen.
bool IsCurrentTab(const RectTransform& rect) {
    const UIButton* const button = rect.Owner().Get<UIButton>();
    const UITabGroup* const group = button ? button->TabGroup() : nullptr;
    return group && group->CurrentTab() == button;
}

class SceneWalk {
public:
    SceneWalk(std::string scene, const PlayedScreen& screen, std::vector<Move> openers)
        : _scene(std::move(scene)), _screen(screen) {
        _ways.push_back({});
        for (const Move& opener : openers) _ways.push_back({opener});
    }

    WalkReport Walk() {
        while (!_ways.empty()) {
            const std::vector<Move> way = std::move(_ways.front());
            _ways.pop_front();
            if (!Begin(way)) continue;
            const std::string screen = _played->State().Screen();
            if (!_report.screens.insert(screen).second) continue;
            WalkScreen(way, screen);
        }
        return _report;
    }

private:
    /// A fresh scene, played along the way; false when a move of it could not be made.
    bool Begin(const std::vector<Move>& way) {
        _played.reset();
        _played.emplace(_scene, _screen);
        for (const Move& move : way) {
            if (!Make(move)) {
                _report.lost.push_back(std::get<std::string>(move));
                return false;
            }
        }
        return true;
    }

    bool Make(const Move& move, SceneState* whileHeld = nullptr) {
        if (const rf::Key* const key = std::get_if<rf::Key>(&move)) {
            _played->Key(*key);
        } else {
            RectTransform* const control = Control(std::get<std::string>(move));
            SceneState ignored;
            if (!control ||
                !_played->Press(*control, IsSlider(*control) ? 0.3f : 0.5f, whileHeld ? *whileHeld : ignored))
                return false;
        }
        _played->Run(afterPress);
        return true;
    }

    /// On a desktop a captured cursor is no pointer: the player plays the HUD with the keys then.
    /// While the console is open the game is locked, and only the console's own controls answer.
    std::vector<std::pair<std::string, RectTransform*>> Controls() const {
        if (!_screen.touch && Input::IsCursorCaptured()) return {};
        std::vector<std::pair<std::string, RectTransform*>> controls = PressableControls();
        const ConsoleWindow* const console = SceneObject::FindAny<ConsoleWindow>();
        if (console && console->IsOpen()) {
            std::erase_if(controls, [&](const auto& c) { return !c.first.starts_with(PathOf(console->Owner())); });
        }
        return controls;
    }

    RectTransform* Control(const std::string& path) const {
        for (const auto& [found, rect] : Controls()) {
            if (found == path) return rect;
        }
        return nullptr;
    }

    /// The next control of the screen not yet pressed there; a selected tab comes last.
    std::optional<std::string> NextControl(const std::string& screen) const {
        std::optional<std::string> currentTab;
        for (const auto& [path, rect] : Controls()) {
            if (_pressed.contains(screen + "|" + path)) continue;
            if (!IsCurrentTab(*rect)) return path;
            if (!currentTab) currentTab = path;
        }
        return currentTab;
    }

    void WalkScreen(const std::vector<Move>& way, const std::string& screen) {
        std::vector<Move> here = way;
        int pressedHere = 0;
        bool ledAway = false;
        while (const std::optional<std::string> path = NextControl(screen)) {
            if (shortForm && pressedHere == shortFormPressesPerWindow) break;
            _pressed.insert(screen + "|" + *path);
            const SceneState before = _played->State();
            SceneState held;
            if (!Make(*path, &held)) {
                _report.lost.push_back(*path);
                continue;
            }
            ++_report.pressed;
            ++pressedHere;
            here.emplace_back(*path);
            const SceneState after = _played->State();
            const RectTransform* const pressed = Control(*path);
            if ((after == before && held == before) || (pressed && ShowsAMode(*pressed) && !IconChanged(before, after)))
                _report.dead.push_back(*path + " (on " + screen + ")");
            if (after.Screen() == before.Screen()) continue;
            ledAway = true;
            // Another screen: walked later, along the same moves. This one is played again from the start.
            if (after.facts.at("scene loading") == "yes" || after.facts.at("scene") != before.facts.at("scene")) {
                FollowLoad();
            } else {
                _ways.push_back(here);
            }
            here.pop_back();
            if (!Begin(here)) return;
        }
        // The scene's first screen is left by playing; every window that opens must offer a way out by pointer.
        if (!shortForm && !way.empty() && !ledAway) _report.deadEnds.push_back(screen);
    }

    void FollowLoad() {
        const bool loaded = _played->world.RunUntil([] { return !ShippedScene::Loading(); }, 20s);
        EXPECT_TRUE(loaded) << "a scene that a control loads never came";
        _report.scenesLoaded.insert(_played->State().facts.at("scene"));
    }

    std::string _scene;
    PlayedScreen _screen;
    std::deque<std::vector<Move>> _ways;
    std::set<std::string> _pressed;
    std::optional<ShippedScene> _played;
    WalkReport _report;
};

struct WalkCase {
    const char* scene;
    PlayedScreen screen;
    std::vector<Move> openers;  ///< Keys that open windows where a pointer cannot.
};

TEST(SceneWalk, EveryControlOfEveryWindowDoesSomething) {
    const std::vector<Move> desktopKeys{rf::Key::Escape, rf::Key::Tab, rf::Key::Backquote};
    std::vector<WalkCase> cases{{"MainMenu", desktopScreen, {}}, {"Yard", desktopScreen, desktopKeys}};
    if (!shortForm) {
        cases.push_back({"MainMenu", touchScreen, {}});
        cases.push_back({"Yard", touchScreen, {}});
    }
    for (const auto& [scene, screen, openers] : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", scene, screen.name));
        const WalkReport report = SceneWalk(scene, screen, openers).Walk();
        std::cout << fmt::format("[walk] {} at {}: {} controls pressed on {} screens; scenes loaded: {}\n", scene,
                                 screen.name, report.pressed, report.screens.size(),
                                 fmt::join(report.scenesLoaded, ", "));
        EXPECT_THAT(report.dead, testing::IsEmpty());
        EXPECT_THAT(report.lost, testing::IsEmpty());
        EXPECT_THAT(report.deadEnds, testing::IsEmpty());
        EXPECT_GT(report.pressed, shortForm ? 3 : 30);
    }
}

}  // namespace
}  // namespace rf
