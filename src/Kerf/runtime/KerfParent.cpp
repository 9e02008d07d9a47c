/*
 * Checks the container's children each frame and, once it has held pieces and lost them all,
 * recycles or destroys it.
 */
#include "Kerf/runtime/KerfParent.h"

#include "platform/scene/SceneObject.h"

namespace rf {

void KerfParent::OnUpdate() {
    if (!Owner().Children().empty()) {
        hadChildren = true;
        return;
    }
    // A newly acquired container is still empty and must wait for its first piece.
    if (!hadChildren) return;
    if (KerfParentRegistry::HasInstance()) {
        KerfParentRegistry::Instance().Recycle(this);
    } else {
        Owner().Destroy();
    }
}

void KerfParent::OnDestroy() {
    if (KerfParentRegistry::HasInstance()) KerfParentRegistry::Instance().OnParentDestroyed(this);
}

}  // namespace rf
