#pragma once

#include <cstdint>

namespace rf {

/// One axis-aligned cuboid of voxels in its object's lattice, all of one palette index. Maxima are exclusive.
struct SubBox {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t minZ = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    int32_t maxZ = 0;
    uint8_t magicaIndex = 0;  ///< 0 to 254: the dense grids of the cut mark an empty cell with 255.
    int32_t quadStart = 0;    ///< The sub-box's faces in its object's face list; quadEnd 0 means none recorded.
    int32_t quadEnd = 0;

    /// The number of voxels, without overflow for any bounds.
    int64_t Volume() const { return int64_t{maxX - minX} * int64_t{maxY - minY} * int64_t{maxZ - minZ}; }
    bool SameBounds(const SubBox& o) const {
        return minX == o.minX && minY == o.minY && minZ == o.minZ && maxX == o.maxX && maxY == o.maxY && maxZ == o.maxZ;
    }
    bool operator==(const SubBox&) const = default;
};

/// One cell of a spatial index over an object's sub-boxes: its lattice box and its entries in the index's leaf array.
struct CellData {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t minZ = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    int32_t maxZ = 0;
    int32_t rangeStart = 0;
    int32_t rangeEnd = 0;

    bool operator==(const CellData&) const = default;
};

/// The marker of an empty cell in the dense voxel grids.
inline constexpr uint8_t emptyVoxel = 255;

}  // namespace rf
