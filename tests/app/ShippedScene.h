#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/canvas/RectTransform.h"
#include "platform/input/Keys.h"
#include "support/TestWorld.h"

namespace rf {

class ScrollView;
class UIButton;

/// A screen as a player holds it: its size, and whether the hand on it is a finger.
struct PlayedScreen {
    const char* name;
    Int2 size;
    bool touch;
};

inline constexpr PlayedScreen desktopScreen{"1280x720 by mouse", {1280, 720}, false};
inline constexpr PlayedScreen touchScreen{"2340x1080 by touch", {2340, 1080}, true};

/// What a player can see change when a control is pressed: the scene and its loading, the windows that are up, the
/// question on the popup, the settings file, every value control, the HUD buttons' icons, the console, the tools,
/// the placement preview, the links opened, and what the touch controls hold down.
struct SceneState {
    std::map<std::string, std::string> facts;

    bool operator==(const SceneState&) const = default;

    /// The facts that differ, "name: before -> after", one a line.
    static std::string Difference(const SceneState& before, const SceneState& after);
    /// The facts that tell one screen from another: scene, loading, windows, popup, console.
    std::string Screen() const;
};

/// A shipped scene, built by its own builder in a running engine with the game's content, and played through the
/// game's input on one screen. Real time runs at 60 frames a second.
class ShippedScene {
public:
    ShippedScene(std::string_view scene, const PlayedScreen& screen);

    void Run(double seconds) { world.Run(TestWorld::Seconds(seconds)); }

    /// A key pressed and released.
    void Key(rf::Key key);

    /// Scrolls the control into sight if a list hides it, then clicks or taps it at `across` of its width; false when
    /// the player could not reach it because something covers it or its window is not up.
    bool Press(const RectTransform& control, float across = 0.5f);
    /// As Press, with the state seen while the hand is still down.
    bool Press(const RectTransform& control, float across, SceneState& whileHeld);

    /// The first button with this caption that the player could press now.
    UIButton* Button(std::string_view caption) const;

    /// Each object named so, active or not, on the path from the canvas: "HUD/TopBar/Fly".
    SceneObject* Find(std::string_view path) const;

    SceneState State() const;

    /// A scene is being loaded, or the wipe before or after it still runs.
    static bool Loading();

    /// How many links the platform was asked to open.
    int linksOpened = 0;

    TestWorld world;

private:
    bool Reach(const RectTransform& control);
    /// A turn of the wheel over the list on a desktop; on a touch screen a drag of a finger on it, long enough to
    /// bring on what lies `distance` pixels beyond its view.
    void Scroll(const ScrollView& view, float wheel, float distance);
};

/// The hierarchy path of an object from its top, with the index among same-named siblings where there are several.
std::string PathOf(const SceneObject& object);

/// Every control on the scene's canvases that the player could press now, by its path: buttons, toggles, sliders.
std::vector<std::pair<std::string, RectTransform*>> PressableControls();

}  // namespace rf
