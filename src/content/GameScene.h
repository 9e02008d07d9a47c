#pragma once

#include "platform/math/Rotation.h"

namespace rf {

class SceneObject;
class SceneReferences;

/// What every playable map holds besides its world: the scene's services and their installer, the player at
/// `position` facing `yaw` degrees, the main camera, and the interface (HUD with touch controls, catalogue, tools bar,
/// pause and settings windows, the popup, the console and the advert warning). Returns the player.
SceneObject& BuildGameScene(const Vec3& position, float yaw);

}  // namespace rf
