#pragma once

#include <bit>
#include <cstdint>

#include "Kerf/pipelines/PipelineTypes.h"

namespace rf::DestructionPipeline {

/// The hit volume of a request, with the three tests that every pattern makes on a voxel or a block: far outside,
/// fully inside with a slack, and all corners inside. All in 32-bit floats, in a fixed order of evaluation.
struct HitVolume {
    Vec3 hit;
    float radius = 0;  ///< 0 in box mode.
    bool boxMode = false;
    Vec4 iq{0, 0, 0, 1};  ///< The inverse rotation of the hit box.
    Vec3 half;            ///< Half-extents of the hit box.

    static HitVolume Of(const CallerData& c);

    float DistanceSq(const Vec3& q) const {
        const Vec3 d = q - hit;
        return (d.x * d.x + d.y * d.y) + d.z * d.z;
    }
    Vec3 Local(const Vec3& q) const;

    /// A voxel: the slack is half its diagonal, its corners those of the unit cell around `centre` (lattice units).
    bool IsVoxelCenterFarOutside(const Vec3& p, float voxelSize) const { return FarOutside(p, voxelSize * 0.8660254f); }
    bool IsVoxelCenterFullyInside(const Vec3& p, float voxelSize) const {
        return FullyInside(p, voxelSize * 0.8660254f);
    }
    bool AreAllVoxelCornersInside(const Vec3& centre, const BoxTrans& t) const {
        return AllCornersInside(centre, Vec3(0.5f), t);
    }

    /// A block of the slab patterns: the slack is its half diagonal `h`, its corners those of a block of `size`
    /// voxels around `gridCentre`, which the hit interval's minimum moves into the lattice.
    bool IsFragmentCenterFarOutside(const Vec3& p, float h) const { return FarOutside(p, h); }
    bool IsFragmentCenterFullyInside(const Vec3& p, float h) const { return FullyInside(p, h); }
    bool AreAllFragmentCornersInside(const Vec3& gridCentre, const Int3& size, const BoxTrans& t,
                                     const Int3& hitMin) const {
        return AllCornersInside(gridCentre + Vec3(hitMin), Vec3(size) / 2.0f, t);
    }

private:
    bool FarOutside(const Vec3& p, float slack) const;
    bool FullyInside(const Vec3& p, float slack) const;

    /// The eight corners `centre` ± `extent` of a lattice box, mapped to the world by the object's pose.
    bool AllCornersInside(const Vec3& centre, const Vec3& extent, const BoxTrans& t) const;
};

/// Bits 0x3F7FFFF0: the factor that every fall-off is multiplied by.
inline const float fallOffScale = std::bit_cast<float>(0x3F7FFFF0u);

/// Marsaglia's 32-bit xorshift (13, 17, 5), the generator of the slab and radial patterns.
struct XorShift32 {
    uint32_t state;

    explicit XorShift32(uint32_t seed) : state(seed) { Advance(); }
    void Advance() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
    }
    uint32_t Draw() {
        const uint32_t o = state;
        Advance();
        return o;
    }
    uint32_t NextUInt() { return Draw() - 1u; }
    float NextFloat() { return std::bit_cast<float>(0x3F800000u | (Draw() >> 9)) - 1.0f; }
    int32_t NextInt(int32_t min, int32_t max) {
        const uint64_t range = static_cast<uint32_t>(max - min);
        return min + static_cast<int32_t>((uint64_t{Draw()} * range) >> 32);
    }
};

}  // namespace rf::DestructionPipeline
