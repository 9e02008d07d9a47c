#pragma once

#include "platform/scene/Template.h"

namespace rf {

class EquippedToolsUI;
class HudWindowLinker;
class Label;
class MobileInputProvider;
class UIWindow;

/// The parts of a built HUD.
struct Hud {
    UIWindow* window = nullptr;
    HudWindowLinker* linker = nullptr;
    EquippedToolsUI* toolBar = nullptr;
    Label* toolText = nullptr;                    ///< The tool gun's mode, hidden until it writes one.
    std::vector<Ref<SceneObject>> touchControls;  ///< What a keyboard makes redundant.
    SceneObject* topBar = nullptr;                ///< Pause, catalogue, fly and console, top right.
};

/// Builds the game's HUD, open, under a canvas: the stick and the look area on the left and right halves, fire,
/// jump, grab and use on the right, a second fire on the left, the crosshairs, the bar of equipped tools, the tool
/// gun's mode, and the buttons of the top bar. Wires the stick and the look area into `input` when given.
Hud BuildHud(SceneObject& canvas, MobileInputProvider* input);

/// One button of the tools bar: the tool's picture, a tap to select it, a hold to put it away.
TemplatePtr EquippedToolButtonTemplate();

}  // namespace rf
