/*
 * Moves a content rectangle inside a viewport in answer to drags, the wheel and its own momentum.
 * The drag handlers place the content directly from the pointer; once a frame OnAfterUpdate lets
 * Settle measure the drag's speed, or carry on the fling and spring back from an edge, and then
 * reports any movement. Overshoot is the shared edge test, giving the correction that would bring
 * the content back. Bounds, positions and speeds are in the viewport's units, measured from its
 * pivot.
 */
#include "platform/canvas/ScrollView.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// How far the content follows the finger past an edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result nears the view's size but stays below it: in a view of 400, a pull of 100 past
    // the edge shows as about 48.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Sign(overStretching);
}

}  // namespace

RectTransform& ScrollView::View() const {
    RectTransform* own = viewport;
    return own ? *own : *Owner().Get<RectTransform>();
}

Rect ScrollView::ContentBounds() const {
    const RectTransform& shown = *content;
    Rect bounds = shown.LocalRect();
    const Vec2 at = shown.PivotInParent();
    bounds = {bounds.min + at, bounds.max + at};
    // Content smaller than the view counts as the view's size, grown about its pivot.
    const Vec2 excess = glm::max(View().LocalRect().Size() - bounds.Size(), Vec2(0.0f));
    // The growth is shared out by the pivot, so the content rests on that side: content 300 high
    // in a view of 400 with pivot y 1 grows by 100 at the bottom only and stays at the top.
    bounds.min -= excess * shown.Pivot();
    bounds.max += excess * (Vec2(1.0f) - shown.Pivot());
    return bounds;
}

Vec2 ScrollView::ShownShare() const {
    if (!content) return Vec2(1.0f);
    const Vec2 view = View().LocalRect().Size();
    const Vec2 whole = ContentBounds().Size();
    return {whole.x > 0.0f ? std::min(view.x / whole.x, 1.0f) : 1.0f,
            whole.y > 0.0f ? std::min(view.y / whole.y, 1.0f) : 1.0f};
}

// Returns what must be added after the move to close a gap at an edge, zero where there is none.
// With the view from -200 to 200 and content from -500 to 500, a move of 350 puts the low end at
// -150, so the answer is -50. An axis that does not scroll gives zero.
Vec2 ScrollView::Overshoot(const Vec2& move) const {
    if (movement == Movement::Unrestricted || !content) return {};
    const Rect view = View().LocalRect();
    const Rect bounds = ContentBounds();
    Vec2 offset{0.0f};
    const std::array<bool, 2> moves{horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[static_cast<size_t>(axis)]) continue;
        const float min = bounds.min[axis] + move[axis], max = bounds.max[axis] + move[axis];
        if (min > view.min[axis])
            offset[axis] = view.min[axis] - min;
        else if (max < view.max[axis])
            offset[axis] = view.max[axis] - max;
    }
    return offset;
}

void ScrollView::MoveContent(Vec2 position) {
    const Vec2 current = content->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    content->SetAnchoredPosition(position);
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!content) return {};
    const Rect view = View().LocalRect();
    const Rect bounds = ContentBounds();
    Vec2 position;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.Size()[axis] - view.Size()[axis];
        // When nothing is hidden there is no range to divide by, so the answer is just 1 or 0 by
        // the side to which the content is displaced. Otherwise, a view from -200 to 200 over
        // content from -500 to 500 hides 600 and gives 300 / 600 = 0.5.
        position[axis] = hidden <= 0.0f ? (view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f)
                                        : (view.min[axis] - bounds.min[axis]) / hidden;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(const Vec2& position) {
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    if (!content) return;
    const Rect view = View().LocalRect();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition, with no clamping. It writes the position without
    // MoveContent, so it also moves an axis that the user cannot scroll.
    const float wantedMin = view.min[axis] - position * hidden;
    Vec2 anchored = content->AnchoredPosition();
    anchored[axis] += wantedMin - bounds.min[axis];
    content->SetAnchoredPosition(anchored);
    // A fling still under way would carry the content off the place just set.
    _velocity[axis] = 0.0f;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops a fling at once, before it is known whether a drag follows.
    _velocity = {};
}

void ScrollView::OnBeginDrag(PointerEventData& event) {
    if (!content || !IsActiveAndEnabled()) return;
    _pointerStart = View().ScreenToLocal(event.position);
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollView::OnDrag(PointerEventData& event) {
    if (!_dragging || !content) return;
    // Measured from where the drag began rather than from the last event, so the resistance at the
    // edge is not applied on top of itself.
    Vec2 position = _contentStart + View().ScreenToLocal(event.position) - _pointerStart;
    const Vec2 offset = Overshoot(position - content->AnchoredPosition());
    // This puts the content exactly at the edge, which is final for Clamped. Elastic then lets it
    // out again by the reduced distance: an offset of -50 in a view of 400 leaves it about 26
    // beyond.
    position += offset;
    if (movement == Movement::Elastic) {
        const Vec2 viewSize = View().LocalRect().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollView::OnScroll(PointerEventData& event) {
    if (!content) return;
    // Turning the wheel away from the user shows what lies above.
    Vec2 move(0.0f, -event.scrollDelta * scrollSensitivity);
    if (!vertical) move = {move.y, 0.0f};
    Vec2 position = content->AnchoredPosition() + move;
    // Elastic content may pass the edge here; Settle brings it back.
    if (movement == Movement::Clamped) position += Overshoot(position - content->AnchoredPosition());
    MoveContent(position);
}

void ScrollView::OnAfterUpdate() {
    if (!content) return;
    const float delta = Time::UnscaledDelta();
    // Settle divides by the delta while dragging, so a frame of no length is skipped. It must also
    // run before _lastPosition is updated, since it measures the speed from the previous frame's
    // position.
    if (delta > 0.0f) Settle(delta);
    const Vec2 position = content->AnchoredPosition();
    if (position != _lastPosition) {
        _lastPosition = position;
        OnValueChanged.Raise(NormalizedPosition());
    }
}

void ScrollView::Settle(float delta) {
    const Vec2 before = content->AnchoredPosition();
    if (_dragging) {
        if (inertia)
            _velocity = LerpUnclamped(_velocity, (before - _lastPosition) / delta, std::min(delta * 10.0f, 1.0f));
        return;
    }
    const Vec2 offset = Overshoot({});
    if (offset == Vec2(0.0f) && _velocity == Vec2(0.0f)) return;
    Vec2 position = before;
    for (int axis = 0; axis < 2; ++axis) {
        if (movement == Movement::Elastic && offset[axis] != 0.0f) {
            float speed = _velocity[axis];
            // The spring starts from the fling's speed, so content thrown past an edge slows down
            // and returns without a jolt.
            position[axis] = SmoothDamp(before[axis], before[axis] + offset[axis], speed, elasticity, delta);
            _velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
        } else if (inertia) {
            // Raising the rate to the frame's length makes the slowdown independent of the frame
            // rate: at 0.135 a speed of 1000 is 135 after one second, however many frames that
            // took.
            _velocity[axis] *= std::pow(decelerationRate, delta);
            if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
            position[axis] += _velocity[axis] * delta;
        } else {
            _velocity[axis] = 0.0f;
        }
    }
    if (movement == Movement::Clamped) position += Overshoot(position - before);
    MoveContent(position);
}

}  // namespace rf
