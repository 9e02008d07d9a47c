#include "Kerf/runtime/KerfUtils.h"

#include "Kerf/runtime/KerfManager.h"
#include "platform/core/Log.h"

namespace rf {

KerfUtils::KerfUtils(KerfManager* manager) : _manager(manager) {}

bool KerfUtils::HasManager() const {
    if (_manager) return true;
    Log::Warning("[KerfUtils] KerfManager не назначен в SceneReferences.");
    return false;
}

void KerfUtils::SetAsyncDestruction(bool enabled) {
    if (!HasManager()) return;
    _manager->asyncDestruction = enabled;
    if (enabled) _manager->asyncDestructionMode = KerfManager::AsyncDestructionMode::Core;
}

void KerfUtils::SetDebrisShadows(bool enabled) {
    if (!HasManager()) return;
    _manager->debrisCastShadows = enabled;
    // Registered debris takes the flag on its renderer once voxel objects draw; until then the flag is all.
}

}  // namespace rf
