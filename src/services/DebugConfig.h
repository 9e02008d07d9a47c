#pragma once

#include "platform/core/Static.h"

namespace rf::DebugConfig {

/// Draws the bullet-trace overlay; the console's "tracers" switches it.
inline Static<bool> ShowBulletTraces{false};

}  // namespace rf::DebugConfig
