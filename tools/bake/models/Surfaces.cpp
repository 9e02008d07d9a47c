#include "bake/models/Surfaces.h"

namespace rf::models {

uint8_t BrickAt(const BrickStyle& style, int u, int v) {
    const int course = v / (style.height + 1);
    if (v % (style.height + 1) == style.height) return style.mortar;
    // Each course is laid half a brick along from the one below it.
    const int stagger = course % 2 * ((style.length + 1) / 2);
    const int along = u + stagger;
    if (along % (style.length + 1) == style.length) return style.mortar;
    const int brickNumber = along / (style.length + 1);
    return PickShade({style.shades[0], style.shades[1], style.shades[2], style.shades[0]}, brickNumber, course);
}

uint8_t PlankAt(const WoodStyle& style, int u, int v, int seed) {
    const int plankNumber = v / style.width;
    const int across = v % style.width;
    // Planks are about 1.4 m long, their joints scattered from plank to plank.
    constexpr int length = 14;
    const int along = u + static_cast<int>(Hash(plankNumber, seed) % length);
    const int board = along / length;
    const int inBoard = along % length;
    // The lowest row of a plank and its ends are the shadowed gaps that show where one plank meets the next.
    if (across == style.width - 1 || inBoard == 0) return style.shades[2];
    const uint32_t pick = Hash(plankNumber, board, seed);
    const int streakStart = 2 + static_cast<int>(pick / 7 % 5);
    const int streakLength = 3 + static_cast<int>(pick / 53 % 4);
    const bool streak = pick % 2 == 0 && across == 0 && inBoard >= streakStart && inBoard < streakStart + streakLength;
    return streak ? style.grain : style.shades[pick / 331 % 2];
}

uint8_t PanelAt(const PanelStyle& style, int u, int v) {
    (void)v;
    return u % style.width == style.width - 1 ? style.seam : style.face;
}

void FramedPane(Canvas& canvas, Int3 min, Int3 max, int normalAxis, uint8_t frame, uint8_t pane, uint8_t paneShade) {
    const int uAxis = normalAxis == 0 ? 2 : 0;
    const int uMid = (min[uAxis] + max[uAxis]) / 2;
    const bool mullion = max[uAxis] - min[uAxis] > 5;
    canvas.Fill(min, max, [&](Int3 p) -> std::optional<uint8_t> {
        const bool edge = p[uAxis] == min[uAxis] || p[uAxis] == max[uAxis] - 1 || p.y == min.y || p.y == max.y - 1;
        if (edge || (mullion && p[uAxis] == uMid)) return frame;
        // Light catches the upper half of each pane.
        return p.y >= (min.y + max.y) / 2 ? pane : paneShade;
    });
}

}  // namespace rf::models
