/*
 * Animates a single property of a canvas object towards an end value. Each function gives To a
 * getter and a setter built on one captured pointer, then names through SetTarget who the tween
 * belongs to. The tweens of a rectangle belong to its owning scene object, so they share a target
 * with Scale, while fades and colours belong to the group or graphic itself.
 */
#include "platform/canvas/CanvasTweens.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/scene/SceneObject.h"

namespace rf::Tweens {

// The setters follow plain pointers: the library kills a tween before the step in which its target is gone.

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* target = &group;
    return To([target] { return target->Alpha(); }, [target](float value) { target->SetAlpha(value); }, alpha, duration)
        .SetTarget(group);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* target = &graphic;
    // Reads and writes only the alpha, so red, green and blue may change while the fade runs.
    return To([target] { return target->Colour().a; }, [target](float value) { target->SetAlpha(value); }, alpha,
              duration)
        .SetTarget(graphic);
}

Tween Colour(Graphic& graphic, const Color& color, float duration) {
    Graphic* target = &graphic;
    // Writes all four channels, alpha included: a Fade running on the same graphic would compete
    // with it for the alpha.
    return To([target] { return target->Colour(); }, [target](Color value) { target->SetColour(value); }, color,
              duration)
        .SetTarget(graphic);
}

Tween Move(RectTransform& rect, const Vec2& position, float duration) {
    RectTransform* target = &rect;
    return To([target] { return target->AnchoredPosition(); },
              [target](Vec2 value) { target->SetAnchoredPosition(value); }, position, duration)
        .SetTarget(rect.Owner());
}

Tween MoveX(RectTransform& rect, float x, float duration) {
    RectTransform* target = &rect;
    return To([target] { return target->AnchoredPosition().x; },
              [target](float value) {
                  // The y is read afresh at each step, not captured at the start, so that MoveX
                  // and MoveY can run together on one rectangle.
                  target->SetAnchoredPosition({value, target->AnchoredPosition().y});
              },
              x, duration)
        .SetTarget(rect.Owner());
}

Tween MoveY(RectTransform& rect, float y, float duration) {
    RectTransform* target = &rect;
    return To([target] { return target->AnchoredPosition().y; },
              [target](float value) {
                  // Mirrors MoveX: x keeps whatever value it has at this step.
                  target->SetAnchoredPosition({target->AnchoredPosition().x, value});
              },
              y, duration)
        .SetTarget(rect.Owner());
}

Tween Size(RectTransform& rect, const Vec2& sizeDelta, float duration) {
    RectTransform* target = &rect;
    return To([target] { return target->SizeDelta(); }, [target](Vec2 value) { target->SetSizeDelta(value); },
              sizeDelta, duration)
        .SetTarget(rect.Owner());
}

Tween Scale(SceneObject& object, const Vec3& scale, float duration) {
    SceneObject* target = &object;
    return To([target] { return target->LocalScale(); }, [target](Vec3 value) { target->SetLocalScale(value); }, scale,
              duration)
        .SetTarget(object);
}

}  // namespace rf::Tweens
