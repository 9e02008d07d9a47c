/*
 * Runs the main menu, whose clicks open and close windows, swap two cameras or follow a configured
 * link. Start wires the buttons and then calls Show, which is also the way back for other screens
 * such as the map select.
 */
#include "ui/linkers/MenuWindowLinker.h"

#include "platform/canvas/Links.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "ui/linkers/GamemodeSelectWindowLinker.h"
#include "ui/widgets/UIButton.h"
#include "ui/windows/UIWindow.h"

namespace rf {

void MenuWindowLinker::OnStart() {
    // Pairing each button with its method lets one loop do the wiring, and a button that is not
    // set is passed over.
    const std::pair<UIButton*, void (MenuWindowLinker::*)()> actions[] = {
        {_settingsButton, &MenuWindowLinker::OpenSettings}, {_startButton, &MenuWindowLinker::OpenGamemodeSelect},
        {_discordButton, &MenuWindowLinker::OpenDiscord},   {_youtubeButton, &MenuWindowLinker::OpenYouTube},
        {_aboutButton, &MenuWindowLinker::OpenAbout},       {_aboutCloseButton, &MenuWindowLinker::CloseAbout},
    };
    for (const auto& [button, action] : actions) {
        if (button) button->OnClick.Subscribe(this, action);
    }
    // A link that was not configured has nothing to offer.
    if (UIButton* const button = _discordButton; button && _discordUrl.empty()) button->Owner().SetActive(false);
    if (UIButton* const button = _youtubeButton; button && _youtubeUrl.empty()) button->Owner().SetActive(false);
    // Comes last, so the menu opens with its buttons wired and its unconfigured links already
    // hidden.
    Show();
}

void MenuWindowLinker::OnDestroy() {
    for (UIButton* const button : {_settingsButton.Get(), _startButton.Get(), _discordButton.Get(),
                                   _youtubeButton.Get(), _aboutButton.Get(), _aboutCloseButton.Get()}) {
        if (button) button->OnClick.UnsubscribeAll(this);
    }
}

void MenuWindowLinker::Show() {
    SetCameras(true);
    if (UIWindow* const window = _window) window->Open(true);
    UnlockCursor();
}

void MenuWindowLinker::UnlockCursor() {
    Input::SetCursorCaptured(false);
}

// The cameras get opposite states: true turns the menu's on and the map select's off, false the
// reverse. Either may be unset.
void MenuWindowLinker::SetCameras(bool mainMenu) {
    if (SceneObject* const camera = _mainMenuCamera) camera->SetActive(mainMenu);
    if (SceneObject* const camera = _gamemodeSelectCamera) camera->SetActive(!mainMenu);
}

// The cameras stay as they are, so settings appear over the menu's view.
void MenuWindowLinker::OpenSettings() {
    if (UIWindow* const window = _window) window->Close(true);
    if (UIWindow* const settings = _settingsWindow) settings->Open(true);
}

void MenuWindowLinker::OpenGamemodeSelect() {
    if (UIWindow* const window = _window) window->Close(true);
    // Switched here because the map select's Show only opens its window.
    SetCameras(false);
    if (GamemodeSelectWindowLinker* const select = _gamemodeSelectLinker) select->Show();
}

// The menu window is not closed, so the about box opens on top of it and CloseAbout has nothing to
// restore.
void MenuWindowLinker::OpenAbout() {
    if (UIWindow* const about = _aboutWindow) about->Open(false);
}

void MenuWindowLinker::CloseAbout() {
    if (UIWindow* const about = _aboutWindow) about->Close(false);
}

// The check also covers direct calls to the public OpenDiscord and OpenYouTube, which do not
// depend on a visible button.
void MenuWindowLinker::OpenUrl(const std::string& url) {
    if (!url.empty()) Links::Open(url);
}

}  // namespace rf
