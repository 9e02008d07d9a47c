/*
 * Passes two user settings on to the destruction manager. Both setters look the manager up afresh
 * through one helper and stop after its warning when there is none. The shadow setting also
 * reaches renderers that already exist.
 */
#include "Kerf/runtime/KerfUtils.h"

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "foundation/composition/SceneReferences.h"
#include "platform/core/Log.h"

namespace rf {

KerfUtils::KerfUtils(KerfManager* manager) : _manager(manager) {}

KerfUtils::KerfUtils(SceneReferences* references) : _references(references) {}

KerfManager* KerfUtils::Manager() const {
    // A manager given directly wins; the scene references are consulted only without one, and at
    // each call, so a manager assigned there later is still found.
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
    // What the registry holds changes now; debris built later takes the flag when it is built.
    for (const Ref<BoxObj>& box : manager->activeDebris) {
        // Entries of the registry may be null, so each is tested before its renderer is read.
        if (box) DebrisPoolFadeManager::SetShadowCasting(box->meshRend.Get(), enabled);
    }
    for (const Ref<KerfOneDebris>& debris : manager->activeOneDebris) {
        if (debris) DebrisPoolFadeManager::SetShadowCasting(debris->meshRend.Get(), enabled);
    }
}

}  // namespace rf
