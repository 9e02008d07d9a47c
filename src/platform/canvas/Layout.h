#pragma once

#include <array>
#include <vector>

#include "platform/canvas/Graphic.h"

namespace rf {

/// Changes what layouts read from its object. Values below 0 leave the object's own.
class LayoutElement final : public Component {
public:
    bool IgnoresLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    void SetMin(const Vec2& size);
    void SetPreferred(const Vec2& size);
    void SetFlexible(const Vec2& weight);

    /// Applies the overrides to what the object itself asks for.
    LayoutSizes Override(int axis, LayoutSizes sizes) const;

private:
    void Changed() const;

    bool _ignoreLayout = false;
    Vec2 _min{-1.0f};
    Vec2 _preferred{-1.0f};
    Vec2 _flexible{-1.0f};
};

/// A component that sizes its own rectangle or places its children. The canvas asks each for its sizes from the
/// leaves up, then lets each arrange from the root down, first along x and then along y, so that a text's height
/// is measured at its final width. Change the public settings before the first layout, or mark the layout stale.
class LayoutController : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    /// Measures on one axis, once its children are measured.
    virtual void Measure(int /*axis*/) {}

    /// What it asks of its own parent's layout; nothing for a size fitter.
    virtual std::optional<LayoutSizes> Sizes(int axis) const;

    /// Sets sizes and positions on one axis.
    virtual void Arrange(int axis) = 0;

    /// Size fitters arrange before the groups on the same object.
    virtual bool SizesItself() const { return false; }

    RectTransform& Frame() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::array<LayoutSizes, 2> _measured{};
};

/// What a layout reads from an element: its graphics and groups, with the overrides of a LayoutElement.
LayoutSizes ElementSizes(const RectTransform& element, int axis);

/// The active children that take part in a layout.
std::vector<RectTransform*> LayoutChildren(const RectTransform& parent);

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    /// From the start (left or top) and in all, on one axis.
    float Start(int axis) const { return axis == 0 ? left : top; }
    float Total(int axis) const { return axis == 0 ? left + right : top + bottom; }
};

enum class ChildAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Where in the free room the children go: 0 at the left or top, 1 at the right or bottom.
float AlignmentShare(ChildAlignment alignment, int axis);

}  // namespace rf
