/*
 * Places bullet holes from a fixed ring of slots and hangs each one on whatever was hit. A spawn
 * takes the next slot, releases its former hole, poses the decal under the container and only then
 * attaches it to the new surface. A coroutine started on creation releases stale holes through the
 * same release step, so a slot's flag, parent and voxel object entry change together.
 */
#include "world/BulletDecalManager.h"

#include <algorithm>

#include "Kerf/runtime/BoxObj.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tasks/Wait.h"

namespace rf {
namespace {

Static<Ref<BulletDecalManager>> instance;
constexpr float checkInterval = 1.0f;
constexpr int fewestDecals = 8;

/// An object on its way out this frame counts as gone: it can no longer be re-parented, and would take a decal
/// put under it along.
SceneObject* Alive(const Ref<SceneObject>& object) {
    SceneObject* const found = object.Get();
    return found && !found->IsDying() ? found : nullptr;
}

/// The voxel object on the object or above it. A collider holder in use hangs below its voxel object, so a hit on
/// one of its colliders finds the object this way too.
BoxObj* VoxelObjectAbove(const SceneObject* object) {
    BoxObj* const box = object ? object->GetInParent<BoxObj>(Inactive::Include) : nullptr;
    return box && !box->Owner().IsDying() ? box : nullptr;
}

}  // namespace

BulletDecalManager* BulletDecalManager::Instance() {
    return instance->Get();
}

void BulletDecalManager::Spawn(const RaycastHit& hit) {
    if (BulletDecalManager* manager = Instance()) {
        manager->SpawnInternal(hit.point, hit.normal, hit.collider.Get(), hit.body.Get());
    }
}

void BulletDecalManager::Spawn(const Vec3& point, const Vec3& normal, Collider* surface) {
    if (BulletDecalManager* manager = Instance()) {
        manager->SpawnInternal(point, normal, surface, surface ? surface->AttachedBody() : nullptr);
    }
}

void BulletDecalManager::OnCreated() {
    *instance = this;
    // The floor keeps the ring from being empty, which the modulo in SpawnInternal relies on.
    _maxDecals = std::max(_maxDecals, fewestDecals);
    _slots.assign(size_t(_maxDecals), {});
    _next = 0;
    _container = Owner().AddChild("[Bullet Decals]");
    StartCoroutine(Validate());
}

void BulletDecalManager::SpawnInternal(const Vec3& point, const Vec3& normal, Collider* surface, Rigidbody* surfaceRb) {
    if (!_decalPrefab || _slots.empty() || !Alive(_container)) return;
    Slot& slot = _slots[size_t(_next)];
    // Wraps at the end: with 64 slots, 63 is followed by 0. The slot taken is therefore the one
    // filled longest ago, even if others were released early.
    _next = (_next + 1) % int(_slots.size());
    // Must come before the decal moves, since the old voxel object is found through the decal's
    // present parent.
    Release(slot);
    if (!Alive(slot.go)) {
        SceneObject& decal = _decalPrefab->Instantiate({_container.Get()});
        decal.SetActive(false);
        slot.go = decal;
        slot.registered = false;
    }
    SceneObject& decal = *slot.go;
    // Being moved between scaled parents while keeping the world pose can leave a changed local
    // scale behind.
    decal.SetLocalScale(Vec3(1.0f));
    // The pose is set before Attach, which re-parents with the world pose kept.
    decal.SetPose(point, LookRotation(normal, axis::up));
    slot.spawnTime = Time::Now();
    Attach(slot, surface, surfaceRb);
    decal.SetActive(true);
}

void BulletDecalManager::Attach(Slot& slot, Collider* surface, Rigidbody* surfaceRb) {
    SceneObject& decal = *slot.go;
    BoxObj* const box = surface ? VoxelObjectAbove(&surface->Owner()) : nullptr;
    if (box && !box->pooled) {
        decal.SetParent(&box->Owner(), Keep::WorldPose);
        box->canInheritChildTrans = true;
        // A voxel of 0.1 with the default 0.2 gives an edge of 0.2; a voxel of 0.5 gives 0.5.
        const float edge = std::max(box->voxelSize, _inheritBoundSize);
        box->inheritChildDataList.push_back({.childTrans = decal, .boundScale = Vec3(edge)});
        slot.registered = true;
    } else if (surfaceRb && !surfaceRb->Owner().IsDying()) {
        decal.SetParent(&surfaceRb->Owner(), Keep::WorldPose);
    } else {
        decal.SetParent(_container.Get(), Keep::WorldPose);
    }
}

// Takes the hole off its voxel object's list and parks it, hidden, under the container. Harmless
// on an unused slot, where only the flag is cleared.
void BulletDecalManager::Release(Slot& slot) {
    SceneObject* const decal = Alive(slot.go);
    if (!decal) {
        slot.registered = false;
        return;
    }
    if (slot.registered) {
        // The cut may have handed the decal over to a fragment since: ask its parent of now, not the first one.
        if (BoxObj* const box = VoxelObjectAbove(decal->Parent())) {
            auto& list = box->inheritChildDataList;
            const auto last = std::find_if(list.rbegin(), list.rend(), [&](const BoxObj::InheritChildData& entry) {
                return entry.childTrans.Get() == decal;
            });
            // A reverse iterator's base lies one element after it, so stepping on once first gives
            // the matched element itself.
            if (last != list.rend()) list.erase(std::next(last).base());
        }
        slot.registered = false;
    }
    decal->SetParent(_container.Get(), Keep::WorldPose);
    decal->SetActive(false);
}

// The decal must be alive. A lifetime of 0 or less switches the age test off.
bool BulletDecalManager::IsStale(const Slot& slot, float now) const {
    if (_lifetime > 0.0f && now - slot.spawnTime > _lifetime) return true;
    // The caller has checked the decal's own active flag, so being inactive here means that
    // something above it is hidden.
    if (!slot.go->IsActive()) return true;
    if (!slot.registered) return false;
    const BoxObj* const box = VoxelObjectAbove(slot.go->Parent());
    return !box || box->pooled;
}

Task<> BulletDecalManager::Validate() {
    while (true) {
        co_await Wait::Seconds(checkInterval);
        const float now = Time::Now();
        for (Slot& slot : _slots) {
            if (!Alive(slot.go)) {
                // The decal went with its parent; the slot stays empty until a spawn reaches it
                // and makes a new one.
                slot.registered = false;
            } else if (slot.go->IsActiveSelf() && IsStale(slot, now)) {
                Release(slot);
            }
        }
    }
}

}  // namespace rf
