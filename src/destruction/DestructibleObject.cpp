/*
 * Keeps one registry from voxel object id to owning DestructibleObject and routes sphere cuts by
 * it. OnCreated registers the voxel objects below the owner, and their fragment events register
 * what is built from them, so ownership spreads with each break. A cut asks the budget first, then
 * runs at once on a moving body or goes to the dispatcher's queue. Contact relays are installed on
 * registration, and again from OnUpdate for a piece whose body comes late. OnDestroy takes the
 * owner's entries out.
 */
#include "destruction/DestructibleObject.h"

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "platform/core/Static.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Keyed by the voxel object's id, so that a destroyed object's entry can be neither followed nor mistaken.
Static<std::unordered_map<uint64_t, DestructibleObject::RegistryEntry>> registry;

/// How many frames a falling piece may wait for its body before it counts as one that stays.
constexpr int framesToAwaitBody = 30;

DestructibleObject* OwnerOf(const BoxObj* box) {
    if (!box) return nullptr;
    const auto entry = registry->find(box->Id());
    return entry == registry->end() ? nullptr : entry->second.owner.Get();
}

int32_t TargetId(SceneObject* hitTransform) {
    if (!hitTransform) return 0;
    BoxObj* box = nullptr;
    // Resolving to the voxel object first gives hits on different transforms of it the same budget
    // key.
    if (KerfCaller::IsBoxObj(hitTransform, box) && box) {
        return box->uniqueId > 0 ? box->uniqueId : static_cast<int32_t>(box->Id());
    }
    return static_cast<int32_t>(hitTransform->Id());
}

}  // namespace

const std::unordered_map<uint64_t, DestructibleObject::RegistryEntry>& DestructibleObject::Registry() {
    return *registry;
}

// Routing

bool DestructibleObject::TryDestruct(SceneObject* hitTransform, const Vec3& worldPos, float radius,
                                     const Vec3& shotDir) {
    BoxObj* box = nullptr;
    if (!KerfCaller::IsBoxObj(hitTransform, box) || !OwnerOf(box)) return false;
    Destruct(hitTransform, worldPos, radius, shotDir);
    return true;
}

void DestructibleObject::Destruct(SceneObject* hitTransform, const Vec3& worldPos, float radius, const Vec3& shotDir) {
    const Rigidbody* const body = hitTransform ? hitTransform->GetInParent<Rigidbody>() : nullptr;
    // A kinematic body counts as still. A queued centre is a world position, which a dynamic body
    // could leave before the cut's turn comes.
    const bool immediate = body && !body->IsKinematic();
    // A refused hit is dropped, not kept for later. A null transform is charged to target 0.
    if (!VoxelDestructionBudget::TryAdmitTargetHit(TargetId(hitTransform), radius, immediate)) return;
    if (immediate) {
        VoxelDestructionInvoker::ExplodeSphere(worldPos, radius, shotDir, true, false, -1);
    } else {
        VoxelDestructionDispatcher::EnqueueSphere(worldPos, radius, shotDir, false, -1);
    }
}

void DestructibleObject::Destruct(const Vec3& worldPos, float radius, const Vec3& shotDir) {
    Destruct(&Owner(), worldPos, radius, shotDir);
}

bool DestructibleObject::TryGet(SceneObject* hitTransform, DestructibleObject*& result) {
    BoxObj* box = nullptr;
    return TryGet(hitTransform, result, box);
}

bool DestructibleObject::TryGet(SceneObject* hitTransform, DestructibleObject*& result, BoxObj*& box) {
    result = nullptr;
    box = nullptr;
    if (!KerfCaller::IsBoxObj(hitTransform, box)) return false;
    result = OwnerOf(box);
    return result != nullptr;
}

bool DestructibleObject::Contains(const BoxObj* box) const {
    return box && OwnerOf(box) == this;
}

bool DestructibleResolver::TryGet(const SceneObject* target, DestructibleObject*& destructibleObject) {
    destructibleObject = target ? target->GetInParent<DestructibleObject>(Inactive::Include) : nullptr;
    return destructibleObject != nullptr;
}

// Registration

void DestructibleObject::OnCreated() {
    for (BoxObj* const box : Owner().GetAllInChildren<BoxObj>(Inactive::Include)) Register(*box);
}

void DestructibleObject::Register(BoxObj& box) {
    // Removed first, so that the handler is never subscribed twice.
    box.OnFragmentsCreated.Unsubscribe(this, &DestructibleObject::OnFragments);
    box.OnFragmentsCreated.Subscribe(this, &DestructibleObject::OnFragments);
    (*registry)[box.Id()] = {&box, this};
    // Decided at registration: switching impacts on later does not by itself give relays to pieces
    // already registered.
    if (_impactDestructionEnabled) InstallRelay(box);
}

void DestructibleObject::InstallRelay(BoxObj& box) {
    if (box.canWlAttach) return;
    Rigidbody* const body = box.Owner().GetInParent<Rigidbody>(Inactive::Include);
    SceneObject& carrier = body ? body->Owner() : box.Owner();
    // One relay serves all the pieces under a body, since GetOrAdd reuses it; binding again
    // replaces its owner.
    carrier.GetOrAdd<DestructibleCollisionRelay>().Bind(this);
    // A piece that is to fall gets its body after it is built: its relay must move there then.
    if (!body && box.connectionState == KerfManager::ConnectionStateEnum::Disconnected)
        _awaitingBody.push_back({&box, box.uniqueId, framesToAwaitBody});
}

void DestructibleObject::OnFragments(BoxObj* source,
                                     const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& fragments) {
    (void)source;  // Often back in its pool by now; only what was built from it counts.
    for (const KerfWorldPhysics::CreatedBoxDataPtr& record : fragments) {
        if (!record) continue;
        for (const Ref<BoxObj>& created : record->CreatedKerfs) {
            if (BoxObj* const box = created.Get()) Register(*box);
        }
    }
}

void DestructibleObject::OnUpdate() {
    // InstallRelay appends to this same list only when it finds no body. Here it is called after
    // one was found, so the list does not grow while erase_if walks it.
    std::erase_if(_awaitingBody, [this](AwaitingBody& waiting) {
        BoxObj* const box = waiting.box.Get();
        // A recycled piece is told from the one that was waiting by its uniqueId, so an old wait
        // does not act on a new piece.
        if (!box || box->pooled || box->uniqueId != waiting.uniqueId || !Contains(box)) return true;
        if (box->Owner().GetInParent<Rigidbody>(Inactive::Include)) {
            InstallRelay(*box);
            return true;
        }
        // Counts down from 30, so the thirtieth update without a body drops the piece. A body that
        // is there by that update still counts, as it is looked for first.
        return --waiting.framesLeft <= 0;
    });
}

void DestructibleObject::OnDestroy() {
    // The ids are gathered first, because erasing an entry inside the range-for would invalidate
    // its iterator.
    std::vector<uint64_t> owned;
    for (const auto& [id, entry] : *registry) {
        if (entry.owner.Get() == this) owned.push_back(id);
    }
    for (const uint64_t id : owned) {
        // The voxel object may outlive its owner, and its event would otherwise still hold this
        // handler.
        if (BoxObj* const box = (*registry)[id].box.Get())
            box->OnFragmentsCreated.Unsubscribe(this, &DestructibleObject::OnFragments);
        registry->erase(id);
    }
}

}  // namespace rf
