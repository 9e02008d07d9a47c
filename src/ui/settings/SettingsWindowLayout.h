#pragma once

#include "ui/settings/SettingsWindowController.h"

namespace rf {

/// Builds the settings window, closed, under a canvas: every control with the options and ranges of
/// SettingsWindowOptions, the back, reset and apply buttons and the change counter, and the linker whose back opens
/// the menu's window, else the pause window, either of which may be empty.
SettingsWindowController& BuildSettingsWindow(SceneObject& canvas, Ref<UIWindow> menuWindow = nullptr,
                                              Ref<UIWindow> pauseMenuWindow = nullptr);

}  // namespace rf
