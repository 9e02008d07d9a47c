/*
 * Lends collider holders to voxel objects and takes them back. Take and TakeMesh ask the scene's
 * pool first, then the local stock of parked holders, and build a new holder last. The setting
 * noted on a pooled holder lets Park send it back the same way; the others go into the stock under
 * their slot count.
 */
#include "Kerf/runtime/BoxColliderHolder.h"

#include <map>

#include "Kerf/runtime/KerfManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Parked holders by slot count; 0 holds the mesh holders. They stay active, as parked colliders cost nothing.
Static<std::map<int32_t, std::vector<Ref<BoxColliderHolder>>>> stock;

BoxColliderHolder& Make(int32_t slots) {
    SceneObject& holder = SceneObject::Create(slots == 0 ? "Mesh Collider Holder" : "Box Collider Holder");
    holder.SetPosition(Vec3(-10000.0f));
    BoxColliderHolder& made = holder.Add<BoxColliderHolder>();
    made.Generate(slots);
    return made;
}

/// The pool's setting for holders of that many slots (0: the mesh holder), when the scene's pool offers one.
KerfObjectPool::SettingPtr PoolSetting(int32_t slots) {
    const KerfObjectPool* const pool = KerfObjectPool::KerfPoolInstance();
    if (!pool) return nullptr;
    if (slots == 0) {
        const auto found = pool->poolDictionary.find(KerfObjectPool::KerfPrefabEnum::MeshCollider);
        return found == pool->poolDictionary.end() ? nullptr : found->second;
    }
    for (const KerfManager::HolderKind& kind : *KerfManager::activeBoxColliderHolderMap) {
        if (kind.colliderCount == slots) return kind.setting;
    }
    return nullptr;
}

BoxColliderHolder& TakeFromStock(int32_t slots) {
    // The pool may yield no object, or one without this component; the request then falls through
    // to the stock.
    if (const KerfObjectPool::SettingPtr setting = PoolSetting(slots)) {
        SceneObject* const object = KerfObjectPool::KerfPoolInstance()->GetPooledObj(setting);
        if (BoxColliderHolder* const holder = object ? object->Get<BoxColliderHolder>() : nullptr) {
            if (!object->IsActiveSelf()) object->SetActive(true);
            holder->poolSetting = setting;
            return *holder;
        }
    }
    auto& parked = (*stock)[slots];
    while (!parked.empty()) {
        BoxColliderHolder* const holder = parked.back().Get();
        parked.pop_back();
        // A parked holder may have been destroyed meanwhile. It is popped before the test, so dead
        // entries drop out of the stock.
        if (holder && !holder->Owner().IsDying()) return *holder;
    }
    return Make(slots);
}

}  // namespace

void BoxColliderHolder::Generate(int32_t slots) {
    gameObj = obj = &Owner();
    // Old slots go first, so a second call does not add to them.
    for (const Ref<SceneObject>& slot : boxColObjArr) {
        if (slot) slot->Destroy();
    }
    boxColObjArr.clear();
    isMeshCollider = slots == 0;
    if (isMeshCollider) {
        instanceAmount = 1;
        MeshCollider& collider = Owner().GetOrAdd<MeshCollider>();
        // Park turns this off again, so a mesh holder from the stock is not convex until someone
        // sets it.
        collider.SetConvex(true);
        meshCollider = &collider;
        return;
    }
    instanceAmount = slots;
    for (int32_t i = 0; i < slots; ++i) {
        SceneObject& slot = Owner().AddChild("BoxCollider");
        slot.Add<BoxCollider>();
        boxColObjArr.emplace_back(&slot);
    }
}

BoxColliderHolder& BoxColliderHolder::Take(int32_t slots) {
    // At least 1, because 0 is the key of the mesh holders.
    return TakeFromStock(std::max(slots, 1));
}

BoxColliderHolder& BoxColliderHolder::TakeMesh() {
    return TakeFromStock(0);
}

void BoxColliderHolder::Park(BoxColliderHolder& holder) {
    holder.boxObj = nullptr;
    holder.pooled = true;
    // Detached before the move, so that the holder no longer follows its former parent.
    holder.Owner().SetParent(nullptr, Keep::WorldPose);
    holder.Owner().SetPosition(Vec3(-10000.0f));
    if (MeshCollider* const collider = holder.meshCollider.Get()) {
        collider->SetMesh(nullptr);
        collider->SetConvex(false);
    }
    KerfObjectPool* const pool = KerfObjectPool::KerfPoolInstance();
    // The setting is held weakly: if it has expired or the pool is gone, the holder goes into the
    // stock instead.
    if (const KerfObjectPool::SettingPtr setting = holder.poolSetting.lock(); setting && pool) {
        pool->ReturnObjToPool(holder.Owner(), setting);
        holder.Owner().SetPosition(KerfObjectPool::farAwayPos);
        return;
    }
    (*stock)[holder.isMeshCollider ? 0 : holder.instanceAmount].emplace_back(&holder);
}

}  // namespace rf
