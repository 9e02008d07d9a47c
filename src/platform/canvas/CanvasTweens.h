#pragma once

#include "platform/tween/Tween.h"

namespace rf {

class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;

// Tweens of the canvas's usual values. Each takes its target as the tween's, so that Tweens::Kill(target) stops
// it and it dies with the target: the object itself for positions, sizes and scales, the group or the graphic for
// fades and colours.
namespace Tweens {

Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Colour(Graphic& graphic, const Color& color, float duration);

/// The rectangle's anchored position.
Tween Move(RectTransform& rect, const Vec2& position, float duration);
Tween MoveX(RectTransform& rect, float x, float duration);
Tween MoveY(RectTransform& rect, float y, float duration);
Tween Size(RectTransform& rect, const Vec2& sizeDelta, float duration);

/// The object's local scale.
Tween Scale(SceneObject& object, const Vec3& scale, float duration);
inline Tween Scale(SceneObject& object, float scale, float duration) {
    return Scale(object, Vec3(scale), duration);
}

}  // namespace Tweens

}  // namespace rf
