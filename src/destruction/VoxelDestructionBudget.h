#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/RunSingleton.h"

namespace rf {

/// The budget's tuning. Nothing in the game changes it at run time; the low-end values are declared for devices
/// that the budget detects but does not yet treat differently.
struct DestructionBudgetTuning {
    bool Enabled = true;
    float MaxFrameMs = 45;
    int32_t OverBudgetFramesToTrip = 8;
    float CooldownSeconds = 1.85f;
    float FramePressureCooldownSeconds = 0.45f;
    float LowMemoryCooldownSeconds = 6;
    float MaxBusySeconds = 1.75f;
    int32_t MaxStartsPerFrame = 3;
    int32_t MaxQueuedRequests = 96;
    int32_t EmergencyDebrisCap = 80;
    int32_t EmergencyDebrisPerFrame = 12;
    int32_t MaxDynamicTargetsPerCut = 8;
    int32_t EmergencyMaxDynamicTargetsPerCut = 4;
    float MaxRadius = 4;
    float EmergencyMaxRadius = 2.5f;
    float PressureTargetHitInterval = 0.05f;
    int32_t SimpleColliderSubBoxLimit = 4;
    int32_t EmergencySimpleColliderSubBoxLimit = 24;
    bool AutoReturnFallenIslands = false;
    float FallenIslandReturnDelay = 4;
    float FallenIslandReturnDuration = 2;
    bool AutoTrimDebrisByCount = true;
    float DebrisTrimIntervalSeconds = 0.5f;
    int32_t DebrisTrimTargetCap = 80;
    int32_t DebrisTrimPressureCap = 50;
    int32_t DebrisTrimMaxRemovedPerPass = 64;
    int32_t DebrisTrimCatchUpMaxRemovedPerPass = 256;
    bool DebrisTrimUseFpsPressure = true;
    float DebrisTrimPressureFpsThreshold = 28;
    float DebrisTrimPressureSustainSeconds = 2;
    float DebrisTrimPressureHoldSeconds = 4;
    bool PeriodicAssetUnload = true;
    float AssetUnloadIdleSeconds = 8;
    int32_t LowEndMemoryMb = 3500;
    int32_t LowEndProcessorCount = 4;

    float LowEndMaxFrameMs = 34;
    int32_t LowEndMaxStartsPerFrame = 1;
    int32_t LowEndMaxQueuedRequests = 32;
    int32_t LowEndDebrisCap = 45;
    int32_t LowEndDebrisPerFrame = 8;
    int32_t LowEndMaxDynamicTargetsPerCut = 4;
    float LowEndMaxRadius = 1.5f;
    float LowEndTargetHitInterval = 0.09f;
    int32_t LowEndSimpleColliderSubBoxLimit = 32;
    float EmergencyDebrisReturnDelay = 3, EmergencyDebrisReturnDuration = 2;
    float LowEndDebrisReturnDelay = 1.75f, LowEndDebrisReturnDuration = 1.25f;
    float LowEndFallenIslandReturnDelay = 2, LowEndFallenIslandReturnDuration = 1;
    int32_t LowEndDebrisTrimTargetCap = 45, LowEndDebrisTrimPressureCap = 30;
    float DebrisTrimReturnDelay = 1.5f, DebrisTrimReturnDuration = 1;
    float LowEndDebrisTrimReturnDelay = 1, LowEndDebrisTrimReturnDuration = 0.75f;
    float LowEndDebrisTrimPressureFpsThreshold = 24;
};

/// Keeps voxel cutting inside a phone's frame: admits or refuses each cut, carve and repeated hit; trips into a
/// cooldown when frames run long, the engine stays busy or memory runs low; under any pressure switches for good
/// into an emergency mode with lower limits; and trims the oldest debris. Gameplay-critical cuts pass every test.
class VoxelDestructionBudget : public RunSingleton<VoxelDestructionBudget> {
public:
    static constexpr std::string_view ObjectName = "[VoxelDestructionBudget]";
    static inline Static<DestructionBudgetTuning> Tuning;

    /// Whether a cut may start now. `immediate` does not change the answer.
    static bool TryBeginDestruction(float radius, bool immediate, bool gameplayCritical);
    /// Whether an ordinary carve may enter the dispatcher's queue.
    static bool TryAdmitQueuedRequest(float radius);
    /// Whether this target may be cut again so soon. `radius` does not change the answer.
    static bool TryAdmitTargetHit(int32_t targetId, float radius, bool immediate);
    /// Whether the dispatcher may run ordinary carves this frame.
    static bool CanRunQueuedWork();
    /// The dynamic bodies that one cut may take; unlimited while the budget is off or the game is not playing.
    static int32_t GetDynamicTargetLimitPerCut();
    /// Whether a fragment of `subCount` sub-boxes gets one box collider per sub-box. Never makes the instance.
    static bool ShouldUseSimpleFragmentColliders(int32_t subCount, bool runtimeFragment);
    static bool IsCoolingDown();
    static int32_t DroppedDestructions();
    static bool LowEndDevice();

    /// Installs the limits that the destruction engine asks for while it cuts.
    static void InstallEngineLimits();
    /// After the first scene: makes the instance when the budget is on and none exists yet.
    static void AutoInitialize();

    bool EmergencyMode() const { return _emergencyCapsApplied; }
    /// True while dynamic quality holds: emergency mode, long frames, or a half-full queue.
    bool DynamicQualityActive() const;

    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool BeginDestruction(float radius, bool gameplayCritical);
    bool AdmitQueuedRequest(float radius);
    bool AdmitTargetHit(int32_t targetId, bool immediate);
    bool GateOpen();
    float RadiusLimit() const;
    int32_t DynamicTargetLimit() const;
    bool CoolingDown(float now) const { return now < _disabledUntil; }
    bool UpdateBusyTimer(float now, bool tripWhenBusyTooLong);
    void Trip(float seconds, std::string_view reason, bool clearPending);
    void ApplyEmergencyCaps(bool countAsPressure);
    void ApplyFallenIslandReturn();
    void MarkDestructionStart();
    void PruneTargets(float now);
    void CheckFrameBudget(float frameMs);
    bool RefreshFpsPressure(float now, float frameMs);
    void TryTrimDebrisByCount(bool pressure);
    void TryUnloadAssets(float now);
    void OnLowMemory();
    /// Diagnostics that nothing prints yet: a pause or throttle line (null at most once per 2 s), and a trim line.
    std::optional<std::string> PauseWarning(float seconds, std::string_view reason);
    std::string TrimWarning(bool pressure, int32_t before, int32_t after) const;

    bool _assetUnloadDirty = false;
    float _nextAssetUnloadTime = 0;
    bool _lowEndDevice = false;
    bool _emergencyCapsApplied = false;
    float _disabledUntil = 0;
    float _busySince = -1;
    float _lastLogTime = -999;
    float _lowFpsSeconds = 0;
    float _debrisPressureUntil = 0;
    float _nextDebrisTrimTime = 0;
    int32_t _overBudgetFrames = 0;
    int64_t _startFrame = -1;
    int32_t _startsThisFrame = 0;
    int32_t _dropped = 0;
    int32_t _targetHitChecks = 0;
    std::unordered_map<int32_t, float> _nextTargetCutTime;
};

}  // namespace rf
