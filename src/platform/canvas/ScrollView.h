#pragma once

#include "platform/canvas/PointerEvents.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Event.h"

namespace rf {

/// Lets a content rectangle larger than its viewport be dragged and flung, with an elastic edge. The content must
/// be a child of the viewport, which is the view's own rectangle unless one is set; clip the viewport to hide what
/// lies outside. A drag inside it starts only after the threshold and cancels the click of what was pressed.
class ScrollView final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    using Requires = RequiredComponents<RectTransform>;

    enum class Movement : uint8_t { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;  ///< Seconds to spring back from beyond an edge.
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< Share of the speed left after a second.
    float scrollSensitivity = 40.0f;  ///< Canvas units per wheel notch.

    /// Raised with the normalised position whenever the content moved.
    Event<Vec2> OnValueChanged;

    /// 0 shows the left or bottom end, 1 the right or top end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vec2& position);
    void SetNormalizedPosition(int axis, float position);

    /// The share of the content that the viewport shows on each axis, 1 when all of it fits.
    Vec2 ShownShare() const;

    Vec2 Velocity() const { return _velocity; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

private:
    void OnAfterUpdate() override;

    RectTransform& View() const;
    Rect ContentBounds() const;
    Vec2 Overshoot(const Vec2& move) const;
    void MoveContent(Vec2 position);
    void Settle(float delta);

    Vec2 _velocity{0.0f};
    Vec2 _pointerStart{0.0f};
    Vec2 _contentStart{0.0f};
    Vec2 _lastPosition{0.0f};
    bool _dragging = false;
};

}  // namespace rf
