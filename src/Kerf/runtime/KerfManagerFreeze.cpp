/*
 * Stops a moving rigid-body parent while its children change, then gives it back the motion it
 * had. FreezeParent stores the velocities with the caller's name in freezeDataList, and
 * UnFreezeParent looks up the record by parent and name, restores the motion and removes it.
 */
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/physics/Rigidbody.h"

namespace rf {
namespace {

void DropDeadRecords(std::vector<KerfManager::FreezeData>& records) {
    std::erase_if(records, [](const KerfManager::FreezeData& record) { return !record.ParentHolder; });
}

}  // namespace

void KerfManager::FreezeParent(BoxObj& box, std::string_view callerName) {
    KerfParent* const parent = box.parentHolder.Get();
    if (!parent) return;
    DropDeadRecords(freezeDataList);
    // A parent has at most one record: a second freeze would read the velocities of an already
    // halted body and lose the real ones.
    const bool frozen =
        std::ranges::any_of(freezeDataList, [&](const FreezeData& r) { return r.ParentHolder == parent; });
    Rigidbody* const body = parent->rb.Get();
    if (frozen || !body) return;
    // The velocities must be read before the body turns kinematic.
    freezeDataList.push_back(
        {Ref<KerfParent>(parent), body->Velocity(), body->AngularVelocity(), std::string(callerName)});
    body->SetKinematic(true);
}

void KerfManager::UnFreezeParent(BoxObj& box, std::string_view callerName) {
    if (KerfParent* const parent = box.parentHolder.Get()) UnFreezeParent(*parent, callerName);
}

void KerfManager::UnFreezeParent(KerfParent& parent, std::string_view callerName) {
    DropDeadRecords(freezeDataList);
    for (auto record = freezeDataList.rbegin(); record != freezeDataList.rend(); ++record) {
        // Only the name that froze the parent can release it. If A froze it and B's freeze was
        // ignored, B's release finds no match and the parent stays frozen for A.
        if (record->ParentHolder != &parent || record->CalledBy != callerName) continue;
        if (Rigidbody* const body = parent.rb.Get()) {
            body->SetKinematic(false);
            body->SetVelocity(record->LastVelo);
            body->SetAngularVelocity(record->LastAngVelo);
        }
        // A reverse iterator's base() lies one element past the one it refers to, so it is
        // advanced first to make erase hit this very record.
        freezeDataList.erase(std::next(record).base());
        return;
    }
}

void KerfManager::ForgetFreeze(const KerfParent& parent) {
    std::erase_if(freezeDataList, [&](const FreezeData& r) { return !r.ParentHolder || r.ParentHolder == &parent; });
}

}  // namespace rf
