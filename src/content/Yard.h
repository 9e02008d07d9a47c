#pragma once

#include <array>
#include <string_view>

#include "platform/math/Vector.h"

namespace rf {

namespace yard {
inline constexpr Vec3 playerStart{0.0f, 0.0f, -6.0f};
inline constexpr Vec3 tower{11.0f, 0.0f, 10.0f};
/// The cairn's foot before it falls: 3.5 m up, right of the brick wall as the player first sees it and clear of
/// the lines of fire from the start to the pattern walls and the tower.
inline constexpr Vec3 cairn{3.4f, 3.5f, 2.5f};
inline constexpr std::array<std::string_view, 4> patterns{"standard", "slab", "splinter", "radial"};

/// Where the wall of pattern `index` stands: two on each side behind the brick wall, all in view from the start.
constexpr Vec3 PatternWall(size_t index) {
    constexpr std::array<float, 4> x{-9.0f, -5.5f, 5.5f, 9.0f};
    return {x[index], 0.0f, 5.0f};
}
}  // namespace yard

/// A walled range by day: the brick wall that the player faces 6 m away, a wall of each material and of each way
/// of breaking, a tower that collapses, loose props to throw, ramps, a rotator and a dead zone.
void BuildYard();

/// The range's own templates: "range_target", a board that shows each hit.
void RegisterYardTemplates();

/// "yard_shoot" cuts where the view looks, as a firearm would; "yard_throw" throws a prop along the view.
void RegisterYardCommands();

}  // namespace rf
