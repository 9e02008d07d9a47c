#pragma once

#include <atomic>

#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/pipelines/HitVolume.h"

namespace rf::DestructionPipeline {

/// What every pattern of one group works on: the group's cells [gridStart, gridStart + count) of the grid.
struct FragGroup {
    const std::vector<FragTarget>& targets;
    const std::vector<BoxTrans>& boxData;
    HitGrid& grid;
    std::vector<uint8_t>& oobFlags;
    std::vector<uint8_t>& hitBoxes;
    const std::vector<Int3>& hitMin;
    const CallerData& request;
    int first = 0;  ///< Sorted index of the group's first object.
    int count = 0;  ///< Its number of objects.
    int32_t gridStart = 0;
    int32_t cellCount = 0;

    /// Several workers may flag one object at once.
    void FlagHit(int box) const { std::atomic_ref<uint8_t>(hitBoxes[box]).store(1, std::memory_order_relaxed); }
};

/// Each pattern runs its jobs and waits through the context; they return false when the manager is exiting.
Task<bool> FragmentStandard(const FragGroup& group, const StageContext& context);
Task<bool> FragmentSlab(const FragGroup& group, const StageContext& context);
Task<bool> FragmentRadial(const FragGroup& group, const StageContext& context);

/// One object's cracks in plane coordinates (u, v) around the hit point, and its rings.
struct RadialBox {
    bool refused = false;
    float crackThicknessSq = 0;
    float hitRadiusSq = 0;  ///< The crack sphere: the crack length, squared.
    Vec3 planeForward, planeRight;
    std::vector<std::vector<Vec2>> spokes;  ///< The points of each spoke, the hit point first.
    std::vector<float> rings;
    float ringNoiseAmplitude = 0, ringNoiseFrequency = 0, ringThickness = 0;
    RadialRingGenType ringGenMode = RadialRingGenType::Perfect;
};

/// Builds one object's cracks, or refuses settings that would need absurd amounts of memory or time.
RadialBox BuildRadialData(const FragSettings& f, const FragTarget& target, const BoxTrans& t, const CallerData& c);

/// F_b of every object: the request's strength times the pattern's norm, scaled, times the object's multiplier.
std::vector<float> FallOffFactors(const CallerData& request, const std::vector<BoxTrans>& boxData, float norm);

inline constexpr float FallOffNormStandard = 0.025f;
inline constexpr float FallOffNormSlab = 0.055f;

}  // namespace rf::DestructionPipeline
