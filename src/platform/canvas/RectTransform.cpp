/*
 * Works out where a canvas element sits from its anchors, pivot, position and size delta, and
 * tells the root canvas when that may have changed. Size and PivotInParent are computed on demand
 * by walking up the parents, so they follow a setter at once. ScreenRect and the screen
 * conversions also need the placement stored by the last layout, so they can lag behind a setter
 * until the next pass.
 */
#include "platform/canvas/RectTransform.h"

#include "platform/canvas/Canvas.h"
#include "platform/scene/SceneObject.h"

namespace rf {

Vec2 CanvasPlacement::ToLocal(const Vec2& screen) const {
    // Keeps each divisor at least 1e-6 from zero without losing its sign: a scale of -2 stays -2,
    // while 0 becomes 1e-6, since the tiny term added makes its sign positive.
    const Vec2 safe = glm::max(glm::abs(scale), Vec2(1e-6f)) * glm::sign(scale + Vec2(1e-12f));
    return (screen - offset) / safe;
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    Write(_anchorMin, min);
    Write(_anchorMax, max);
}
void RectTransform::SetPivot(const Vec2& pivot) {
    Write(_pivot, pivot);
}
void RectTransform::SetAnchoredPosition(const Vec2& position) {
    Write(_anchoredPosition, position);
}
void RectTransform::SetSizeDelta(const Vec2& sizeDelta) {
    Write(_sizeDelta, sizeDelta);
}

void RectTransform::Stretch(const Vec2& insetMin, const Vec2& insetMax) {
    SetAnchors({0, 0}, {1, 1});
    // With the anchors at the parent's corners, the size delta is what the insets take off.
    const Vec2 sizeDelta = -(insetMin + insetMax);
    SetSizeDelta(sizeDelta);
    // The position is that of the pivot, so it depends on the pivot set now. Insets of 10 left and
    // 30 right with pivot 0.5 give a size delta of -40 and a position of 10 - 20 = -10.
    SetAnchoredPosition(insetMin + sizeDelta * _pivot);
}

void RectTransform::Place(const Vec2& anchor, const Vec2& position, const Vec2& size) {
    SetAnchors(anchor, anchor);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

Vec2 RectTransform::Size() const {
    if (_rootSize) return *_rootSize;
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0.0f);
    // Anchors at 0.25 and 0.75 in a parent 400 wide, with a size delta of -20, give 200 - 20 =
    // 180. With both anchors at one point the size delta is the size itself.
    return (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
}

void RectTransform::SetSizeOnAxis(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0.0f;
    Vec2 sizeDelta = _sizeDelta;
    sizeDelta[axis] = size - (_anchorMax[axis] - _anchorMin[axis]) * parentSize;
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetFromEdge(int axis, float inset, std::optional<float> size) {
    // Read before the anchors are brought together below, because the present size may come from
    // their spread.
    const float length = size.value_or(Size()[axis]);
    Vec2 min = _anchorMin, max = _anchorMax, position = _anchoredPosition, sizeDelta = _sizeDelta;
    // x is measured from the left edge, y down from the top one.
    const float edge = axis == 0 ? 0.0f : 1.0f;
    min[axis] = max[axis] = edge;
    sizeDelta[axis] = length;
    // For y with inset 10, length 30 and pivot 0.5 this is -10 - 15 = -25, which puts the top edge
    // 10 below the parent's.
    position[axis] = axis == 0 ? inset + length * _pivot.x : -inset - length * (1.0f - _pivot.y);
    SetAnchors(min, max);
    SetSizeDelta(sizeDelta);
    SetAnchoredPosition(position);
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return Rect::FromCorner(-_pivot * size, size);
}

Vec2 RectTransform::PivotInParent() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return _anchoredPosition;
    const Rect parentRect = parent->LocalRect();
    const Vec2 low = parentRect.min + _anchorMin * parentRect.Size();
    const Vec2 high = parentRect.min + _anchorMax * parentRect.Size();
    return low + (high - low) * _pivot + _anchoredPosition;
}

Rect RectTransform::ScreenRect() const {
    const Rect local = LocalRect();
    const Vec2 a = _placement.ToScreen(local.min), b = _placement.ToScreen(local.max);
    // A negative scale swaps the corners, so they are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

RectTransform* RectTransform::ParentRect() const {
    const SceneObject* parent = Owner().Parent();
    return parent ? parent->Get<RectTransform>() : nullptr;
}

bool RectTransform::SettleSize() {
    const Vec2 size = Size();
    // An empty optional differs from every size, so the first call returns true.
    if (_settledSize == size) return false;
    _settledSize = size;
    return true;
}

Canvas* RectTransform::GetCanvas() const {
    if (Canvas* cached = _canvas) return cached;
    Canvas* root = nullptr;
    for (const SceneObject* at = &Owner(); at; at = at->Parent()) {
        if (Canvas* canvas = at->Get<Canvas>()) root = canvas;
    }
    // The search runs to the top, so the outermost canvas wins. A null result is not kept in
    // effect: the next call searches again.
    _canvas = root;
    return root;
}

void RectTransform::MarkLayoutStale() const {
    if (Canvas* canvas = GetCanvas()) canvas->MarkLayoutStale();
}

void RectTransform::MarkDrawingStale() const {
    if (Canvas* canvas = GetCanvas()) canvas->MarkDrawingStale();
}

void RectTransform::OnEnable() {
    MarkLayoutStale();
}

void RectTransform::OnDisable() {
    MarkLayoutStale();
}

void RectTransform::OnTransformChanged(const TransformChange& change) {
    if (change.reparented) _canvas = nullptr;
    MarkLayoutStale();
}

void RectTransform::OnChildrenChanged() {
    MarkLayoutStale();
}

}  // namespace rf
