#pragma once

#include "destruction/VoxelMesher.h"

namespace rf {

/// The greedy mesher's face sweep done cell by cell, as it is first described: the oracle of the fast one, which
/// must find the same quads in the same order.
namespace PlainVoxelMesher {

std::vector<VoxelMesher::Quad> FindQuads(const VoxelMesher::VoxelInput& input, std::span<const uint8_t> lut,
                                         std::span<const Color> palette);

/// The whole mesh, with the sweep above and the fast mesher's vertex writer.
MeshPtr GenerateMesh(const VoxelMesher::VoxelInput& input, std::span<const uint8_t> lut,
                     std::span<const Color> palette);

}  // namespace PlainVoxelMesher

/// A ball of `radius` voxels in a cube of `side`, in a few palette indexes.
VoxelMesher::VoxelInput SphereGrid(int side, float radius);

}  // namespace rf
