/*
 * Watches frame time, debris and engine activity each frame and reacts when they grow too heavy.
 * Enough slow frames, an overlong destruction or low memory end in Trip, which extends the shared
 * cooldown deadline and tightens the limits of both the carve dispatcher and the Kerf manager.
 * Debris trimming and asset unloading run on their own timers and hold off while the engine is
 * destroying. Deadlines are in unscaled time.
 */
#include <fmt/format.h>

#include "Kerf/runtime/KerfManager.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "platform/core/Assets.h"
#include "platform/core/Time.h"

// What the budget does under pressure: trips, emergency caps, and the per-frame watch of frames and debris.
namespace rf {
namespace {

const DestructionBudgetTuning& Tune() {
    return *VoxelDestructionBudget::Tuning;
}

/// The frames at the start of a run are slow for reasons of their own.
constexpr int64_t warmUpFrames = 5;

}  // namespace

// Returns whether the engine is busy and remembers since when, with -1 for idle. OnUpdate calls it
// without tripping, which keeps the start time current even when nobody asks for a cut.
bool VoxelDestructionBudget::UpdateBusyTimer(float now, bool tripWhenBusyTooLong) {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!manager || !manager->destroying) {
        _busySince = -1;
        return false;
    }
    if (_busySince == -1) _busySince = now;
    // Not reset by the trip: every later check of the same long destruction pushes the cooldown further.
    if (tripWhenBusyTooLong && now - _busySince >= Tune().MaxBusySeconds) Trip(Tune().CooldownSeconds, "busy", false);
    return true;
}

void VoxelDestructionBudget::Trip(float seconds, std::string_view reason, bool clearPending) {
    (void)reason;
    // The later deadline wins, so a short trip never cuts a long one: after a low-memory trip at
    // 10 s, which lasts until 16 s, a frame-time trip at 12 s would end at 12.45 s and changes
    // nothing.
    _disabledUntil = std::max(_disabledUntil, Time::UnscaledNow() + seconds);
    ApplyEmergencyCaps(true);
    if (clearPending) VoxelDestructionDispatcher::ClearPending();
}

// The dispatcher's limits go through min, so repeated trips leave them alone: with the defaults
// the queue age drops from 0.75 to 0.5 s and the time per frame from 2 to 1.5 ms. They come before
// the manager lookup and so apply even without one.
void VoxelDestructionBudget::ApplyEmergencyCaps(bool countAsPressure) {
    (void)countAsPressure;
    _emergencyCapsApplied = true;
    *VoxelDestructionDispatcher::MaxQueuedCarves =
        std::min(*VoxelDestructionDispatcher::MaxQueuedCarves, Tune().MaxQueuedRequests);
    *VoxelDestructionDispatcher::MaxQueueAge = std::min(*VoxelDestructionDispatcher::MaxQueueAge, 0.5f);
    *VoxelDestructionDispatcher::MaxMillisecondsPerFrame =
        std::min(*VoxelDestructionDispatcher::MaxMillisecondsPerFrame, 1.5);
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!manager) return;
    manager->canMaxActiveDebrisAndIslands = true;
    manager->maxActiveDebrisAndIslands = std::min(manager->maxActiveDebrisAndIslands, Tune().EmergencyDebrisCap);
    // Zero is tested separately because a plain min would keep it.
    if (manager->maxDebrisPerFrame == 0 || manager->maxDebrisPerFrame > Tune().EmergencyDebrisPerFrame)
        manager->maxDebrisPerFrame = Tune().EmergencyDebrisPerFrame;
    ApplyFallenIslandReturn();
    if (!manager->destroying) manager->RemoveExcessDebris();
}

void VoxelDestructionBudget::ApplyFallenIslandReturn() {
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!Tune().AutoReturnFallenIslands || !manager) return;
    manager->canReturnFallenIslands = true;
    manager->returnFallenIslandDelay = std::min(manager->returnFallenIslandDelay, Tune().FallenIslandReturnDelay);
    manager->returnFallenIslandDura = std::min(manager->returnFallenIslandDura, Tune().FallenIslandReturnDuration);
}

void VoxelDestructionBudget::MarkDestructionStart() {
    _assetUnloadDirty = true;
    // Each start pushes the deadline back, so the unload waits for a quiet spell, 8 s by default
    // and at least 1 s.
    _nextAssetUnloadTime = Time::UnscaledNow() + std::max(1.0f, Tune().AssetUnloadIdleSeconds);
}

// The per-frame watch

void VoxelDestructionBudget::OnUpdate() {
    if (!Tune().Enabled) return;
    const float now = Time::UnscaledNow();
    const float frameMs = Time::UnscaledDelta() * 1000.0f;
    const bool warm = Time::FrameCount() >= warmUpFrames;
    if (warm) CheckFrameBudget(frameMs);
    if (warm && Tune().AutoTrimDebrisByCount) {
        const bool pressure = RefreshFpsPressure(now, frameMs);
        if (now >= _nextDebrisTrimTime) {
            _nextDebrisTrimTime = now + std::max(0.1f, Tune().DebrisTrimIntervalSeconds);
            TryTrimDebrisByCount(pressure);
        }
    }
    UpdateBusyTimer(now, false);
    TryUnloadAssets(now);
}

