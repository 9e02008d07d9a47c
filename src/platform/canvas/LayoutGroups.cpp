/*
 * Arranges children in a line or a grid, and fits a rectangle to its content. Measure stores a
 * group's request in _measured, which Sizes passes to the parent and a linear layout reads again
 * when it arranges along its line, so Measure has to come before Arrange on each axis. Positions
 * are insets from the left or top edge, with the padding included.
 */
#include "platform/canvas/LayoutGroups.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace rf {

// A child whose size is not controlled reports its present size as both minimum and preferred, so
// the calculation never squeezes it.
LayoutSizes LinearLayout::ChildSizes(const RectTransform& child, int axis) const {
    LayoutSizes sizes;
    if (controlChildSize[static_cast<size_t>(axis)]) {
        sizes = ElementSizes(child, axis);
    } else {
        sizes.min = sizes.preferred = child.Size()[axis];
    }
    // Raises the weight to at least 1 and keeps larger ones, so a child of weight 3 still gets
    // three times the spare room of a plain one.
    if (forceExpand[static_cast<size_t>(axis)]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void LinearLayout::Measure(int axis) {
    const float edges = padding.Total(axis);
    // True on the axis at right angles to the line: x for a column, y for a row. There the largest
    // child decides; along the line the sizes add up.
    const bool across = _vertical != (axis == 1);
    LayoutSizes total{edges, edges, 0.0f};
    const std::vector<RectTransform*> children = LayoutChildren(Frame());
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        if (across) {
            total = {std::max(total.min, sizes.min + edges), std::max(total.preferred, sizes.preferred + edges),
                     std::max(total.flexible, sizes.flexible)};
        } else {
            total = {total.min + sizes.min + spacing, total.preferred + sizes.preferred + spacing,
                     total.flexible + sizes.flexible};
        }
    }
    // The loop adds a gap after every child, one too many. With edges of 20, spacing 5 and
    // children of 30 and 40, the sum 100 becomes 95.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    _measured[static_cast<size_t>(axis)] = total;
}

// `required` excludes the padding. In a frame of 200 with 10 on each side, content of 100 leaves
// 80, so centred it starts at 10 + 40 = 50. Content that is too large makes the surplus negative
// and sticks out by the same share.
float LinearLayout::StartOffset(int axis, float required) const {
    const float surplus = Frame().Size()[axis] - required - padding.Total(axis);
    return padding.Start(axis) + surplus * AlignmentShare(childAlignment, axis);
}

void LinearLayout::Arrange(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren(Frame());
    if (_vertical != (axis == 1)) {
        ArrangeAcross(axis, children);
    } else {
        ArrangeAlong(axis, children);
    }
}

void LinearLayout::ArrangeAcross(int axis, const std::vector<RectTransform*>& children) {
    const float size = Frame().Size()[axis];
    const float inner = size - padding.Total(axis);
    const bool control = controlChildSize[static_cast<size_t>(axis)];
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        // With 180 inside the padding, a child of minimum 50 and preferred 100 gets 100, or the
        // full 180 if it has flexible weight. With only 30 inside, the inflexible child keeps 50
        // and overflows.
        const float required = Clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
        const float start = StartOffset(axis, required);
        if (control) {
            child->SetInsetFromEdge(axis, start, required);
        } else {
            const float inCell = (required - child->Size()[axis]) * AlignmentShare(childAlignment, axis);
            child->SetInsetFromEdge(axis, start + inCell);
        }
    }
}

void LinearLayout::ArrangeAlong(int axis, const std::vector<RectTransform*>& children) {
    const float size = Frame().Size()[axis];
    const LayoutSizes& total = _measured[static_cast<size_t>(axis)];
    const bool control = controlChildSize[static_cast<size_t>(axis)];
    float position = padding.Start(axis);
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // Alignment matters only when no child is flexible, as flexible children use up the
        // surplus. The measured total contains the padding, which StartOffset subtracts itself, so
        // it is taken out first.
        if (total.flexible == 0.0f) position = StartOffset(axis, total.preferred - padding.Total(axis));
        // Size 300 with preferred 200 and weights 1 and 3 gives a share of 25, so the children
        // grow by 25 and 75.
        if (total.flexible > 0.0f) flexibleShare = surplus / total.flexible;
    }
    // Below the preferred total all children shrink in step: size 150 between 100 and 200 gives
    // 0.5, halfway for each. Below the minimum it stays 0 and the line overflows. Equal totals
    // would divide by zero.
    const float towardsPreferred =
        total.min != total.preferred ? Clamp01((size - total.min) / (total.preferred - total.min)) : 0.0f;
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float childSize =
            LerpUnclamped(sizes.min, sizes.preferred, towardsPreferred) + sizes.flexible * flexibleShare;
        if (control) {
            child->SetInsetFromEdge(axis, position, childSize);
        } else {
            const float inCell = (childSize - child->Size()[axis]) * AlignmentShare(childAlignment, axis);
            child->SetInsetFromEdge(axis, position + inCell);
        }
        position += childSize + spacing;
    }
}

