#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Material.h"

namespace rf {

class Camera;
class SceneObject;

/// Draws a box of `size`, centred on the object, in one lit colour: for test maps that are only boxes.
void AddBoxRenderer(SceneObject& object, const Vec3& size, const Color& colour);

/// A flat ground of `half` metres either way about the origin, its top at height 0: a box collider under one quad
/// drawn with `material`.
void AddFlatGround(float half, const MaterialPtr& material);

/// A warm morning sun from the south-west, as the scene's sun.
void AddMorningSun();

/// The main camera, which follows the live virtual camera, and a morning sun.
Camera& AddCameraAndSun();

}  // namespace rf
