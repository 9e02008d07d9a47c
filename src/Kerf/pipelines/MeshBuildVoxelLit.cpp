// The one call from the destruction engine into the game's greedy mesher.
#include <algorithm>

#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/runtime/BoxObj.h"
#include "destruction/VoxelMesher.h"

namespace rf::MeshBuildPipeline {
VoxelLitSource VoxelLitSource::Of(const BoxObj& box) {
    return {box.allSubList, box.voxelSize, box.voxelLitPalette, box.voxelLitMaterialTypeLut};
}

MeshPtr BuildVoxelLitFragmentMesh(const BoxObj& box) {
    return BuildVoxelLitFragmentMesh(VoxelLitSource::Of(box));
}

MeshPtr BuildVoxelLitFragmentMesh(const VoxelLitSource& source, Physics::MeshPoints* points) {
    if (points) *points = {};
    const std::vector<SubBox>& subs = source.subs;
    if (subs.empty()) return nullptr;
    int32_t sizeX = 0, sizeY = 0, sizeZ = 0;
    for (const SubBox& s : subs) {
        sizeX = std::max(sizeX, s.maxX), sizeY = std::max(sizeY, s.maxY), sizeZ = std::max(sizeZ, s.maxZ);
    }
    if (sizeX <= 0 || sizeY <= 0 || sizeZ <= 0) return nullptr;

    VoxelMesher::VoxelInput grid = VoxelMesher::VoxelInput::Empty(sizeX, sizeY, sizeZ);
    for (const SubBox& s : subs) {
        // Boxes below the lattice's origin have no cell in the grid. A box's cells along z are one run in memory.
        const int minZ = std::max(s.minZ, 0);
        if (minZ >= s.maxZ) continue;
        for (int x = std::max(s.minX, 0); x < s.maxX; ++x)
            for (int y = std::max(s.minY, 0); y < s.maxY; ++y)
                std::fill_n(grid.Colors.begin() + ptrdiff_t(grid.IndexOf(x, y, minZ)), s.maxZ - minZ, s.magicaIndex);
    }

    std::vector<Color> palette;
    const size_t count = std::min<size_t>(source.palette.size(), 256);
    for (size_t i = 0; i < count; ++i) {
        const Color32 c = source.palette[i];
        palette.push_back({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
    }
    // From the mesher's voxel units, centred on x and z and standing on y = 0, to the object's frame, centred on all
    // three axes: placed as the vertices are written, so that they are written once.
    const VoxelMesher::Placement placement{source.voxelSize, source.voxelSize * static_cast<float>(sizeY) * 0.5f};
    auto mesh = std::make_shared<Mesh>();
    const auto quads = VoxelMesher::FindQuads(grid);
    VoxelMesher::WriteMesh(*mesh, grid, quads, source.materialTypeLut, palette, placement);
    // The vertices lie on the grid's corners, one voxel apart.
    if (points) {
        VoxelMesher::Corners corners = VoxelMesher::CornerPoints(grid, quads);
        *points = {std::move(corners.pointOf), std::move(corners.firstOf), source.voxelSize};
    }
    return mesh;
}

}  // namespace rf::MeshBuildPipeline
