#pragma once

namespace rf {

class SceneReferences;

/// A game scene's services on one object, "[SceneServices]", bound by its installer: references, input with the
/// mobile provider and the desktop keys, game state, rays, interaction and the console.
SceneReferences& BuildSceneServices();

}  // namespace rf
