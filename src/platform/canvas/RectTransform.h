#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace rf {

class Canvas;

/// Maps a rectangle's own units (from its pivot, y up) to screen pixels: screen = offset + scale × local.
struct CanvasPlacement {
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    Vec2 ToScreen(const Vec2& local) const { return offset + scale * local; }
    Vec2 ToLocal(const Vec2& screen) const;
};

/// The rectangle of a canvas element: anchored to its parent's, sized, and posed about its pivot. Units are the
/// canvas's, y up. The object's local scale scales it about the pivot; its rotation is not used.
class RectTransform final : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }

    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& pivot);
    void SetAnchoredPosition(const Vec2& position);
    void SetSizeDelta(const Vec2& sizeDelta);

    /// Fills the parent, inset by the offsets (left and bottom in `min`, right and top in `max`, inwards positive).
    void Stretch(const Vec2& insetMin = {}, const Vec2& insetMax = {});

    /// Anchored at one point of the parent, at a position and a size.
    void Place(const Vec2& anchor, const Vec2& position, const Vec2& size);

    /// Sets the size on one axis (0 for x), whatever the anchors.
    void SetSizeOnAxis(int axis, float size);

    /// The size now, in canvas units, from the anchors and the parent's size.
    Vec2 Size() const;

    /// Relative to the pivot: from -pivot × size to (1 - pivot) × size.
    Rect LocalRect() const;

    /// Where the pivot lies from the parent's pivot, in the parent's units.
    Vec2 PivotInParent() const;

    /// As of the last layout, which runs before the pointers are handled and before drawing.
    const CanvasPlacement& Placement() const { return _placement; }
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const Vec2& screen) const { return ScreenRect().Contains(screen); }
    Vec2 ScreenToLocal(const Vec2& screen) const { return _placement.ToLocal(screen); }

    /// Raised after a layout in which the rectangle's size changed, the first one included.
    Event<> OnResized;

    /// The root canvas above, or null outside one.
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

    /// Asks for a layout pass, or only a rebuild of the drawing, before the next use.
    void MarkLayoutStale() const;
    void MarkDrawingStale() const;

    /// Anchors one axis to the parent's left or top edge, at a distance from it and, if given, at a size.
    /// How layout groups place their children.
    void SetInsetFromEdge(int axis, float inset, std::optional<float> size = std::nullopt);

    // For the canvas's own passes.
    void SetPlacement(const CanvasPlacement& placement) { _placement = placement; }

    /// Remembers the size that the last layout gave it; true when that differs from the one before.
    bool SettleSize();
    void SetRootSize(const Vec2& size) { _rootSize = size; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged(const TransformChange& change) override;
    void OnChildrenChanged() override;

    template <class T>
    void Write(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkLayoutStale();
    }

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0.0f};
    Vec2 _sizeDelta{100.0f};
    std::optional<Vec2> _rootSize;  ///< Set on a root canvas, whose size is the screen's.
    CanvasPlacement _placement;
    std::optional<Vec2> _settledSize;
    mutable Ref<Canvas> _canvas;
};

}  // namespace rf
