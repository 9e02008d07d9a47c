#pragma once

namespace rf {

class SceneReferences;

/// What every playable map holds besides its world, its services and its player: the spawner, the pause manager and
/// the settings appliers beside the services that `BuildSceneServices` made, and the interface (HUD with touch
/// controls, catalogue, tools bar, pause and settings windows, the popup, the console, the advert warning and the
/// transition). Call it once the services exist; the player may come before or after.
void BuildGameInterface(SceneReferences& references);

}  // namespace rf
