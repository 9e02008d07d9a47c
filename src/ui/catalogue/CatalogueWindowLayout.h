#pragma once

#include "gameplay/catalogue/ItemDatabase.h"

namespace rf {

class InventorySystem;
class InventoryUIController;
class SceneObject;
class UIButton;
class UITabGroup;
class UIWindow;

/// The parts of a built catalogue window.
struct CatalogueWindow {
    UIWindow* window = nullptr;
    InventorySystem* system = nullptr;
    InventoryUIController* controller = nullptr;
    UITabGroup* tabs = nullptr;
    UIButton* closeButton = nullptr;
};

/// Builds the catalogue, closed, under a canvas: a panel with a row of category tabs, a scrolling page of titled
/// sections of tiles for each, and a close button. Its system and controller sit beside the window, so that they run
/// while it is closed; bind the controller in the scene's installer.
CatalogueWindow BuildCatalogueWindow(SceneObject& canvas, std::shared_ptr<const ItemDatabase> database);

}  // namespace rf
