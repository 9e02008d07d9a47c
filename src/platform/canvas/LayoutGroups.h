#pragma once

#include "platform/canvas/Layout.h"

namespace rf {

/// Places its children in a row or a column, from the left or the top.
class LinearLayout : public LayoutController {
public:
    Padding padding;
    float spacing = 0.0f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    std::array<bool, 2> controlChildSize{true, true};  ///< Sets the children's sizes, or only their positions.
    std::array<bool, 2> forceExpand{true, true};       ///< Gives the spare room to the children.

    void Measure(int axis) override;
    std::optional<LayoutSizes> Sizes(int axis) const override { return _measured[static_cast<size_t>(axis)]; }
    void Arrange(int axis) override;

protected:
    explicit LinearLayout(bool vertical) : _vertical(vertical) {}

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    float StartOffset(int axis, float required) const;
    void ArrangeAcross(int axis, const std::vector<RectTransform*>& children);
    void ArrangeAlong(int axis, const std::vector<RectTransform*>& children);

    bool _vertical;
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

/// Places its children in cells of one size, row by row from the upper left.
class GridLayout final : public LayoutController {
public:
    enum class Constraint : uint8_t { Flexible, FixedColumns, FixedRows };

    Padding padding;
    Vec2 cellSize{100.0f};
    Vec2 spacing{0.0f};
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    bool columnsFirst = false;  ///< Fills each column before the next, instead of each row.

    void Measure(int axis) override;
    std::optional<LayoutSizes> Sizes(int axis) const override { return _measured[static_cast<size_t>(axis)]; }
    void Arrange(int axis) override;

    /// How many cells across and down the present children fill.
    Int2 CellCounts() const;
};

/// Sizes its own rectangle to what its content asks for, on the axes that it is told to.
class ContentSizeFitter final : public LayoutController {
public:
    enum class Fit : uint8_t { Unconstrained, MinSize, PreferredSize };

    Fit horizontal = Fit::Unconstrained;
    Fit vertical = Fit::Unconstrained;

    std::optional<LayoutSizes> Sizes(int) const override { return std::nullopt; }
    void Arrange(int axis) override;
    bool SizesItself() const override { return true; }
};

}  // namespace rf
