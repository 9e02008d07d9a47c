#pragma once

#include "platform/scene/Component.h"

namespace rf {

class SettingsWindowController;
class UIButton;
class UIWindow;

/// Leads out of the settings window, by its back button or the pause menu's Escape, to the main menu's window or
/// the pause window, through the controller's question about unapplied changes. Both window changes are instant.
class SettingsWindowLinker : public Component {
public:
    Ref<UIWindow> _window;                      ///< The settings window.
    Ref<SettingsWindowController> _controller;  ///< Unset: the one on this object or above it.
    Ref<UIButton> _backButton;
    Ref<UIWindow> _menuWindow;       ///< In the main menu.
    Ref<UIWindow> _pauseMenuWindow;  ///< In a game scene.

    /// The same as the back button.
    void Back();
    void RequestBack() { Back(); }

    /// Closes the settings window and opens the menu's window, else the pause window.
    void CloseSettings();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace rf
