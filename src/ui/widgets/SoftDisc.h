#pragma once

#include <string>

#include "platform/canvas/CanvasTexture.h"

namespace rf {

/// A white square texture with a filled disc in its alpha: opaque up to `radius - edge` pixels from the centre, fading
/// to nothing at `radius`. The ripples and the selector's dots are made of it.
CanvasTexturePtr MakeSoftDisc(std::string name, int size, float radius, float edge);

}  // namespace rf
