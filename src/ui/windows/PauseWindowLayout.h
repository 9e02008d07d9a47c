#pragma once

namespace rf {

class SceneObject;
class UIButton;
class UIWindow;

/// The parts of a built pause window.
struct PauseWindow {
    UIWindow* window = nullptr;
    UIButton* resume = nullptr;
    UIButton* restart = nullptr;
    UIButton* settings = nullptr;
    UIButton* mainMenu = nullptr;
};

/// Builds the pause window, closed, under a canvas: a column of resume, restart, settings and main menu over a shade.
PauseWindow BuildPauseWindow(SceneObject& canvas);

}  // namespace rf
