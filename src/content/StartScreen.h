#pragma once

namespace rf {

/// What the game opens on until the main menu is assembled: the title and a button for each scene that can be
/// played so far.
void BuildStartScreen();

}  // namespace rf
