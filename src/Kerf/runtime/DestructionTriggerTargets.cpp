/*
 * Decides which voxel objects a request may cut. GetHitBoxes clears loose debris, gathers
 * candidates and keeps those that the shape really meets; GetTrueBoxArr filters a list by
 * inheritable ids. LimitDynamicTargets then keeps only the nearest of the moving objects, both for
 * GetTrueBoxArr and at the start of RunDestruction. The clean-up functions at the end refresh
 * connection data and drop inherited children that are gone.
 */
#include <algorithm>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfCollisionUtil.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {

namespace {

// The request's own limit wins when it is 0 or more, and 0 admits no moving target at all.
// Otherwise the shared budget function decides, and without one there is no limit.
int32_t DynamicTargetLimit(const CallerData& callerData) {
    if (callerData.dynamicTargetLimitOverride >= 0) return callerData.dynamicTargetLimitOverride;
    const auto& budget = *DestructionTrigger::dynamicTargetLimitPerCut;
    return budget ? budget() : KerfGlobalVars::IntInfinity;
}

bool Listed(std::span<const int32_t> ids, int32_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

/// Loose one-box debris inside the shape goes back to its pool: a hit on a heap of chips clears it.
void ReturnLooseDebris(const CallerData& request) {
    // The box query takes half sizes, so the full size is halved. The small margin gives a side of
    // length 0 some thickness: a side of 2 becomes a half size of 1.00005.
    const std::vector<Collider*> found =
        request.boxMode ? Physics::OverlapBox(request.pos, (request.boxBounds + Vec3(0.0001f)) / 2.0f, request.boxQuat)
                        : Physics::OverlapSphere(request.pos, request.radius);
    std::vector<Ref<KerfOneDebris>> debris;
    for (Collider* const collider : found) {
        if (!dynamic_cast<BoxCollider*>(collider)) continue;
        if (KerfOneDebris* const piece = collider->Owner().Get<KerfOneDebris>()) debris.emplace_back(piece);
    }
    // Pieces are returned only after the whole list is gathered, and tested just before: one with
    // several box colliders is listed more than once, and one may be gone or pooled by then.
    for (const Ref<KerfOneDebris>& piece : debris) {
        if (piece && !piece->pooled) piece->ReturnToPool();
    }
}

}  // namespace

std::vector<BoxObj*> DestructionTrigger::GetHitBoxes(const CallerData& callerData, bool onlyLookForOnes) {
    ReturnLooseDebris(callerData);
    // The debris has been cleared by now, even though the caller gets no boxes.
    if (onlyLookForOnes) return {};
    const std::vector<BoxObj*> candidates = KerfCollisionUtil::FindCallerHitCell(callerData);
    const std::vector<uint8_t> hit = KerfCollisionUtil::CallerIntersectWithBoxBatch(candidates, callerData);
    std::vector<BoxObj*> boxes;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // The result runs parallel to the candidates: entry i answers for candidate i.
        if (hit[i] == 1) boxes.push_back(candidates[i]);
    }
    return boxes;
}

std::vector<BoxObj*> DestructionTrigger::GetTrueBoxArr(const CallerData& callerData, std::span<BoxObj* const> ogBoxList,
                                                       std::span<const int32_t> validInheritIds) {
    std::vector<BoxObj*> kept;
    for (BoxObj* const box : ogBoxList) {
        if (!box) continue;
        // Only one list counts at a time. An empty white list admits nothing, while an empty black
        // list admits everything.
        const bool allowed = callerData.useWhiteList ? Listed(callerData.whiteListedIds, box->inheritableId)
                                                     : !Listed(callerData.blackListedIds, box->inheritableId);
        if (!allowed) continue;
        // Here an empty list means no restriction, unlike an empty white list.
        if (!validInheritIds.empty() && !Listed(validInheritIds, box->inheritableId)) continue;
        kept.push_back(box);
    }
    LimitDynamicTargets(callerData, kept);
    return kept;
}

void DestructionTrigger::LimitDynamicTargets(const CallerData& callerData, std::vector<BoxObj*>& boxes) {
    const int32_t limit = DynamicTargetLimit(callerData);
    // There cannot be more moving targets than boxes, so a limit of that size needs no sorting. A
    // negative budget turns into a huge unsigned number and so limits nothing.
    if (limit == KerfGlobalVars::IntInfinity || static_cast<size_t>(limit) >= boxes.size()) return;
    std::vector<std::pair<float, BoxObj*>> dynamic;
    for (BoxObj* const box : boxes) {
        if (IsRuntimeDynamicTarget(box)) dynamic.emplace_back(DistanceSqrToCaller(*box, callerData.pos), box);
    }
    if (static_cast<size_t>(limit) >= dynamic.size()) return;
    // Stable, so that the same scene always keeps the same objects.
    std::ranges::stable_sort(dynamic, {}, &std::pair<float, BoxObj*>::first);
    std::vector<BoxObj*> dropped;
    // With a limit of 2 and squared distances 9, 1 and 4, the order is 1, 4, 9 and the object at 9
    // is dropped. Objects that do not move neither count nor get dropped, and the remaining boxes
    // keep their order.
    for (size_t i = static_cast<size_t>(limit); i < dynamic.size(); ++i) dropped.push_back(dynamic[i].second);
    std::erase_if(boxes, [&](BoxObj* box) { return std::ranges::find(dropped, box) != dropped.end(); });
}

std::vector<BoxObj*> DestructionTrigger::LimitDynamicTargets(const CallerData& callerData,
                                                             std::span<BoxObj* const> boxes) {
    // Works on a copy, so the list behind the span stays as it was.
    std::vector<BoxObj*> list(boxes.begin(), boxes.end());
    LimitDynamicTargets(callerData, list);
    return list;
}

bool DestructionTrigger::IsRuntimeDynamicTarget(const BoxObj* box) {
    // A null or dead box does not count as moving, so the limit never removes it.
    if (!box || !box->IsAlive()) return false;
    if (box->connectionState == KerfManager::ConnectionStateEnum::Disconnected || box->isDynamic) return true;
    // Under a rigid-body parent whose body the physics moves, it moves too.
    const KerfParent* const parent = box->parentHolder.Get();
    const Rigidbody* const body = parent ? parent->rb.Get() : nullptr;
    return body && !body->IsKinematic();
}

float DestructionTrigger::DistanceSqrToCaller(const BoxObj& box, const Vec3& hitPos) {
    // A box that is no longer alive is measured from its cached centre instead of its scene
    // object.
    const Vec3 position = box.IsAlive() ? box.Owner().Position() : box.centerPos;
    return LengthSquared(position - hitPos);
}

void DestructionTrigger::CleanNullFromBox(std::span<BoxObj* const> boxes) {
    for (BoxObj* const box : boxes) {
        if (box) box->BuildConnectionData(false);
    }
    CleanBoxInheritChild(boxes);
}

void DestructionTrigger::CleanBoxInheritChild(std::span<BoxObj* const> boxes) {
    for (BoxObj* const box : boxes) {
        if (!box) continue;
        // Entries whose child no longer exists are removed; the others keep their order.
        std::erase_if(box->inheritChildDataList, [](const BoxObj::InheritChildData& d) { return !d.childTrans; });
    }
}

}  // namespace rf
