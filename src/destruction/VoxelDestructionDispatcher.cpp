/*
 * Holds sphere cuts until the frame has time for them, then hands them to the invoker. A new carve
 * first clears out expired ones, then tries to merge with a queued one, and only then asks the
 * budget for admission. After each frame's updates the queue is drained from the front while the
 * budget's gate, the time limit and the engine allow it. Anchored carves keep a local position and
 * the anchor's voxel id, which are checked again before use because the object may die or be
 * reused while they wait.
 */
#include "destruction/VoxelDestructionDispatcher.h"

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfManager.h"
#include "destruction/VoxelDestructionBudget.h"
#include "platform/core/Time.h"

namespace rf {
namespace {

// Compares the squared length, so a vector shorter than about 0.00001 counts as zero.
bool IsZero(const Vec3& v) {
    return Dot(v, v) < 1e-10f;
}

// Without a manager the engine counts as idle; Run then drops the carve.
bool EngineBusy() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return manager && manager->destroying;
}

/// The life of the voxel object on `anchor`, so that a carve never follows an object that the pool has reused.
int32_t AnchorLife(const SceneObject& anchor) {
    const BoxObj* const box = anchor.Get<BoxObj>();
    return box ? box->uniqueId : 0;
}

bool AnchorAlive(const VoxelDestructionDispatcher::Carve& carve) {
    const SceneObject* const anchor = carve.Anchor.Get();
    if (!anchor) return false;
    const BoxObj* const box = anchor->Get<BoxObj>();
    // An anchor without a voxel object counts as alive for as long as it exists. One with a voxel
    // object must be out of the pool and still carry the id recorded when the carve was queued.
    return !box || (!box->pooled && box->uniqueId == carve.AnchorId);
}

}  // namespace

void VoxelDestructionDispatcher::EnqueueSphere(const Vec3& worldPos, float radius, const Vec3& shotDir,
                                               bool gameplayCritical, int32_t dynamicTargetLimitOverride) {
    Instance().Enqueue({.Pos = worldPos,
                        .Radius = radius,
                        .ShotDir = shotDir,
                        .Time = Time::Now(),
                        .GameplayCritical = gameplayCritical,
                        .DynamicTargetLimitOverride = dynamicTargetLimitOverride});
}

void VoxelDestructionDispatcher::EnqueueSphereAnchored(SceneObject* anchor, const Vec3& localPos, float radius,
                                                       const Vec3& shotDir, bool gameplayCritical,
                                                       int32_t dynamicTargetLimitOverride) {
    if (!anchor) return;
    Instance().Enqueue({.HasAnchor = true,
                        .Anchor = anchor,
                        .AnchorId = AnchorLife(*anchor),
                        .Pos = localPos,
                        .Radius = radius,
                        .ShotDir = shotDir,
                        .Time = Time::Now(),
                        .GameplayCritical = gameplayCritical,
                        .DynamicTargetLimitOverride = dynamicTargetLimitOverride});
}

void VoxelDestructionDispatcher::ClearPending() {
    // Uses the existing instance only, so clearing never creates a dispatcher.
    if (VoxelDestructionDispatcher* const dispatcher = Current()) dispatcher->_queue.clear();
}

void VoxelDestructionDispatcher::Flush() {
    VoxelDestructionDispatcher* const dispatcher = Current();
    if (!dispatcher) return;
    // A carve that runs may queue others; those wait for the next frame.
    std::vector<Carve> queued = std::exchange(dispatcher->_queue, {});
    for (const Carve& carve : queued) Run(carve);
}

int32_t VoxelDestructionDispatcher::QueueCount() {
    const VoxelDestructionDispatcher* const dispatcher = Current();
    return dispatcher ? static_cast<int32_t>(dispatcher->_queue.size()) : 0;
}

void VoxelDestructionDispatcher::Enqueue(Carve carve) {
    if (carve.Radius <= 0) return;
    RemoveExpired(carve.Time);
    // Merging comes before admission, so a repeated hit near a queued carve adds no entry and
    // needs no new permission.
    if (TryMerge(carve)) return;
    if (!carve.GameplayCritical && !VoxelDestructionBudget::TryAdmitQueuedRequest(carve.Radius)) return;
    // A full queue gives up its front entry for the newcomer. The empty test keeps the erase valid
    // when the limit is zero or less.
    if (std::ssize(_queue) >= *MaxQueuedCarves && !_queue.empty()) _queue.erase(_queue.begin());
    _queue.push_back(std::move(carve));
}

// Positions of anchored carves are local, so distances between them mean something only on the
// same anchor in the same life.
bool VoxelDestructionDispatcher::SameAnchor(const Carve& queued, const Carve& incoming) {
    if (queued.HasAnchor != incoming.HasAnchor) return false;
    if (!queued.HasAnchor) return true;
    return AnchorAlive(queued) && queued.Anchor == incoming.Anchor && queued.AnchorId == incoming.AnchorId;
}

