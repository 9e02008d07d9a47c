#pragma once

#include <string>

namespace rf {

class SceneObject;

/// Puts the catalogue entry `key` ("catalogue/items/<key>") into the player's hands once the scene's first frame has
/// run, so that the HUD has started and hears it. The scene's set-up calls this; `root` carries the small component
/// that does it.
void EquipWhenReady(SceneObject& root, std::string key);

}  // namespace rf
