#pragma once

namespace rf {

/// The game's layers. Code outside the content finds them by name, or is given a mask.
namespace layer {
inline constexpr int world = 0;
inline constexpr int player = 1;
inline constexpr int viewmodel = 2;
inline constexpr int water = 3;
inline constexpr int debris = 4;
inline constexpr int projectile = 5;
inline constexpr int vehicle = 6;
inline constexpr int ragdoll = 7;
inline constexpr int ragdollSelfOff = 8;
}  // namespace layer

/// Names the layers and says which of them collide.
void RegisterLayers();

}  // namespace rf
