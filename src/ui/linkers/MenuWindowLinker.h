#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace rf {

class GamemodeSelectWindowLinker;
class SceneObject;
class UIButton;
class UIWindow;

/// The main menu: settings, the map select behind the start button, the about box, two outside links, the two menu
/// cameras and a free cursor. Window changes are instant, but for the about box, which animates.
class MenuWindowLinker : public Component {
public:
    Ref<UIWindow> _window;
    Ref<UIButton> _settingsButton;
    Ref<UIButton> _startButton;
    Ref<UIButton> _aboutButton;
    Ref<UIButton> _aboutCloseButton;
    Ref<UIButton> _discordButton;  ///< The chat group's invitation.
    Ref<UIButton> _youtubeButton;  ///< The video channel.
    std::string _discordUrl;       ///< Empty hides its button.
    std::string _youtubeUrl;       ///< Empty hides its button.
    Ref<UIWindow> _settingsWindow;
    Ref<GamemodeSelectWindowLinker> _gamemodeSelectLinker;
    Ref<UIWindow> _aboutWindow;
    Ref<SceneObject> _mainMenuCamera;
    Ref<SceneObject> _gamemodeSelectCamera;

    /// Brings the menu back, with its camera and a free cursor.
    void Show();

    void OpenSettings();
    void OpenGamemodeSelect();
    void OpenDiscord() { OpenUrl(_discordUrl); }
    void OpenYouTube() { OpenUrl(_youtubeUrl); }
    void OpenAbout();
    void CloseAbout();

    /// Releases the cursor and shows it.
    static void UnlockCursor();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetCameras(bool mainMenu);
    static void OpenUrl(const std::string& url);
};

}  // namespace rf
