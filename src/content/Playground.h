#pragma once

#include "platform/math/Vector.h"

namespace rf {

/// A small walled-off yard for trying the player: a floor, a ramp, a crate, a turning platform and a dead zone
/// below the floor's edge. The player stands at the origin, looking along +z, with the crate ahead of it.
void BuildPlayground();

namespace playground {
inline constexpr float rampDegrees = 20.0f;
inline constexpr float rampLength = 8.0f;
inline constexpr Vec3 rampLowEnd{8.0f, 0.0f, 4.0f};  ///< The middle of its lower edge, flush with the floor.
}  // namespace playground

}  // namespace rf