bool VoxelDestructionDispatcher::TryMerge(const Carve& carve) {
    // The reach grows with the incoming carve: a radius of 1 merges within 0.5, while a radius of
    // 0.4 would give 0.2 and falls back to the default 0.35.
    const float distance = std::max(*MergeDistance, carve.Radius * 0.5f);
    for (Carve& queued : _queue) {
        if (!SameAnchor(queued, carve)) continue;
        const Vec3 apart = queued.Pos - carve.Pos;
        if (Dot(apart, apart) > distance * distance) continue;
        // The merged carve moves to the newest hit and keeps the largest radius.
        queued = {.HasAnchor = carve.HasAnchor,
                  .Anchor = carve.Anchor,
                  .AnchorId = carve.AnchorId,
                  .Pos = carve.Pos,
                  .Radius = std::max(queued.Radius, carve.Radius),
                  .ShotDir = IsZero(carve.ShotDir) ? queued.ShotDir : carve.ShotDir,
                  .Time = carve.Time,
                  .GameplayCritical = queued.GameplayCritical || carve.GameplayCritical,
                  .DynamicTargetLimitOverride =
                      std::max(queued.DynamicTargetLimitOverride, carve.DynamicTargetLimitOverride)};
        return true;
    }
    return false;
}

bool VoxelDestructionDispatcher::IsExpired(const Carve& carve, float now) {
    // A lost anchor ends even a gameplay-critical carve, since its local position no longer leads
    // anywhere; only the age limit spares critical ones.
    if (carve.HasAnchor && !AnchorAlive(carve)) return true;
    if (carve.GameplayCritical) return false;
    return *MaxQueueAge > 0 && now - carve.Time > *MaxQueueAge;
}

void VoxelDestructionDispatcher::RemoveExpired(float now) {
    // Runs backwards so that an erase does not shift entries still to be checked.
    for (size_t i = _queue.size(); i-- > 0;) {
        if (IsExpired(_queue[i], now)) _queue.erase(_queue.begin() + static_cast<ptrdiff_t>(i));
    }
}

int VoxelDestructionDispatcher::NextRunnable(bool gateOpen) const {
    if (_queue.empty()) return -1;
    if (gateOpen) return 0;
    const auto critical = std::ranges::find_if(_queue, &Carve::GameplayCritical);
    return critical == _queue.end() ? -1 : static_cast<int>(critical - _queue.begin());
}

void VoxelDestructionDispatcher::OnAfterUpdate() {
    if (_queue.empty()) return;
    const bool gateOpen = VoxelDestructionBudget::CanRunQueuedWork();
    if ((!gateOpen && NextRunnable(false) < 0) || EngineBusy()) {
        // Nothing can run this frame, but stale carves are still removed so that they do not fire
        // late once the way is clear.
        RemoveExpired(Time::Now());
        return;
    }
    const Stopwatch stopwatch;
    int started = 0;
    while (!_queue.empty()) {
        // The minimum is tested first, so at least one carve starts even if the time is already
        // spent.
        if (started >= *MinCarvesPerFrame && stopwatch.Milliseconds() >= *MaxMillisecondsPerFrame) break;
        const int next = NextRunnable(gateOpen);
        if (next < 0) break;
        // Copied and removed before it runs, because the cut may add to the queue or, through a
        // trip, clear it.
        const Carve carve = _queue[static_cast<size_t>(next)];
        _queue.erase(_queue.begin() + next);
        if (IsExpired(carve, Time::Now())) continue;
        Run(carve);
        // The cut has left the engine working, so the remaining carves wait for a later frame.
        if (EngineBusy()) break;
        ++started;
    }
}

void VoxelDestructionDispatcher::Run(const Carve& carve) {
    if (!KerfManager::KerfManagerInstance()) return;
    if (carve.HasAnchor && !AnchorAlive(carve)) return;
    // Converted only now, so the cut lands on the anchor where it has moved to since the hit.
    const Vec3 worldPos = carve.HasAnchor ? carve.Anchor->TransformPoint(carve.Pos) : carve.Pos;
    VoxelDestructionInvoker::ExplodeSphere(worldPos, carve.Radius, carve.ShotDir, false, carve.GameplayCritical,
                                           carve.DynamicTargetLimitOverride);
}

void VoxelDestructionDispatcher::OnCreated() {
    // Only the object that claims the instance subscribes, and OnDestroy unsubscribes on the
    // matching condition.
    if (!ClaimInstance()) return;
    _queue.reserve(64);
    KerfManager::onInstanceDestroyed->Subscribe(this, &VoxelDestructionDispatcher::ClearQueue);
}

void VoxelDestructionDispatcher::OnDestroy() {
    if (ReleaseInstance()) KerfManager::onInstanceDestroyed->Unsubscribe(this, &VoxelDestructionDispatcher::ClearQueue);
}

void VoxelDestructionDispatcher::ClearQueue() {
    _queue.clear();
}

}  // namespace rf
