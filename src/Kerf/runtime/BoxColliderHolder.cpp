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

BoxColliderHolder& TakeFromStock(int32_t slots) {
    auto& parked = (*stock)[slots];
    while (!parked.empty()) {
        BoxColliderHolder* const holder = parked.back().Get();
        parked.pop_back();
        if (holder && !holder->Owner().IsDying()) return *holder;
    }
    return Make(slots);
}

}  // namespace

void BoxColliderHolder::Generate(int32_t slots) {
    gameObj = obj = &Owner();
    for (const Ref<SceneObject>& slot : boxColObjArr) {
        if (slot) slot->Destroy();
    }
    boxColObjArr.clear();
    isMeshCollider = slots == 0;
    if (isMeshCollider) {
        instanceAmount = 1;
        MeshCollider& collider = Owner().GetOrAdd<MeshCollider>();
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
    return TakeFromStock(std::max(slots, 1));
}

BoxColliderHolder& BoxColliderHolder::TakeMesh() {
    return TakeFromStock(0);
}

void BoxColliderHolder::Park(BoxColliderHolder& holder) {
    holder.boxObj = nullptr;
    holder.pooled = true;
    holder.Owner().SetParent(nullptr, Keep::WorldPose);
    holder.Owner().SetPosition(Vec3(-10000.0f));
    if (MeshCollider* const collider = holder.meshCollider.Get()) {
        collider->SetMesh(nullptr);
        collider->SetConvex(false);
    }
    (*stock)[holder.isMeshCollider ? 0 : holder.instanceAmount].emplace_back(&holder);
}

}  // namespace rf
