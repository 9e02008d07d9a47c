#pragma once

#include <string_view>

namespace rf {

/// What the grenade tool throws.
inline constexpr std::string_view ThrownGrenadeTemplate = "grenade_thrown";
/// What the launcher fires: it goes off where it first touches.
inline constexpr std::string_view LauncherRoundTemplate = "launcher_round";

/// The placed "bomb", the thrown grenade and the launcher's round.
void RegisterExplosiveTemplates();

}  // namespace rf
