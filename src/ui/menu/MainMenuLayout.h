#pragma once

#include <span>
#include <string>

#include "ui/menu/MenuLinks.h"

namespace rf {

class GamemodeSelectWindowLinker;
class MenuWindowLinker;
class SceneObject;

/// One map of the map select: its title, a line about it, the scene that its card loads, and its picture (a texture
/// name under "textures/", or empty for none).
struct MapChoice {
    std::string title;
    std::string blurb;
    std::string scene;
    std::string picture;
};

/// One panel of the news carousel.
struct NewsItem {
    std::string title;
    std::string body;
};

/// The two cameras between which the menu cuts: the menu's and the map select's.
struct MenuCameras {
    SceneObject* menu = nullptr;
    SceneObject* mapSelect = nullptr;
};

/// Builds the main menu under a canvas: the title, play, settings and about, the outside links, the news carousel and
/// the version; the about box; the map select with a card for each map; and the settings window that leads back.
MenuWindowLinker& BuildMainMenu(SceneObject& canvas, std::span<const MapChoice> maps, std::span<const NewsItem> news,
                                const MenuLinks& links, const MenuCameras& cameras);

}  // namespace rf
