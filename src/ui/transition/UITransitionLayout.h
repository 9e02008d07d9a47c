#pragma once

namespace rf {

class UITransition;

/// Builds the scene's transition on a top-level canvas of its own, above every other: the block wipe over the
/// whole screen and the loading blocks in its lower right corner.
UITransition& BuildTransition();

}  // namespace rf
