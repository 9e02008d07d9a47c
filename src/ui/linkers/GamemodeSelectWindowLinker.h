#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace rf {

class MenuWindowLinker;
class UIButton;
class UIWindow;

/// The map select: one button for each map scene, which loads it behind the scene transition, and back to the menu.
class GamemodeSelectWindowLinker : public Component {
public:
    /// One map's button and the scene that it loads.
    struct MapEntry {
        Ref<UIButton> Button;
        std::string SceneName;
    };

    Ref<UIWindow> _window;
    Ref<UIButton> _backButton;
    Ref<MenuWindowLinker> _menuLinker;
    std::vector<MapEntry> _maps;

    /// Opens the map select at once.
    void Show();

    /// Closes it at once and brings the menu back.
    void Back();

    static void LoadMap(const std::string& sceneName);

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace rf
