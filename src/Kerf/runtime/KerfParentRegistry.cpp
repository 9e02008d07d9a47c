/*
 * Hands out rigid-body containers from three sources in turn: a parked one, the oldest trimmable
 * one once the active list is full, or a new one. Prepare resets each of them before it joins
 * _active, so nothing of its former use is carried over. Recycle moves a container from _active to
 * _free, and OnParentDestroyed strikes a destroyed one from both lists.
 */
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/Extend.h"
#include "Kerf/runtime/KerfParent.h"
#include "Kerf/runtime/KerfUpcalls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
void KerfParentRegistry::OnCreated() {
    ClaimInstance();
}

void KerfParentRegistry::OnDestroy() {
    ReleaseInstance();
}

KerfParent& KerfParentRegistry::Acquire() {
    KerfParent* parent = TakeFree();
    // The limit yields when every active container is protected: EvictOldest then gives null and a
    // new one is created beyond MaxParents.
    if (!parent && std::ssize(_active) >= MaxParents) parent = EvictOldest();
    if (!parent) parent = &Create();
    Prepare(*parent);
    _active.emplace_back(parent);
    return *parent;
}

KerfParent* KerfParentRegistry::TakeFree() {
    while (!_free.empty()) {
        KerfParent* const parent = _free.back().Get();
        _free.pop_back();
        if (parent && !parent->Owner().IsDying()) return parent;
    }
    return nullptr;
}

KerfParent* KerfParentRegistry::EvictOldest() {
    KerfParent* oldest = nullptr;
    // Walks backwards, so erasing an entry does not shift those still to be visited.
    for (size_t i = _active.size(); i-- > 0;) {
        KerfParent* const parent = _active[i].Get();
        if (!parent) {
            _active.erase(_active.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        if (IsProtectedIsland(*parent)) continue;
        if (!oldest || parent->birthId < oldest->birthId) oldest = parent;
    }
    if (!oldest) return nullptr;
    // Acquire appends the container again, so it would be listed twice if it stayed here.
    _active.erase(std::ranges::find(_active, Ref<KerfParent>(oldest)));
    // A copy, so the loop does not depend on the live child list, which changes when a returned
    // box leaves the container.
    const std::vector<SceneObject*> children = oldest->Owner().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        BoxObj* const box = (*child)->Get<BoxObj>();
        // Boxes with a rigid body of their own and boxes already in the pool are passed over.
        if (box && !box->useIndividualRb && !box->pooled) DebrisPoolFadeManager::ReturnToPool(box);
    }
    oldest->parked = false;
    return oldest;
}

KerfParent& KerfParentRegistry::Create() {
    SceneObject& holder = SceneObject::Create("Rb Parent");
    KerfParent& parent = holder.Add<KerfParent>();
    parent.rb = &holder.Add<Rigidbody>();
    parent.obj = &holder;
    return parent;
}

void KerfParentRegistry::Prepare(KerfParent& parent) {
    SceneObject& holder = parent.Owner();
    if (!holder.IsActiveSelf()) holder.SetActive(true);
    if (holder.Parent()) holder.SetParent(nullptr);
    if (!parent.obj) parent.obj = &holder;
    if (!parent.rb) parent.rb = &holder.GetOrAdd<Rigidbody>();
    Extend::HoldStill(*parent.rb);
    parent.childrenBoxes.clear();
    parent.hadChildren = false;
    // The verdict belonged to the former pieces and has to be found again for the new ones.
    parent.trimExcluded = -1;
    parent.parked = false;
    // A fresh id makes a reused container the youngest, so it goes to the end of the eviction
    // order.
    parent.birthId = ++_birthCounter;
}

void KerfParentRegistry::Recycle(KerfParent* parent) {
    // A second call for a parked container must do nothing, or it would enter _free twice and be
    // handed to two users.
    if (!parent || parent->parked) return;
    parent->parked = true;
    KerfUpcalls::ReleaseGrab(parent->rb.Get());
    std::erase(_active, Ref<KerfParent>(parent));
    // Its next user must not inherit a freeze that nobody will release.
    if (KerfManager* const manager = KerfManager::KerfManagerInstance()) manager->ForgetFreeze(*parent);
    // By now the container has left _active, so destroying it leaves no entry behind.
    if (std::ssize(_free) >= MaxParents) {
        parent->Owner().Destroy();
        return;
    }
    parent->childrenBoxes.clear();
    if (Rigidbody* const body = parent->rb.Get()) Extend::HoldStill(*body);
    parent->Owner().SetActive(false);
    _free.emplace_back(parent);
}

void KerfParentRegistry::OnParentDestroyed(KerfParent* parent) {
    std::erase(_active, Ref<KerfParent>(parent));
    std::erase(_free, Ref<KerfParent>(parent));
}

bool KerfParentRegistry::IsProtectedIsland(KerfParent& parent) {
    if (parent.trimExcluded == 0 || parent.trimExcluded == 1) return parent.trimExcluded == 1;
    const std::vector<SceneObject*>& children = parent.Owner().Children();
    // Not cached while empty, since the pieces still to come decide the answer.
    if (children.empty()) return false;
    const bool own = std::ranges::any_of(children, [](const SceneObject* child) {
        const BoxObj* const box = child->Get<BoxObj>();
        return box && box->useIndividualRb;
    });
    // One piece with its own body protects the whole container. The verdict then holds until
    // Prepare clears it, even if pieces come or go.
    parent.trimExcluded = own ? 1 : 0;
    return own;
}

}  // namespace rf
