/*
 * Subscribes the back button on start and drops that subscription on destroy. A press goes through
 * the controller, whose callback closes the settings, or straight to closing when there is no
 * controller.
 */
#include "ui/linkers/SettingsWindowLinker.h"

#include "platform/scene/SceneObject.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/widgets/UIButton.h"
#include "ui/windows/UIWindow.h"

namespace rf {

void SettingsWindowLinker::OnCreated() {
    if (!_controller) _controller = Owner().GetInParent<SettingsWindowController>(Inactive::Include);
}

void SettingsWindowLinker::OnStart() {
    if (UIButton* const back = _backButton) back->OnClick.Subscribe(this, &SettingsWindowLinker::Back);
}

void SettingsWindowLinker::OnDestroy() {
    if (UIButton* const back = _backButton) back->OnClick.UnsubscribeAll(this);
}

void SettingsWindowLinker::Back() {
    SettingsWindowController* const controller = _controller;
    if (!controller) {
        CloseSettings();
        return;
    }
    // The callback holds a Ref and tests it, so an answer that comes after this component is gone
    // does nothing.
    const Ref<SettingsWindowLinker> self = this;
    controller->RequestClose([self] {
        if (SettingsWindowLinker* const linker = self) linker->CloseSettings();
    });
}

void SettingsWindowLinker::CloseSettings() {
    if (UIWindow* const window = _window) window->Close(true);
    // The main menu's window wins if both are set; with neither, the settings just close.
    if (UIWindow* const menu = _menuWindow) {
        menu->Open(true);
    } else if (UIWindow* const pause = _pauseMenuWindow) {
        pause->Open(true);
    }
}

}  // namespace rf
