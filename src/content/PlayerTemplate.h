#pragma once

namespace rf {

class SceneObject;

/// The player on foot: a capsule body with movement, grab and settings, and the chain of the view under it. Its
/// root stands at the feet. Input, interaction and the HUD live outside it, since driving deactivates it.
void BuildPlayer(SceneObject& root);

/// The player's view object, found in a built player.
SceneObject& PlayerViewOf(SceneObject& player);

}  // namespace rf
