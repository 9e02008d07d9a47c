#pragma once

#include <cstdint>

namespace rf::DestructionPipeline {

/// The most voxels that the grids of one cut may hold together.
inline constexpr int64_t maxVoxelCount = 59652323;

/// Radial settings that would need more segment or ring slots than these for one object are refused.
inline constexpr int64_t maxRadialSegmentSlots = 65536;
inline constexpr int64_t maxRadialRingSlots = 4096;

}  // namespace rf::DestructionPipeline
