/*
 * Keeps a group's alpha and inheritance settings, and marks the drawing stale when a change to
 * them can alter the picture. Interaction is instead worked out on demand, by walking up the
 * parents.
 */
#include "platform/canvas/CanvasGroup.h"

#include "platform/canvas/RectTransform.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Calls `visit` with each enabled group from `object` up, until one ignores its parents.
template <class Visit>
void ForEachGroup(const SceneObject& object, const Visit& visit) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetAll<CanvasGroup>()) {
            if (!group->IsEnabled()) continue;
            visit(*group);
            // Ends the whole walk, so later groups on the same object are skipped as well as those
            // above.
            if (group->IgnoresParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Clamp01(alpha);
    // Compared after clamping, so setting 1.5 on a group already at 1 causes no rebuild.
    if (alpha == _alpha) return;
    _alpha = alpha;
    Redraw();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignore == _ignoreParentGroups) return;
    _ignoreParentGroups = ignore;
    Redraw();
}

void CanvasGroup::OnEnable() {
    Redraw();
}

void CanvasGroup::OnDisable() {
    Redraw();
}

void CanvasGroup::Redraw() const {
    // A group on an object without a rectangle has nothing to redraw.
    if (const auto* rect = Owner().Get<RectTransform>()) rect->MarkDrawingStale();
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

}  // namespace rf
