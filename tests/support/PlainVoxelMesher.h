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

/// The quads' mesh written vertex by vertex, with its bounds measured from the vertices and its drawn order grouped
/// from the triangles' corners: the oracle of the fast writer, which must write the same bytes.
MeshPtr WriteMesh(const VoxelMesher::VoxelInput& input, std::span<const VoxelMesher::Quad> quads,
                  std::span<const uint8_t> lut, std::span<const Color> palette, VoxelMesher::Placement placement);

}  // namespace PlainVoxelMesher

/// A ball of `radius` voxels in a cube of `side`, in a few palette indexes.
VoxelMesher::VoxelInput SphereGrid(int side, float radius);

}  // namespace rf