// A good frame takes one off the count instead of clearing it: five long frames, two good ones and
// five long ones count 5, 3, 8 and trip.
void VoxelDestructionBudget::CheckFrameBudget(float frameMs) {
    if (frameMs <= Tune().MaxFrameMs) {
        _overBudgetFrames = std::max(0, _overBudgetFrames - 1);
        return;
    }
    if (++_overBudgetFrames < Tune().OverBudgetFramesToTrip) return;
    _overBudgetFrames = 0;
    Trip(Tune().FramePressureCooldownSeconds, "frame time", false);
}

bool VoxelDestructionBudget::RefreshFpsPressure(float now, float frameMs) {
    if (!Tune().DebrisTrimUseFpsPressure) {
        _lowFpsSeconds = 0;
        _debrisPressureUntil = 0;
        return false;
    }
    // A threshold of zero would divide by zero below; 28 fps makes every frame of about 35.7 ms or
    // longer a slow one.
    if (Tune().DebrisTrimPressureFpsThreshold > 0) {
        const float frameSeconds = frameMs / 1000.0f;
        if (frameMs >= 1000.0f / Tune().DebrisTrimPressureFpsThreshold) {
            _lowFpsSeconds += frameSeconds;
        } else {
            // Slow time drains twice as fast as it builds: 40 ms frames reach the 2 s limit after
            // about 50, while one 20 ms frame takes back 0.04 s.
            _lowFpsSeconds = std::max(0.0f, _lowFpsSeconds - 2.0f * frameSeconds);
        }
        if (_lowFpsSeconds >= Tune().DebrisTrimPressureSustainSeconds) {
            _lowFpsSeconds = 0;
            _debrisPressureUntil = now + std::max(0.0f, Tune().DebrisTrimPressureHoldSeconds);
        }
    }
    return now < _debrisPressureUntil;
}

void VoxelDestructionBudget::TryTrimDebrisByCount(bool pressure) {
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!manager || manager->destroying) return;
    const int32_t active = static_cast<int32_t>(manager->activeDebris.size() + manager->activeOneDebris.size());
    const int32_t cap = std::max(1, pressure ? Tune().DebrisTrimPressureCap : Tune().DebrisTrimTargetCap);
    manager->canMaxActiveDebrisAndIslands = true;
    if (active <= cap) {
        // This also raises a cap that emergency mode lowered back to the trim's.
        manager->maxActiveDebrisAndIslands = cap;
        return;
    }
    // Far over the cap, a pass removes more, so that a backlog goes over a few passes rather than in one frame.
    const int32_t excess = active - cap;
    const int32_t per = std::max(1, Tune().DebrisTrimMaxRemovedPerPass);
    const int32_t catchUp = std::max(per, Tune().DebrisTrimCatchUpMaxRemovedPerPass);
    // With a cap of 80, 400 active pieces are 320 over, so this pass may remove 256 and aims for
    // 144; the next is 64 over, may remove 64 and reaches 80.
    const int32_t removable = excess > 2 * cap ? catchUp : excess <= cap ? per : std::max(per, catchUp / 2);
    manager->maxActiveDebrisAndIslands = std::max(cap, active - removable);
    ApplyFallenIslandReturn();
    manager->RemoveExcessDebris();
}

void VoxelDestructionBudget::TryUnloadAssets(float now) {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    if (!Tune().PeriodicAssetUnload || !_assetUnloadDirty || !manager || manager->destroying) return;
    if (now < _nextAssetUnloadTime) return;
    // Cleared so that one burst of destruction leads to one unload; the next start sets it again.
    _assetUnloadDirty = false;
    Assets::UnloadUnused();
}

void VoxelDestructionBudget::OnLowMemory() {
    Trip(Tune().LowMemoryCooldownSeconds, "low memory", true);
    // There is no collector to force: freeing what nothing holds is the whole of it.
    Assets::UnloadUnused();
    // The unload has just happened, so the periodic one stays off until another destruction
    // starts.
    _assetUnloadDirty = false;
    _nextAssetUnloadTime = Time::UnscaledNow() + std::max(1.0f, Tune().AssetUnloadIdleSeconds);
}

std::optional<std::string> VoxelDestructionBudget::PauseWarning(float seconds, std::string_view reason) {
    if (seconds > 0)
        return fmt::format("Voxel destruction paused for {:.1f}s: {}. Dropped={}", seconds, reason, _dropped);
    const float now = Time::UnscaledNow();
    if (now - _lastLogTime < 2.0f) return std::nullopt;
    _lastLogTime = now;
    return fmt::format("Voxel destruction throttled: {}. Dropped={}", reason, _dropped);
}

std::string VoxelDestructionBudget::TrimWarning(bool pressure, int32_t before, int32_t after) const {
    return fmt::format("Voxel debris auto-trim ({}): active {}->{}.", pressure ? "pressure" : "count", before, after);
}

}  // namespace rf
