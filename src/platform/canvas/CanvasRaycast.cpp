/*
 * Finds the topmost graphic under a screen point by walking the canvases in the reverse of their
 * drawing order. The search goes down each branch with the blocking state of its groups and
 * returns at the first hit.
 */
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Masks.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// The last drawn graphic under the point, below this rectangle: children before their parent, later ones first.
Graphic* HitIn(const RectTransform& rect, const Vec2& point, bool blocks) {
    const SceneObject& object = rect.Owner();
    for (const CanvasGroup* group : object.GetAll<CanvasGroup>()) {
        // An ignoring group discards the inherited state but still applies its own: blocked above
        // and blocksRaycasts true gives true.
        if (group->IsEnabled()) blocks = (group->IgnoresParentGroups() || blocks) && group->blocksRaycasts;
    }
    const RectClip* clip = object.Get<RectClip>();
    const StencilMask* mask = object.Get<StencilMask>();
    const bool confines = (clip && clip->IsEnabled()) || (mask && mask->IsEnabled());
    // Clipped or masked content cannot be hit outside this rectangle, so the whole branch is
    // dropped.
    if (confines && !rect.ContainsScreenPoint(point)) return nullptr;
    const std::vector<SceneObject*>& children = object.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->IsActive()) continue;
        const RectTransform* childRect = (*child)->Get<RectTransform>();
        if (Graphic* hit = childRect ? HitIn(*childRect, point, blocks) : nullptr) return hit;
    }
    // Checked only after the children, because a group below that ignores its parents may have
    // turned blocking on again.
    if (!blocks) return nullptr;
    for (Graphic* graphic : object.GetAll<Graphic>()) {
        if (graphic->IsActiveAndEnabled() && graphic->raycastTarget && rect.ContainsScreenPoint(point)) return graphic;
    }
    return nullptr;
}

}  // namespace

namespace EventSystem {

Graphic* Raycast(const Vec2& screen) {
    const std::vector<Canvas*> canvases = Canvas::All();
    // Canvas::All is in drawing order, so the last canvas lies on top and is asked first.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Graphic* hit = HitIn(*(*canvas)->Owner().Get<RectTransform>(), screen, true)) return hit;
    }
    return nullptr;
}

}  // namespace EventSystem

}  // namespace rf
