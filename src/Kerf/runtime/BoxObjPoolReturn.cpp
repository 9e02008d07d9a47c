#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void BoxObj::StopReturnToPool() {
    returnToPoolCor.Stop();
    returnToPoolCor = {};
}

void BoxObj::ReturnToPool() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (pooled || !IsAlive() || (manager && manager->Owner().IsDying())) return;
    StopReturnToPool();
    ReturnColliderHolderToPool(false);
    pooled = true;
    DebrisPoolFadeManager::ResetRendererState(meshRend.Get(), poolFadeScheduled);
    poolFadeScheduled = false;
    ready = false;
    Owner().SetParent(nullptr, Keep::WorldPose);
    Owner().SetPosition(Vec3(-10000.0f));
    Owner().SetActive(false);
}

}  // namespace rf
