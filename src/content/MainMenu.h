#pragma once

namespace rf {

/// Where the game starts: the menu over a view of a little yard under the sky, the map select with a picture of each
/// map, the about box, the news and the settings.
void BuildMainMenu();

}  // namespace rf
