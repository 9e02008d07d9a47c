#pragma once

namespace rf {

/// The scene's pools of effects, sounds and bullet holes, on one object "[Effects]".
void AddEffectPools();

}  // namespace rf
