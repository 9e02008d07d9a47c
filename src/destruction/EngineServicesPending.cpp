#include "Kerf/runtime/KerfManager.h"

// The engine's debris registry is on its way; until it lands, trimming has nothing to return. The engine's own
// definition takes the place of this one as soon as it is linked in.
namespace rf {

[[gnu::weak]] void KerfManager::RemoveExcessDebris() {}

}  // namespace rf
