#include "gameplay/tools/ClaimedBody.h"

#include <algorithm>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {

ClaimedBody::ClaimedBody(Rigidbody* body) : _body(body), _claimed(body != nullptr) {
    if (!body) return;
    SceneObject& owner = body->Owner();
    if (KerfParent* const container = owner.Get<KerfParent>()) {
        _container = container;
        _containerBirth = container->birthId;
    }
    if (BoxObj* const voxels = owner.Get<BoxObj>()) {
        _voxels = voxels;
        _voxelsId = voxels->uniqueId;
    }
}

Rigidbody* ClaimedBody::Get() const {
    Rigidbody* const body = _body;
    if (!body || body->Owner().IsDying() || !body->Owner().IsActive()) return nullptr;
    // The registry hands a parked container out again with a new birth id, to pieces that are not ours.
    if (_container.Expired()) return nullptr;
    if (const KerfParent* const container = _container; container) {
        if (container->parked || container->birthId != _containerBirth) return nullptr;
    }
    if (_voxels.Expired()) return nullptr;
    if (const BoxObj* const voxels = _voxels; voxels) {
        // The id is given when the object comes into use; one taken before that cannot tell a reuse.
        if (voxels->pooled || (_voxelsId >= 0 && voxels->uniqueId != _voxelsId)) return nullptr;
    }
    return CarriesAnything(*body) ? body : nullptr;
}

bool CarriesAnything(const Rigidbody& body) {
    const SceneObject& owner = body.Owner();
    const std::vector<Collider*> colliders = owner.GetAllInChildren<Collider>();
    const bool collides =
        std::ranges::any_of(colliders, [&](const Collider* collider) { return collider->AttachedBody() == &body; });
    return collides || owner.GetInChildren<BoxObj>() != nullptr;
}

}  // namespace rf
