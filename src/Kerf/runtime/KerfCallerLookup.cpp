#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/KerfCaller.h"
#include "platform/scene/SceneObject.h"

namespace rf {

bool KerfCaller::IsBoxObj(const SceneObject* transform, BoxObj*& box) {
    box = nullptr;
    if (!transform) return false;
    // A box slot sits under its holder; a mesh holder carries its collider itself.
    const BoxColliderHolder* holder = transform->Get<BoxColliderHolder>();
    if (!holder && transform->Parent()) holder = transform->Parent()->Get<BoxColliderHolder>();
    if (!holder) return false;
    box = holder->boxObj.Get();
    return true;
}

}  // namespace rf
