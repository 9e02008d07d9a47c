#pragma once

namespace rf {

/// The two eleven-part figures: "npc", which balances and steps, and "ragdoll", the active ragdoll with feet.
/// Each template's root is its pelvis; place it this high above the ground.
namespace figures {
inline constexpr float rootHeight = 1.055f;
}  // namespace figures

void RegisterFigures();

}  // namespace rf
