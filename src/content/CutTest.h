#pragma once

namespace rf {

/// A range for looking at cuts: walls of each pattern on anchored footings, a tower, and a camera. The console's
/// "cut x y z radius" cuts there and "cut_wall index radius" shoots a wall's middle, and "cut_view index" looks at one
/// wall.
void BuildCutTest();
void RegisterCutTest();

}  // namespace rf
