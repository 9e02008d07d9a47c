#pragma once

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Rotation.h"

namespace rf {

class RenderFrame;

/// Lines for looking into the game while it runs, drawn over the scene with depth. What the editor would draw goes
/// here too. A line of duration 0 lasts one frame.
namespace DebugDraw {

void Line(const Vec3& from, const Vec3& to, const Color& color = colors::white, float duration = 0.0f);
void Ray(const Vec3& origin, const Vec3& direction, const Color& color = colors::white, float duration = 0.0f);
/// The edges of a box turned by `rotation` about its centre.
void Box(const Vec3& center, const Vec3& size, const Quat& rotation, const Color& color = colors::white,
         float duration = 0.0f);
void Box(const Bounds& bounds, const Color& color = colors::white, float duration = 0.0f);
/// Three circles.
void Sphere(const Vec3& center, float radius, const Color& color = colors::white, float duration = 0.0f);

/// The lines waiting to be drawn.
size_t LineCount();

/// For the renderer.
void Render(RenderFrame& frame);
void EndFrame();

}  // namespace DebugDraw
}  // namespace rf
