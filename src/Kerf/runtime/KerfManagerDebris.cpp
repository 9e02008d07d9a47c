#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfUpcalls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void KerfManager::ReturnKerf(KerfOneDebris& debris) {
    // Teardown must not touch the pool, and a piece parked already is not parked again.
    if (Owner().IsDying() || debris.pooled) return;
    if (Rigidbody* const body = debris.rb.Get()) {
        KerfUpcalls::ReleaseGrab(body);
        body->SetKinematic(true);
    }
    UnRegisterActiveDebris(debris);
    debris.ResetPoolRuntimeState();
    debris.uniqueId = -1;
    debris.pooled = true;
    // Parked where the pool keeps its stock, and out of every update.
    debris.Owner().SetParent(nullptr, Keep::WorldPose);
    if (KerfObjectPool* const found = pool.Get()) {
        found->ReturnObjToPool(debris.Owner(), OneDebrisPrefabEnum);
    } else {
        debris.Owner().SetActive(false);
    }
    debris.Owner().SetPosition(KerfObjectPool::farAwayPos);
}

void KerfManager::ReturnColliderHolder(BoxColliderHolder& holder) {
    if (!Owner().IsDying()) BoxColliderHolder::Park(holder);
}

void KerfManager::UnRegisterActiveDebris(KerfOneDebris& debris) {
    if (!canMaxActiveDebrisAndIslands) return;
    const auto match = std::ranges::find_if(activeOneDebris, [&](const Ref<KerfOneDebris>& entry) {
        const KerfOneDebris* const live = entry.Get();
        return live && live->uniqueId == debris.uniqueId;
    });
    if (match != activeOneDebris.end()) activeOneDebris.erase(match);
}

}  // namespace rf
