#pragma once

#include <functional>
#include <span>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

namespace rf {

/// The voxel vertex that the destruction engine's meshes use: position, normal, palette colour with the material
/// type in alpha, the palette-strip coordinate, and the face's planar coordinate. 44 bytes.
struct VoxelVertex {
    Vec3 pos;
    Vec3 nrm;
    Color32 color;
    Vec2 uv;
    Vec2 uv1;

    static const VertexLayout& Layout();
};

/// A palette index for each cell of a model, or -1 where it is empty.
using VoxelFill = std::function<int(const Int3& cell)>;

/// One quad for each face that borders an empty cell, centred in x and z and standing on y = 0.
/// `palette` gives the colour and `materialTypes` the type of each palette index.
MeshPtr BuildVoxelModel(const Int3& size, float voxelSize, const VoxelFill& fill, std::span<const Color32> palette,
                        std::span<const uint8_t> materialTypes);

}  // namespace rf
