/*
 * Wires map buttons to scene loads and the back button to the menu, from start until destruction.
 * Entries without a button are skipped.
 */
#include "ui/linkers/GamemodeSelectWindowLinker.h"

#include "ui/linkers/MenuWindowLinker.h"
#include "ui/transition/UITransition.h"
#include "ui/widgets/UIButton.h"
#include "ui/windows/UIWindow.h"

namespace rf {

void GamemodeSelectWindowLinker::OnStart() {
    if (UIButton* const back = _backButton) back->OnClick.Subscribe(this, &GamemodeSelectWindowLinker::Back);
    for (const MapEntry& entry : _maps) {
        UIButton* const button = entry.Button;
        if (!button) continue;
        // The name is copied into the handler, so a later click does not depend on the entry still
        // being in the list.
        button->OnClick.Subscribe(this, [scene = entry.SceneName] { UITransition::LoadScene(scene); });
    }
}

void GamemodeSelectWindowLinker::OnDestroy() {
    if (UIButton* const back = _backButton) back->OnClick.UnsubscribeAll(this);
    for (const MapEntry& entry : _maps) {
        if (UIButton* const button = entry.Button) button->OnClick.UnsubscribeAll(this);
    }
}

void GamemodeSelectWindowLinker::Show() {
    if (UIWindow* const window = _window) window->Open(true);
}

// The map select closes first; the menu's own Show then opens its window, switches the cameras
// back and frees the cursor.
void GamemodeSelectWindowLinker::Back() {
    if (UIWindow* const window = _window) window->Close(true);
    if (MenuWindowLinker* const menu = _menuLinker) menu->Show();
}

void GamemodeSelectWindowLinker::LoadMap(const std::string& sceneName) {
    UITransition::LoadScene(sceneName);
}

}  // namespace rf
