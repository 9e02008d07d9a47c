#include "Kerf/runtime/KerfUtils.h"

#include "Kerf/runtime/KerfManager.h"
#include "foundation/composition/SceneReferences.h"
#include "platform/core/Log.h"

namespace rf {

KerfUtils::KerfUtils(KerfManager* manager) : _manager(manager) {}

KerfUtils::KerfUtils(SceneReferences* references) : _references(references) {}

KerfManager* KerfUtils::Manager() const {
    KerfManager* const manager = _manager ? _manager.Get() : _references ? _references->KerfManager.Get() : nullptr;
    if (!manager) Log::Warning("[KerfUtils] KerfManager не назначен в SceneReferences.");
    return manager;
}

void KerfUtils::SetAsyncDestruction(bool enabled) {
    KerfManager* const manager = Manager();
    if (!manager) return;
    manager->asyncDestruction = enabled;
    if (enabled) manager->asyncDestructionMode = KerfManager::AsyncDestructionMode::Core;
}

void KerfUtils::SetDebrisShadows(bool enabled) {
    KerfManager* const manager = Manager();
    if (!manager) return;
    manager->debrisCastShadows = enabled;
    // Registered debris takes the flag on its renderer once voxel objects draw; until then the flag is all.
}

}  // namespace rf
