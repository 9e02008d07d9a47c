/*
 * Plain data that selects a fragmentation pattern and holds the parameters of all patterns side by
 * side, with defaults that also serve radial targets without settings.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Vector.h"

namespace rf {

enum class FragmentType : int32_t { Standard = 0, Slab = 1, Splinter = 2, Radial = 3 };
enum class SplinterAxisMode : int32_t { Auto = 0, X = 1, Y = 2, Z = 3 };
enum class RadialPlaneMode : int32_t { Auto = 0, X = 1, Y = 2, Z = 3, Custom = 4 };
enum class RadialRingGenType : int32_t { Perfect = 0, Square = 1, Sawtooth = 2 };

/// A voxel object's authored fragmentation pattern and its parameters.
struct FragSettings {
    std::string assetName = "FragSettings";
    FragmentType fragmentType = FragmentType::Slab;
    float outRadiusScaleMul = 1;  ///< Scale of a kept block at the hit centre; above 1 it is clipped to the grid.
    bool canRandomSlabAxis = false;
    int32_t fixedSlabPrimaryAxis = 2;
    int32_t fixedSlabSecondaryAxis = 2;
    int32_t fixedSlabTertiaryAxis = 2;
    // Used in place of the fixed sizes when canRandomSlabAxis is set; where y is not above x, the
    // size is x.
    Int2 slabRangePrimary{2, 3};
    Int2 slabRangeSecondary{1, 3};
    Int2 slabRangeTertiary{4, 6};
    bool canRandomSplinterAxis = false;
    int32_t fixedSplinterPrimaryAxis = 6;
    int32_t fixedSplinterSecondaryAxis = 1;
    int32_t fixedSplinterTertiaryAxis = 1;
    Int2 splinterRangePrimary{4, 8};
    Int2 splinterRangeSecondary{1, 2};
    Int2 splinterRangeTertiary{1, 2};
    SplinterAxisMode splinterAxisMode = SplinterAxisMode::Auto;
    bool canCluster = false;
    int32_t maxClusterRadius = 5;
    bool useDiscMask = true;
    bool radialWeight = true;
    // Exponent of the claim weight (1 - distance² / radius²): higher values thin out a cluster's
    // rim.
    float densityFallExp = 1;
    int32_t radialSpokes = 6;
    // Multiplies the hit radius, or the largest box bound in box mode.
    float crackLengthMultiplier = 1;
    float minSegmentLength = 0.2f;
    float maxSegmentLength = 0.5f;
    float maxZigZagAngleDeg = 30;
    // In voxels, measured to either side of the crack's centre line.
    int32_t crackThickness = 1;
    float ringDensity = 0.5f;
    // With a crack length of 10, the defaults give 10 * 0.8 * 0.5 = 4 base rings.
    float ringCoverage = 0.8f;
    float ringGrowthExp = 1.2f;
    float ringFalloff = 0.3f;
    int32_t ringThickness = 1;
    RadialRingGenType radialRingGenType = RadialRingGenType::Perfect;
    float ringNoiseAmplitude = 0.025f;
    float ringNoiseFrequency = 0.5f;
    RadialPlaneMode planeMode = RadialPlaneMode::Auto;
    // Read in Custom mode; it need not have unit length but must not be zero.
    Vec3 radialPlaneNormal{0, 1, 0};
    Vec3 radialPlaneForward{0, 0, 1};
};

}  // namespace rf
