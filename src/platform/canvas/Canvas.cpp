/*
 * Lays out the enabled canvases and decides when each draw list must be rebuilt. A canvas keeps
 * two stale flags: a layout pass clears the first and raises the second, and a rebuild clears the
 * second, so Refresh always lays out before it draws. Layout works down from the root rectangle in
 * two steps: sizes are settled axis by axis, then every active rectangle is given its screen scale
 * and position. The functions in CanvasSystem run these steps over the list that Canvas::All
 * gathers.
 */
#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Layout.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

Static<std::vector<Ref<Canvas>>> enabledCanvases;

template <class Visit>
void ForEachActiveChild(const RectTransform& rect, const Visit& visit) {
    for (SceneObject* child : rect.Owner().Children()) {
        if (!child->IsActive()) continue;
        if (RectTransform* childRect = child->Get<RectTransform>()) visit(*childRect);
    }
}

// Enabled controllers only, with those that size their own rectangle moved to the front; the
// partition is stable, so each half keeps its component order.
std::vector<LayoutController*> Controllers(const RectTransform& rect) {
    std::vector<LayoutController*> controllers = rect.Owner().GetAll<LayoutController>();
    std::erase_if(controllers, [](const LayoutController* controller) { return !controller->IsEnabled(); });
    // Not the ranges form, whose result clang-tidy's clang cannot read in this standard library.
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](const LayoutController* controller) { return controller->SizesItself(); });
    return controllers;
}

// Children come first, so a controller measures after everything beneath it has been measured on
// this axis.
void Measure(const RectTransform& rect, int axis) {
    ForEachActiveChild(rect, [axis](const RectTransform& child) { Measure(child, axis); });
    for (LayoutController* controller : Controllers(rect)) controller->Measure(axis);
}

// The reverse of Measure: a parent's controllers run before the walk goes down, so each child
// arranges its own contents after its parent has arranged it.
void Arrange(const RectTransform& rect, int axis) {
    for (LayoutController* controller : Controllers(rect)) controller->Arrange(axis);
    ForEachActiveChild(rect, [axis](const RectTransform& child) { Arrange(child, axis); });
}

void Place(RectTransform& rect, const CanvasPlacement& parent, std::vector<Ref<RectTransform>>& resized) {
    const Vec2 scale(rect.Owner().LocalScale());
    // Scales multiply down the branch: a parent at 2 and a local scale of 0.5 give 1. This must be
    // set before the children are placed, as they start from it.
    rect.SetPlacement({parent.scale * scale, parent.ToScreen(rect.PivotInParent())});
    if (rect.SettleSize() && rect.OnResized.HasSubscribers()) resized.emplace_back(rect);
    ForEachActiveChild(rect, [&](RectTransform& child) { Place(child, rect.Placement(), resized); });
}

}  // namespace

float Canvas::ScaleFactor() const {
    if (scaling == CanvasScaling::ConstantPixelSize) return std::max(scaleFactor, 1e-3f);
    const Vec2 screen(Screen::Size());
    const Vec2 reference = glm::max(referenceResolution, Vec2(1.0f));
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending the logarithms gives a geometric mean: a 3840x1080 screen against 1920x1080 has
    // logs 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(match)));
}

Vec2 Canvas::Size() const {
    return Vec2(Screen::Size()) / ScaleFactor();
}

void Canvas::MarkLayoutStale() {
    // What a layout writes while it runs is its own doing, not a reason for another pass.
    if (!_inLayout) _layoutStale = true;
}

void Canvas::OnEnable() {
    enabledCanvases->push_back(this);
    _layoutStale = true;
}

void Canvas::OnDisable() {
    std::erase_if(*enabledCanvases, [this](const Ref<Canvas>& canvas) { return canvas.Get() == this; });
}

void Canvas::LayOutIfStale() {
    // Nobody reports a new screen size or a change to the public scaling fields, so both are
    // compared with the values of the last layout.
    if (Screen::Size() != _laidOutFor || ScaleFactor() != _laidOutScale) _layoutStale = true;
    if (!_layoutStale) return;
    LayOut();
    _drawingStale = true;
}

void Canvas::Refresh() {
    LayOutIfStale();
    if (!_drawingStale) return;
    Rebuild();
    _drawingStale = false;
    ++_rebuilds;
}

void Canvas::LayOut() {
    RectTransform& root = *Owner().Get<RectTransform>();
    _laidOutFor = Screen::Size();
    _laidOutScale = ScaleFactor();
    _inLayout = true;
    root.SetRootSize(Size());
    // The horizontal axis is finished before the vertical one starts, so heights can depend on
    // settled widths.
    for (int axis = 0; axis < 2; ++axis) {
        Measure(root, axis);
        Arrange(root, axis);
    }
    // Cleared before the listeners run, so a MarkLayoutStale from one of them counts and leads to
    // another pass at the next LayOutIfStale.
    _inLayout = false;
    _layoutStale = false;
    ++_layoutPasses;
    const Vec2 scale(_laidOutScale);
    root.SetPlacement({scale, root.Pivot() * Size() * scale});
    std::vector<Ref<RectTransform>> resized;
    if (root.SettleSize() && root.OnResized.HasSubscribers()) resized.emplace_back(root);
    ForEachActiveChild(root, [&](RectTransform& child) { Place(child, root.Placement(), resized); });
    // Told once the whole canvas stands, so that a listener sees every rectangle in its new place.
    for (const Ref<RectTransform>& rect : resized) {
        // An earlier listener may have destroyed this rectangle, so the reference is tested just
        // before use.
        if (RectTransform* alive = rect) Log::Guarded("Canvas", [&] { alive->OnResized.Raise(); });
    }
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& ref : *enabledCanvases) {
        Canvas* canvas = ref;
        if (canvas && canvas->Owner().Get<RectTransform>()->GetCanvas() == canvas) canvases.push_back(canvas);
    }
    // Canvases of equal sortOrder stay in the order in which they were enabled.
    std::ranges::stable_sort(canvases, {}, [](const Canvas* canvas) { return canvas->sortOrder; });
    return canvases;
}

namespace CanvasSystem {

void HandleInput() {
    LayOutNow();
    EventSystem::Process();
}

void LayOutNow() {
    for (Canvas* canvas : Canvas::All()) canvas->LayOutIfStale();
}

void PrepareDrawing() {
    for (Canvas* canvas : Canvas::All()) canvas->Refresh();
}

}  // namespace CanvasSystem

}  // namespace rf
