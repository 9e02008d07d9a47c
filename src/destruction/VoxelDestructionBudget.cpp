/*
 * Decides whether destruction may go ahead, judging by a cooldown, a radius limit, a busy timer
 * and counts per frame, queue and target. The static entry points settle the disabled case
 * themselves and leave the rest to one shared instance. Requests that instance refuses are counted
 * as dropped, and an oversized radius, a full frame or a full queue also calls ApplyEmergencyCaps.
 * While _emergencyCapsApplied is set, the radius, target and collider limits come from the
 * emergency tuning.
 */
#include "destruction/VoxelDestructionBudget.h"

#include <limits>

#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfUpcalls.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace rf {
namespace {

const DestructionBudgetTuning& Tune() {
    return *VoxelDestructionBudget::Tuning;
}

}  // namespace

// Admissions

bool VoxelDestructionBudget::TryBeginDestruction(float radius, bool immediate, bool gameplayCritical) {
    (void)immediate;
    // Tested before the radius, so with the budget off even a radius of 0 is admitted.
    if (!Tune().Enabled) return true;
    if (radius <= 0) return false;
    return Instance().BeginDestruction(radius, gameplayCritical);
}

bool VoxelDestructionBudget::BeginDestruction(float radius, bool gameplayCritical) {
    // Critical destruction skips every check and takes none of the frame's starts, but is still
    // marked as a start.
    if (gameplayCritical) {
        MarkDestructionStart();
        return true;
    }
    const float now = Time::UnscaledNow();
    const bool admitted = [&] {
        // The cooldown comes first, so a request refused by it neither touches the busy timer nor
        // calls for emergency caps.
        if (CoolingDown(now)) return false;
        if (RadiusLimit() > 0 && radius > RadiusLimit()) {
            ApplyEmergencyCaps(true);
            return false;
        }
        if (UpdateBusyTimer(now, true)) return false;
        // The count is reset by the first request of a new frame to get this far, so nothing has
        // to clear it each frame.
        if (Time::FrameCount() != _startFrame) {
            _startFrame = Time::FrameCount();
            _startsThisFrame = 0;
        }
        // At least one start per frame is let through, even when the tuning says 0.
        if (_startsThisFrame < std::max(1, Tune().MaxStartsPerFrame)) return true;
        ApplyEmergencyCaps(true);
        return false;
    }();
    if (!admitted) {
        ++_dropped;
        return false;
    }
    ++_startsThisFrame;
    MarkDestructionStart();
    return true;
}

bool VoxelDestructionBudget::TryAdmitQueuedRequest(float radius) {
    if (!Tune().Enabled) return true;
    if (radius <= 0) return false;
    return Instance().AdmitQueuedRequest(radius);
}

// Joining the queue starts nothing, so neither the frame's starts nor the busy timer is consulted
// here; CanRunQueuedWork asks the timer later.
bool VoxelDestructionBudget::AdmitQueuedRequest(float radius) {
    const bool admitted = [&] {
        if (CoolingDown(Time::UnscaledNow())) return false;
        const bool tooLarge = RadiusLimit() > 0 && radius > RadiusLimit();
        if (tooLarge || VoxelDestructionDispatcher::QueueCount() >= Tune().MaxQueuedRequests) {
            ApplyEmergencyCaps(true);
            return false;
        }
        return true;
    }();
    if (!admitted) ++_dropped;
    return admitted;
}

bool VoxelDestructionBudget::TryAdmitTargetHit(int32_t targetId, float radius, bool immediate) {
    (void)radius;
    // Id 0 stands for no particular target and is not limited.
    if (targetId == 0 || !Tune().Enabled) return true;
    return Instance().AdmitTargetHit(targetId, immediate);
}

bool VoxelDestructionBudget::AdmitTargetHit(int32_t targetId, bool immediate) {
    // Hits on one target are spaced out only under pressure.
    if (!DynamicQualityActive()) return true;
    // Immediate hits wait 0.6 of the interval: 0.5 s becomes 0.3 s.
    const float interval = Tune().PressureTargetHitInterval * (immediate ? 0.6f : 1.0f);
    if (interval <= 0) return true;
    // These times run on Time::Now, the cooldown and busy timer on UnscaledNow; the two must not
    // be compared.
    const float now = Time::Now();
    const auto stored = _nextTargetCutTime.find(targetId);
    if (stored != _nextTargetCutTime.end() && stored->second > now) {
        ++_dropped;
        return false;
    }
    // Set only on admission, so refused hits do not prolong the wait. After a hit at 10.0 with an
    // interval of 0.5, the next passes from 10.5 on.
    _nextTargetCutTime[targetId] = now + interval;
    PruneTargets(now);
    return true;
}

