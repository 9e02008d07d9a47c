#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "Kerf/runtime/CallerData.h"
#include "platform/core/Static.h"
#include "platform/tasks/Task.h"

namespace rf {

class BoxObj;

/// Which voxel objects one request cuts, and the start of the cut.
namespace DestructionTrigger {

/// The growth of each box bound before the overlap query.
inline constexpr float BoundEpsilon = 0.0001f;

/// The most dynamic objects that one cut may take when a request does not say; the destruction budget installs
/// its own at start-up. Without one there is no limit (2147483647).
inline Static<std::function<int32_t()>> dynamicTargetLimitPerCut;

/// Every voxel object that one of whose sub-boxes the request's shape meets, in the world grid's order. With
/// `onlyLookForOnes` only loose debris is looked for, and the list is empty.
std::vector<BoxObj*> GetHitBoxes(const CallerData& callerData, bool onlyLookForOnes);

/// The hit objects that the request's white or black list, the optional ids and the dynamic-target limit allow.
std::vector<BoxObj*> GetTrueBoxArr(const CallerData& callerData, std::span<BoxObj* const> ogBoxList,
                                   std::span<const int32_t> validInheritIds = {});

/// Keeps the nearest dynamic objects up to the limit; the others stay, in their order.
void LimitDynamicTargets(const CallerData& callerData, std::vector<BoxObj*>& boxes);
std::vector<BoxObj*> LimitDynamicTargets(const CallerData& callerData, std::span<BoxObj* const> boxes);

/// Moves: loose, dynamic, or under a moving parent. A destroyed object does not.
bool IsRuntimeDynamicTarget(const BoxObj* box);

/// From the request's centre to the object's position, or its cached centre once the object is gone.
float DistanceSqrToCaller(const BoxObj& box, const Vec3& hitPos);

/// Drops destroyed entries from the targets' attachment, require and child lists before they are cut.
void CleanNullFromBox(std::span<BoxObj* const> boxes);
void CleanBoxInheritChild(std::span<BoxObj* const> boxes);

/// Cuts the objects with the request; runs on by itself.
Task<> RunDestruction(std::vector<Ref<BoxObj>> boxes, CallerDataPtr callerData);

}  // namespace DestructionTrigger
}  // namespace rf
