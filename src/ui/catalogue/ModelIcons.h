#pragma once

#include "platform/canvas/CanvasTexture.h"
#include "platform/scene/Template.h"

namespace rf {

/// Catalogue pictures drawn from the models themselves: each template's meshes, seen from the front, a little above
/// and to the left, flat-lit with their own colours, on a clear background. Drawn once for each template, in software,
/// so they need neither a window nor a GPU.
namespace ModelIcons {

inline constexpr int iconSize = 128;

/// The picture of a template, drawn on first use; null for no template or one that draws nothing.
CanvasTexturePtr For(const TemplatePtr& prefab);

/// Draws the picture of a template that holds meshes, at `size` pixels square.
CanvasTexturePtr Render(const Template& prefab, int size = iconSize);

}  // namespace ModelIcons
}  // namespace rf
