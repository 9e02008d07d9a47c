#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "Kerf/runtime/CallerData.h"
#include "Kerf/runtime/KerfWorldPhysicsData.h"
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

/// Cuts the objects with the request; runs on by itself. A run that fails logs its error and still finishes.
Task<> RunDestruction(std::vector<Ref<BoxObj>> boxes, CallerDataPtr callerData);

/// For code that knows its targets: loose debris in the shape goes back to its pool, then the run starts.
void TriggerDestruction(const CallerDataPtr& callerData, std::vector<Ref<BoxObj>> boxes);

/// Ends a run: the busy flag clears, every object with stored hits lists itself, and one of them replays.
void Finish();
/// Replays the stored hit with the lowest queue number, over every object of that fall turn that its shape meets.
void RunNextInQueue();

/// Every new object gets its place in the world grid, then every cut source leaves it.
void SetUpAttachment(const std::vector<Ref<BoxObj>>& created, const std::vector<Ref<BoxObj>>& sources);
/// Falling islands get convex mesh colliders before their bodies are released.
Task<> SetConvexForIsland(std::vector<KerfWorldPhysics::IslandDataPtr> islands);
/// Hangs each falling island under one pooled rigid-body parent, then lets the parents go a frame later.
Task<> ReParentBox(std::vector<KerfWorldPhysics::IslandDataPtr> islands, CallerDataPtr callerData);
/// The new objects of anchored islands join their source's group.
void UpdateKerfGroup(const std::vector<KerfWorldPhysics::IslandDataPtr>& islands);
void FirePerBoxObjFragmentCallbacks(const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& records);
std::vector<KerfWorldPhysics::CreatedBoxDataPtr> CombineFragmentArrays(
    const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& main,
    const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& debris);

}  // namespace DestructionTrigger
}  // namespace rf
