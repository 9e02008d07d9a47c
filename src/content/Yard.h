#pragma once

namespace rf {

/// A walled range by day: the brick wall that the player faces 6 m away, a wall of each material and of each way
/// of breaking, a tower that collapses, loose props to throw, ramps, a rotator and a dead zone.
void BuildYard();

/// "yard_shoot" cuts where the view looks, as a firearm would; "yard_throw" throws a prop along the view.
void RegisterYardCommands();

}  // namespace rf
