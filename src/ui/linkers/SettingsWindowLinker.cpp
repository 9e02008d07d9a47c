#include "ui/linkers/SettingsWindowLinker.h"

#include "ui/widgets/UIButton.h"
#include "ui/windows/UIWindow.h"

namespace rf {

void SettingsWindowLinker::OnStart() {
    if (UIButton* const back = _backButton) back->OnClick.Subscribe(this, &SettingsWindowLinker::Back);
}

void SettingsWindowLinker::OnDestroy() {
    if (UIButton* const back = _backButton) back->OnClick.UnsubscribeAll(this);
}

void SettingsWindowLinker::Back() {
    CloseSettings();
}

void SettingsWindowLinker::CloseSettings() {
    if (UIWindow* const window = _window) window->Close(true);
    if (UIWindow* const menu = _menuWindow) {
        menu->Open(true);
    } else if (UIWindow* const pause = _pauseMenuWindow) {
        pause->Open(true);
    }
}

}  // namespace rf
