/*
 * Marks the canvas drawing stale when a clip or mask is switched on or off, or a mask's graphic is
 * shown or hidden, so that the change appears.
 */
#include "platform/canvas/Masks.h"

#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

void Redraw(const Component& component) {
    if (const auto* rect = component.Owner().Get<RectTransform>()) rect->MarkDrawingStale();
}

}  // namespace

void RectClip::OnEnable() {
    Redraw(*this);
}
void RectClip::OnDisable() {
    Redraw(*this);
}

void StencilMask::SetShowGraphic(bool show) {
    if (show == _showGraphic) return;
    _showGraphic = show;
    Redraw(*this);
}

void StencilMask::OnEnable() {
    Redraw(*this);
}
void StencilMask::OnDisable() {
    Redraw(*this);
}

}  // namespace rf