Int2 GridLayout::CellCounts() const {
    const int count = static_cast<int>(LayoutChildren(Frame()).size());
    const int fixed = std::max(constraintCount, 1);
    // Rounds up, so 7 children in 3 columns need 3 rows.
    if (constraint == Constraint::FixedColumns) return {fixed, (count + fixed - 1) / fixed};
    if (constraint == Constraint::FixedRows) return {(count + fixed - 1) / fixed, fixed};
    // A row has one gap fewer than cells, so one spacing is added before dividing: width 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing
    // a column that just fits.
    const float width = Frame().Size().x - padding.Total(0) + spacing.x + 0.001f;
    const int columns = std::max(1, FloorToInt(width / (cellSize.x + spacing.x)));
    return {std::min(columns, std::max(count, 1)), (count + columns - 1) / columns};
}

void GridLayout::Measure(int axis) {
    const int count = static_cast<int>(LayoutChildren(Frame()).size());
    const int fixed = std::max(constraintCount, 1);
    int minCells = 1, preferredCells = 1;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumns) minCells = preferredCells = fixed;
        if (constraint == Constraint::FixedRows) minCells = preferredCells = (count + fixed - 1) / fixed;
        // Prefers a nearly square grid, 4 columns for 10 children, but can shrink to a single
        // column.
        if (constraint == Constraint::Flexible) preferredCells = CeilToInt(std::sqrt(static_cast<double>(count)));
    } else {
        // Without fixed columns or rows, the row count follows from the frame's present width, so
        // x must be arranged before y is measured.
        minCells = preferredCells = constraint == Constraint::FixedRows ? fixed : CellCounts().y;
    }
    const auto extent = [&](int cells) {
        return padding.Total(axis) + (cellSize[axis] + spacing[axis]) * static_cast<float>(cells) - spacing[axis];
    };
    _measured[static_cast<size_t>(axis)] = {extent(minCells), extent(std::max(minCells, preferredCells)), 0.0f};
}

void GridLayout::Arrange(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren(Frame());
    const Int2 cells = CellCounts();
    const int perLine = columnsFirst ? cells.y : cells.x;
    // Counts the cells really filled, so that alignment centres 2 children as two cells even where
    // 4 columns fit. Without children, filling by columns makes perLine 0; the divisor is kept at
    // 1 and the loop below does not run.
    const Int2 used = columnsFirst ? Int2((static_cast<int>(children.size()) + perLine - 1) / std::max(perLine, 1),
                                          std::min(perLine, static_cast<int>(children.size())))
                                   : Int2(std::min(perLine, static_cast<int>(children.size())),
                                          (static_cast<int>(children.size()) + perLine - 1) / std::max(perLine, 1));
    const float required = (cellSize[axis] + spacing[axis]) * static_cast<float>(used[axis]) - spacing[axis];
    const float surplus = Frame().Size()[axis] - required - padding.Total(axis);
    const float start = padding.Start(axis) + surplus * AlignmentShare(childAlignment, axis);
    for (size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        const Int2 cell =
            columnsFirst ? Int2(index / perLine, index % perLine) : Int2(index % perLine, index / perLine);
        children[i]->SetInsetFromEdge(axis, start + (cellSize[axis] + spacing[axis]) * static_cast<float>(cell[axis]),
                                      cellSize[axis]);
    }
}

// Its own Sizes returns nothing, so the size it sets is not fed back into this request.
void ContentSizeFitter::Arrange(int axis) {
    const Fit fit = axis == 0 ? horizontal : vertical;
    if (fit == Fit::Unconstrained) return;
    const LayoutSizes sizes = ElementSizes(Frame(), axis);
    Frame().SetSizeOnAxis(axis, fit == Fit::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace rf
