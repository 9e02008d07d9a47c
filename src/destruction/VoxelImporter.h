#pragma once

#include <span>

#include "destruction/VoxelMesher.h"

namespace rf {

class BoxObj;

/// Turns a model's grid into a voxel object's data: what nothing else makes of a model.
class VoxelImporter {
public:
    /// Fills the object's sub-boxes (merged, one palette index each), sizes, voxel size, palette, material table,
    /// grid index and face list, and returns its first mesh, centred on the object. `palette` is linear.
    static MeshPtr Import(const VoxelMesher::VoxelInput& grid, std::span<const Color> palette,
                          std::span<const uint8_t> materialTypeLut, float voxelSize, BoxObj& box);

    /// The voxel-lit mesh of a grid: the mesher's, scaled by the voxel size and centred on all three axes.
    static MeshPtr CentredMesh(const VoxelMesher::VoxelInput& grid, std::span<const uint8_t> materialTypeLut,
                               std::span<const Color> palette, float voxelSize);
};

}  // namespace rf
