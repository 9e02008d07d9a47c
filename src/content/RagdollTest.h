#pragma once

namespace rf {

/// The ragdoll harness on open ground: the active ragdoll, walked by the keys and turned by the mouse through the
/// orbiting camera, and a few balancing figures, one of them in its way.
void BuildRagdollTest();

}  // namespace rf