void VoxelDestructionBudget::PruneTargets(float now) {
    // Pruning is rare and bounded, so that an admission stays a few comparisons and one lookup.
    static std::vector<int32_t> s_pruneKeys = [] {
        std::vector<int32_t> keys;
        keys.reserve(64);
        return keys;
    }();
    // The counter keeps rising while the map is small. A sweep needs both 128 checks since the
    // last one and more than 256 targets.
    if (++_targetHitChecks < 128 || _nextTargetCutTime.size() <= 256) return;
    _targetHitChecks = 0;
    s_pruneKeys.clear();
    for (const auto& [id, until] : _nextTargetCutTime) {
        // An entry that has run out admits a hit just as a missing one does, so dropping it
        // changes no answer.
        if (until < now - 1.0f) s_pruneKeys.push_back(id);
    }
    // Erasing inside the loop above would invalidate its iterator, hence the list of keys.
    for (const int32_t id : s_pruneKeys) _nextTargetCutTime.erase(id);
}

bool VoxelDestructionBudget::CanRunQueuedWork() {
    if (!Tune().Enabled) return true;
    return Instance().GateOpen();
}

bool VoxelDestructionBudget::GateOpen() {
    const float now = Time::UnscaledNow();
    if (CoolingDown(now)) return false;
    return !UpdateBusyTimer(now, true);
}

// Limits for the engine

int32_t VoxelDestructionBudget::GetDynamicTargetLimitPerCut() {
    // The largest int means no limit, outside play as well as with the budget off.
    if (!Tune().Enabled || !Application::IsPlaying()) return std::numeric_limits<int32_t>::max();
    return Instance().DynamicTargetLimit();
}

bool VoxelDestructionBudget::ShouldUseSimpleFragmentColliders(int32_t subCount, bool runtimeFragment) {
    const VoxelDestructionBudget* const budget = Current();
    if (!Tune().Enabled || !Application::IsPlaying() || subCount <= 0 || !runtimeFragment || !budget) return false;
    // If the limits were 4 and 8 in an emergency, a fragment of 6 boxes would get simple colliders
    // only while the caps apply.
    const int32_t limit =
        budget->_emergencyCapsApplied ? Tune().EmergencySimpleColliderSubBoxLimit : Tune().SimpleColliderSubBoxLimit;
    return subCount <= limit && (subCount <= Tune().SimpleColliderSubBoxLimit || budget->DynamicQualityActive());
}

void VoxelDestructionBudget::InstallEngineLimits() {
    *DestructionTrigger::dynamicTargetLimitPerCut = [] { return GetDynamicTargetLimitPerCut(); };
    *KerfUpcalls::simpleFragmentColliders = &ShouldUseSimpleFragmentColliders;
}

void VoxelDestructionBudget::AutoInitialize() {
    if (Tune().Enabled && Application::IsPlaying()) Instance();
}

bool VoxelDestructionBudget::IsCoolingDown() {
    const VoxelDestructionBudget* const budget = Current();
    return Tune().Enabled && budget && budget->CoolingDown(Time::UnscaledNow());
}

int32_t VoxelDestructionBudget::DroppedDestructions() {
    const VoxelDestructionBudget* const budget = Current();
    return budget ? budget->_dropped : 0;
}

bool VoxelDestructionBudget::LowEndDevice() {
    return Instance()._lowEndDevice;
}

float VoxelDestructionBudget::RadiusLimit() const {
    return _emergencyCapsApplied ? Tune().EmergencyMaxRadius : Tune().MaxRadius;
}

int32_t VoxelDestructionBudget::DynamicTargetLimit() const {
    return std::max(1,
                    _emergencyCapsApplied ? Tune().EmergencyMaxDynamicTargetsPerCut : Tune().MaxDynamicTargetsPerCut);
}

bool VoxelDestructionBudget::DynamicQualityActive() const {
    // Half of 9 is 4. The floor of 1 keeps an empty queue from counting as pressure when the
    // tuning allows 0 or 1 requests.
    const int32_t halfQueue = std::max(1, Tune().MaxQueuedRequests / 2);
    return _emergencyCapsApplied || _overBudgetFrames > 0 || VoxelDestructionDispatcher::QueueCount() >= halfQueue;
}

// Life

void VoxelDestructionBudget::OnCreated() {
    // An object that fails to claim the instance stays inert: it neither judges the device nor
    // subscribes.
    if (!ClaimInstance()) return;
    const DeviceInfo& device = Application::Device();
    // A figure of 0 or less counts as unknown and does not mark the device as low-end; either
    // known figure alone can.
    _lowEndDevice = (device.systemMemoryMb > 0 && device.systemMemoryMb <= Tune().LowEndMemoryMb) ||
                    (device.processorCount > 0 && device.processorCount <= Tune().LowEndProcessorCount);
    Application::OnLowMemory->Subscribe(this, &VoxelDestructionBudget::OnLowMemory);
}

void VoxelDestructionBudget::OnDestroy() {
    // Only the object that held the claim has subscribed, so only it unsubscribes.
    if (ReleaseInstance()) Application::OnLowMemory->Unsubscribe(this, &VoxelDestructionBudget::OnLowMemory);
}

}  // namespace rf
