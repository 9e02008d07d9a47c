/*
 * Hands out one-box debris, keeps the number of live debris under a cap and releases fallen
 * islands to physics. GetOneDebris takes a piece from the pool and registers it; with the cap on,
 * each registration first calls EvictOnce, which sends an old piece to DebrisPoolFadeManager.
 * SetKineToFalse runs a frame after islands fall and uses ApplyForce to push their bodies.
 */
#include <set>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

template <class T>
void EraseFirstWithId(std::vector<Ref<T>>& list, int32_t id) {
    // Entries are matched by id, and those whose object is gone are passed over.
    const auto match = std::ranges::find_if(list, [id](const Ref<T>& entry) {
        const T* const live = entry.Get();
        return live && live->uniqueId == id;
    });
    if (match != list.end()) list.erase(match);
}

}  // namespace

KerfOneDebris* KerfManager::GetOneDebris() {
    KerfObjectPool* const found = pool.Get();
    const KerfObjectPool::SettingPtr setting = *OneDebrisBoxOPSetting;
    if (!found || !setting) return nullptr;
    SceneObject* const object = found->GetPooledObj(setting);
    KerfOneDebris* const debris = object ? object->Get<KerfOneDebris>() : nullptr;
    if (!debris) return nullptr;
    debris->ResetPoolRuntimeState();
    debris->pooled = false;
    // The id must be set before registration, since a piece is later found in the registry by its
    // id.
    debris->uniqueId = oneDebrisUniqueID++;
    RegisterActiveDebris(*debris);
    return debris;
}

void KerfManager::RegisterActiveDebris(BoxObj& box) {
    if (!canMaxActiveDebrisAndIslands) return;
    // Room is made before the entry is added: with a cap of 1000 and 1000 live pieces, one goes
    // and the new one brings the total back to 1000.
    EvictOnce();
    activeDebris.emplace_back(&box);
}

void KerfManager::RegisterActiveDebris(KerfOneDebris& debris) {
    if (!canMaxActiveDebrisAndIslands) return;
    EvictOnce();
    activeOneDebris.emplace_back(&debris);
}

void KerfManager::UnRegisterActiveDebris(BoxObj& box) {
    if (canMaxActiveDebrisAndIslands) EraseFirstWithId(activeDebris, box.uniqueId);
}

void KerfManager::EvictOnce() {
    if (std::ssize(activeDebris) + std::ssize(activeOneDebris) < maxActiveDebrisAndIslands) return;
    // Entries whose piece was destroyed outside the pool are dropped on the way.
    while (!activeOneDebris.empty() && !activeOneDebris.front()) activeOneDebris.erase(activeOneDebris.begin());
    // One-box debris goes first, whatever its age; debris objects are evicted only when no one-box
    // piece is left.
    if (!activeOneDebris.empty()) {
        KerfOneDebris* const oldest = activeOneDebris.front().Get();
        DebrisPoolFadeManager::ReturnToPool(oldest);
        // Compared again because returning the piece may already have taken it off the list;
        // erasing blindly would then drop the entry of the next oldest.
        if (!activeOneDebris.empty() && activeOneDebris.front() == oldest)
            activeOneDebris.erase(activeOneDebris.begin());
        return;
    }
    while (!activeDebris.empty() && !activeDebris.front()) activeDebris.erase(activeDebris.begin());
    if (activeDebris.empty()) return;
    BoxObj* const oldest = activeDebris.front().Get();
    DebrisPoolFadeManager::ReturnToPool(oldest);
    if (!activeDebris.empty() && activeDebris.front() == oldest) activeDebris.erase(activeDebris.begin());
}

void KerfManager::RemoveExcessDebris() {
    const auto total = std::ssize(activeDebris) + std::ssize(activeOneDebris);
    // The excess is counted once, up front: 1005 entries against a cap of 1000 make five calls. A
    // call that finds the total below the cap does nothing.
    for (auto excess = total - maxActiveDebrisAndIslands; excess > 0; --excess) EvictOnce();
}

// The arguments are taken by value because the coroutine still needs them after its wait, when the
// caller's own copies may be gone.
Task<> KerfManager::SetKineToFalse(std::vector<KerfWorldPhysics::IslandDataPtr> islandDataArr,
                                   std::vector<Vec3> lastVeloArr, std::shared_ptr<CallerData> callerData) {
    if (islandDataArr.empty()) co_return;
    co_await Wait::NextFrame();
    std::set<const Rigidbody*> handled;
    for (size_t i = 0; i < islandDataArr.size(); ++i) {
        // The island gets 85% of its earlier speed, so 10 becomes 8.5; an island without a stored
        // velocity starts from rest.
        const Vec3 velocity = 0.85f * (i < lastVeloArr.size() ? lastVeloArr[i] : Vec3(0.0f));
        for (const Ref<BoxObj>& member : islandDataArr[i]->boxes) {
            BoxObj* const box = member.Get();
            // Checked after the wait, as a member may have been destroyed or changed state during
            // that frame.
            if (!box || box->connectionState != ConnectionStateEnum::Disconnected) continue;
            KerfParent* const parent = box->parentHolder.Get();
            Rigidbody* const body = parent ? parent->rb.Get() : nullptr;
            // Members of an island often share one parent body. The set lets each body through
            // once, so the push is not repeated for every member.
            if (!body || !handled.insert(body).second) continue;
            body->SetKinematic(false);
            // The velocity is set before the push, because setting it afterwards would wipe out
            // the impulse.
            body->SetVelocity(velocity);
            if (callerData && callerData->canSpawnDebris) {
                // The push points from the force position towards the body. The trailing 1.0 has
                // no effect here, since ApplyForce replaces it with the body's own mass.
                ApplyForce(body, body->Position() - callerData->forcePos, callerData->forceRange, callerData->force,
                           true, 1.0f);
            }
        }
    }
}

Vec3 KerfManager::ApplyForce(Rigidbody* rb, const Vec3& forceDir, const Vec2& randomRange, float force, bool applyForce,
                             float mass) {
    // Without a body, or with applyForce off, the passed mass is used and the push is only
    // calculated and returned.
    if (applyForce && rb) mass = rb->Mass();
    const Vec3 push = CalcForce(forceDir, randomRange, force, mass);
    if (applyForce && rb) rb->AddForce(push, ForceMode::Impulse);
    return push;
}

}  // namespace rf
