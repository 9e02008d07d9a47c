#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Static.h"

namespace rf {

class BoxObj;
class Rigidbody;

/// The few calls that the destruction engine makes on the layers above it, filled in by whoever composes the game.
/// Each one left empty does nothing.
namespace KerfUpcalls {

/// Lets go of a body that the player holds, before the body or the holder under it is parked.
inline Static<std::function<void(const Rigidbody&)>> releaseGrab;

/// Fills a voxel object's voxel-lit palette and material table from the model source above it; false when there is
/// none to read.
inline Static<std::function<bool(BoxObj&)>> hydrateVoxelLit;

/// Whether a fragment of `subCount` sub-boxes gets one box collider per sub-box: the destruction budget's answer,
/// installed at start-up. Empty, it never does.
inline Static<std::function<bool(int32_t subCount, bool runtimeFragment)>> simpleFragmentColliders;

/// Releases a grab on the body, if one is held.
inline void ReleaseGrab(const Rigidbody* body) {
    if (body && *releaseGrab) (*releaseGrab)(*body);
}

}  // namespace KerfUpcalls
}  // namespace rf
