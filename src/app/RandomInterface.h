#pragma once

#include <memory>

#include "app/RandomTrip.h"
#include "gameplay/catalogue/ItemDatabase.h"

namespace rf {

class InventorySystem;
class PauseMenuManager;
class SettingsWindowController;
class UIWindow;

/// The scene's interface as the random player finds it: each is null where the scene has none.
namespace Interface {

InventorySystem* Catalogue();
UIWindow* CatalogueWindow();
PauseMenuManager* PauseMenu();
SettingsWindowController* Settings();

/// Open and done with its opening animation.
bool IsUp(const UIWindow* window);

}  // namespace Interface

/// The trips through the interface that a player makes, by the keys on a desktop and by the HUD's buttons on a touch
/// screen.
namespace InterfaceTrips {

/// Closes whatever is open and opens the catalogue: Tab, or the HUD's items button.
Trip OpenTheCatalogue();

/// Whether the ghost of an object may be cancelled, or is always set down.
enum class Placement { MayCancel, SetDown };

/// From the catalogue: the entry's tab, then its tile, scrolled into sight. An object then floats as a ghost, which
/// the player turns with the view and sets down with the fire input, or now and then cancels with the back key; a
/// tool is equipped.
Trip Spawn(const ItemPtr& entry, Random& random, Placement placement = Placement::MayCancel);

/// Closes whatever is open and opens the settings window, through the pause menu in a map or from the main menu.
Trip OpenTheSettings();

/// A few changes in the settings window, which the player then applies, resets or leaves, answering what the
/// confirmation asks; in a map it then resumes.
Trip ChangeSettings(Random& random);

/// Closes what the trips may have left open, one window at a time, as the back key and the windows' own buttons do.
Trip CloseWhatIsOpen();

}  // namespace InterfaceTrips

}  // namespace rf
