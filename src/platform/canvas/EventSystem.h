#pragma once

#include <optional>

#include "platform/canvas/PointerEvents.h"

namespace rf {

class Graphic;

/// Routes each frame's pointer events to the canvases' handlers. Every finger is its own pointer.
namespace EventSystem {

/// How far a pointer moves, in pixels, before a drag begins.
inline constexpr float dragThreshold = 10.0f;

/// The topmost graphic that takes the pointer at a screen point, across all canvases.
Graphic* Raycast(const Vec2& screen);

/// Whether the pointer lies over a canvas element that takes it; the mouse by default, which a captured cursor never
/// does.
bool IsPointerOverCanvas(int pointerId = -1);

/// The pointer's state, while it is down (or, for the mouse, while it is known).
const PointerEventData* Pointer(int pointerId);

SceneObject* Selected();
void SetSelected(SceneObject* object);

/// For the frame loop.
void Process();

}  // namespace EventSystem

}  // namespace rf
