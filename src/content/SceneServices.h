#pragma once

namespace rf {

class SceneReferences;

/// The services of a game scene, on one object "[SceneServices]", bound by its installer: references, input, game
/// state, raycasts, interaction and the console. The scene sets the references' camera view.
SceneReferences& BuildSceneServices();

}  // namespace rf
