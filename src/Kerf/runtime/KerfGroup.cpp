/*
 * Collects a group's voxel objects while editing, and at play start gives them a common group id
 * and, if needed, drops them together. OnStart launches DelayedStart, which waits for the manager
 * and then calls Init. Init marks the members and hands those without a rigid body of their own to
 * CreateParentRb, which hangs them under one pooled body. The group and fall ids come from
 * counters on the manager, so nothing can be set up before it exists.
 */
#include "Kerf/runtime/KerfGroup.h"

#include <algorithm>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfParent.h"
#include "Kerf/runtime/KerfWorldPhysics.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using State = KerfManager::ConnectionStateEnum;

// An empty list, or one whose members have all been destroyed, gives false.
bool KerfGroup::IsActive() const {
    return std::ranges::any_of(boxList, [](const Ref<BoxObj>& member) {
        const BoxObj* const box = member.Get();
        return box && box->connectionState != State::Disconnected;
    });
}

void KerfGroup::OnStart() {
    if (KerfGlobalVars::IsPlaying()) StartCoroutine(DelayedStart());
}

void KerfGroup::OnUpdate() {
    // The list is rebuilt on each update while editing, so members added by hand last only when
    // autoSetUp is off.
    if (KerfGlobalVars::IsPlaying() || !autoSetUp) return;
    boxList.clear();
    for (BoxObj* const box : Owner().GetAllInChildren<BoxObj>(Inactive::Include)) boxList.emplace_back(box);
}

Task<> KerfGroup::DelayedStart() {
    co_await Wait::NextFrame();
    float waited = 0;
    while (!KerfManager::KerfManagerInstance() && waited < 5.0f) {
        waited += Time::UnscaledDelta();
        co_await Wait::NextFrame();
    }
    // Asked again because the loop also ends on the time limit; Init dereferences the manager
    // without a test. After a timeout the group simply stays without an id.
    if (KerfManager::KerfManagerInstance()) Init();
}

void KerfGroup::Init() {
    KerfManager& manager = *KerfManager::KerfManagerInstance();
    boxGroupIdTo = ++manager.boxGroupId;
    std::vector<int32_t> ids;
    std::vector<BoxObj*> members;
    for (const Ref<BoxObj>& member : boxList) {
        if (BoxObj* const box = member.Get()) members.push_back(box);
    }
    ids.reserve(members.size());
    for (BoxObj* const box : members) ids.push_back(box->inheritableId);
    if (ids.empty()) return;
    for (BoxObj* const box : members) {
        box->group = this;
        box->cusGroupId = boxGroupIdTo;
    }
    // One Disconnected member is enough to bring down the whole group; with none, the members keep
    // their states and only share the group id.
    if (std::ranges::none_of(members, [](BoxObj* b) { return b->connectionState == State::Disconnected; })) return;
    fallIdTo = ++manager.kerfCurrentFallTurn;
    std::vector<BoxObj*> falling;
    Vec3 sum(0.0f);
    for (BoxObj* const box : members) {
        box->isDynamic = true;
        box->canWlAttach = true;
        box->cusGroupId = boxGroupIdTo;
        box->wlAttachedBoxInheritId = ids;
        box->connectionState = State::Disconnected;
        box->fellInTurn = fallIdTo;
        // A member with its own body is released on its own, and counts neither towards the shared
        // centre nor the shared mass.
        if (box->useIndividualRb) {
            if (Rigidbody* const own = box->rb.Get()) own->SetKinematic(false);
            continue;
        }
        sum += box->Owner().Position();
        falling.push_back(box);
    }
    // The parent sits at the mean position of the members it carries: with two of them at x = 0
    // and x = 2, it is placed at x = 1. The test also prevents a division by zero.
    if (!falling.empty()) CreateParentRb(sum / static_cast<float>(falling.size()), falling);
    // Their colliders were built for objects that stood still; a moving body needs them convex.
    for (BoxObj* const box : falling) {
        if (box->HasConcaveMeshCollider()) box->StartCoroutine(box->CalcColliders(true, -1));
    }
}

void KerfGroup::CreateParentRb(const Vec3& groupObjPosTo, const std::vector<BoxObj*>& disconnectedBoxList) {
    KerfParent& parent = KerfParentRegistry::Instance().Acquire();
    Rigidbody& body = *parent.rb;
    // The parent moves before anything is attached; moving it afterwards would drag the members
    // along.
    parent.Owner().SetPosition(groupObjPosTo);
    // Held still while children and mass change, and released in the last step once both are
    // complete.
    body.SetKinematic(true);
    parent.obj = &parent.Owner();
    parent.childrenBoxes.clear();
    for (BoxObj* const box : disconnectedBoxList) parent.childrenBoxes.emplace_back(box);
    float mass = 0;
    for (BoxObj* const box : disconnectedBoxList) {
        if (!box || !box->IsAlive()) continue;
        box->parentHolder = &parent;
        box->Owner().SetParent(&parent.Owner(), Keep::WorldPose);
        box->fellInTurn = fallIdTo;
        mass += KerfWorldPhysics::CalcVolume(*box);
    }
    // The floor keeps the mass above zero even when no listed member is alive.
    body.SetMass(std::max(mass, 0.0001f));
    body.interpolation = Interpolation::Interpolate;
    body.SetKinematic(false);
}

}  // namespace rf
