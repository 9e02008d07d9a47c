#pragma once

#include <array>

#include "bake/models/Canvas.h"

// The patterns that give the world its look, as functions of a face's coordinates: u along the face, v up it. Each
// keeps one shade over a whole brick, plank or panel, so that the voxel object still merges into few boxes.
namespace rf::models {

/// Bond of bricks or dressed stones with joints between them.
struct BrickStyle {
    std::array<uint8_t, 3> shades;
    uint8_t mortar;
    int length = 4;  ///< Cells along a course, without the joint.
    int height = 2;  ///< Cells up a course, without the joint.
};

/// The brick or the mortar at (u, v).
uint8_t BrickAt(const BrickStyle& style, int u, int v);

/// Planks that run along u, each `width` cells across, in the first two shades, with the third in the gaps between
/// them and a streak of grain on every other one.
struct WoodStyle {
    std::array<uint8_t, 3> shades;
    uint8_t grain;
    int width = 3;
};

uint8_t PlankAt(const WoodStyle& style, int u, int v, int seed = 0);

/// Painted sheet in panels `width` cells wide, with a seam between them.
struct PanelStyle {
    uint8_t face;
    uint8_t seam;
    int width = 6;
};

uint8_t PanelAt(const PanelStyle& style, int u, int v);

/// Brick and stone styles of the world.
inline constexpr BrickStyle redBrick{{brick, brickDark, brickLight}, mortar};
inline constexpr BrickStyle yellowBrick{{brickYellow, brickYellowDark, brickYellowLight}, mortarShade};
inline constexpr BrickStyle brownBrick{{brickBrown, brickBrownDark, brickBrownLight}, mortar};
inline constexpr BrickStyle dressedStone{{stoneBlock, stoneBlockShade, stoneBlockLight}, stoneJoint, 5, 3};
inline constexpr WoodStyle barePlanks{{plankLight, plank, plankDark}, grain};
inline constexpr WoodStyle deckPlanks{{deck, plank, deckDark}, grain};

/// A pane of glass in a frame of `frame` across the face [min, max) of a canvas, `depth` cells into it at `layer`
/// along `normalAxis`; the frame is one cell wide and a mullion crosses a pane wider than four cells.
void FramedPane(Canvas& canvas, Int3 min, Int3 max, int normalAxis, uint8_t frame, uint8_t pane, uint8_t paneShade);

}  // namespace rf::models
