/*
 * Takes a fragment out of play, either back to the pool, at once or after a delay, or for good
 * when it is destroyed. StartReturnToPoolDelay schedules a coroutine that passes the piece and its
 * siblings to DebrisPoolFadeManager, while ReturnToPool does the full teardown. The grid and group
 * are searched by uniqueId, and ResetBox overwrites that id, so ResetBox has to run after the
 * removals.
 */
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/KerfGroup.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

// A missing manager does not count as shutting down, so a piece can still be returned without one.
bool ManagerShuttingDown() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return manager && manager->Owner().IsDying();
}

/// The delayed return: a frame, the delay, then the object and its parent's other pieces fade back to the pool.
/// The object's life is remembered, so that a return scheduled in an earlier life does nothing.
Task<> DelayedReturn(Ref<BoxObj> self, int32_t life, float delay) {
    co_await Wait::NextFrame();
    co_await Wait::Seconds(delay);
    BoxObj* const box = self.Get();
    // Any of these may have changed during the wait, including a piece that was reused under a new
    // id.
    if (!box || box->pooled || box->uniqueId != life || box->connectionState != State::Disconnected) co_return;
    if (KerfParent* const parent = box->parentHolder.Get()) {
        // Iterates over a copy, so that changes to the parent's list during the returns cannot
        // disturb the loop.
        const std::vector<Ref<BoxObj>> siblings = parent->childrenBoxes;
        for (const Ref<BoxObj>& other : siblings) {
            if (other && other->uniqueId != life) DebrisPoolFadeManager::ReturnToPool(other.Get());
        }
    }
    if (self) DebrisPoolFadeManager::ReturnToPool(self.Get());
}

}  // namespace

void BoxObj::StartReturnToPoolDelay() {
    if (!hasReturnDelay) return;
    // Cancels an earlier schedule, which leaves at most one pending return per object.
    StopReturnToPool();
    returnToPoolCor = StartCoroutine(DelayedReturn(Ref<BoxObj>(this), uniqueId, returnDelay));
}

void BoxObj::StopReturnToPool() {
    returnToPoolCor.Stop();
    returnToPoolCor = {};
}

void BoxObj::ReturnToPool() {
    if (pooled || !IsAlive() || ManagerShuttingDown()) return;
    const bool faded = poolFadeScheduled;
    // Set before the teardown, so that a second call arriving during it returns at once.
    pooled = true;
    poolFadeScheduled = false;
    DebrisPoolFadeManager::ResetRendererState(meshRend.Get(), faded);
    RemoveFromPartition();
    DestroyChildTrans();
    DeActivate(false);
    // Must precede ResetBox, which wipes the connection state and group that this step reads.
    RemoveFromActive();
    ResetBox();
    Owner().SetParent(nullptr, Keep::WorldPose);
    if (KerfObjectPool* const pool = KerfObjectPool::KerfPoolInstance()) {
        pool->ReturnObjToPool(Owner(), KerfObjectPool::KerfPrefabEnum::KerfObj);
    } else {
        Owner().SetActive(false);
    }
    Owner().SetLocalScale(Vec3(1.0f));
    Owner().SetPosition(KerfObjectPool::farAwayPos);
}

void BoxObj::DeActivate(bool fromOnDestroy) {
    RemoveFromPartition();
    ReturnColliderHolderToPool(true);
    // ResetBox switches the renderer on again for the next life.
    if (!fromOnDestroy) {
        if (Component* const renderer = meshRend.Get()) renderer->SetEnabled(false);
    }
    StopReturnToPool();
    StopAllCoroutines();
}

void BoxObj::RemoveFromActive() {
    if (connectionState == State::Disconnected) {
        if (KerfManager* const manager = KerfManager::KerfManagerInstance()) manager->UnRegisterActiveDebris(*this);
    }
    RemoveFromGroup();
}

void BoxObj::RemoveFromGroup() {
    KerfGroup* const current = group.Get();
    if (!current) return;
    const auto match = std::ranges::find_if(current->boxList, [&](const Ref<BoxObj>& member) {
        const BoxObj* const box = member.Get();
        return box && box->uniqueId == uniqueId;
    });
    if (match != current->boxList.end()) current->boxList.erase(match);
}

void BoxObj::DestroyChildTrans() {
    // A child that several fragments held hangs under one of them only; the others leave it be.
    for (const InheritChildData& child : inheritChildDataList) {
        SceneObject* const object = child.childTrans.Get();
        if (object && object->IsChildOf(Owner())) object->Destroy();
    }
}

void BoxObj::OnDestroy() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    // When play or the manager is ending, or there is no pool, nothing is left that needs its
    // references tidied.
    if (!KerfGlobalVars::IsPlaying() || !manager || manager->Owner().IsDying() || manager->CheckExit() ||
        !KerfObjectPool::KerfPoolInstance())
        return;
    RemoveFromPartition();
    DeActivate(true);
    ResetBox();
}

}  // namespace rf
