/*
 * Turns a voxel grid into a destructible box object and the mesh that shows it. Import merges
 * cells into sub-boxes first, since the colour count, grid index and faces are all built from
 * them. The palette is then stored in the box, and the mesh is coloured from that stored copy, so
 * both use the same rounded 8-bit colours.
 */
#include "destruction/VoxelImporter.h"

#include <set>

#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/pipelines/MeshFaces.h"
#include "Kerf/runtime/BoxObj.h"

namespace rf {
namespace {

DestructionPipeline::SubList Merge(const VoxelMesher::VoxelInput& grid) {
    // A working copy, so the merge cannot alter the caller's grid, which is needed again for the
    // mesh.
    std::vector<uint8_t> cells = grid.Colors;
    DestructionPipeline::SubList subs;
    const Int3 size(grid.SizeX, grid.SizeY, grid.SizeZ);
    for (const auto& box : DestructionPipeline::MergeGrid(cells, size, Int3(0), {}, false, 0)) subs.push_back(box.Sub);
    return subs;
}

void FillPalette(std::span<const Color> palette, std::span<const uint8_t> lut, BoxObj& box) {
    box.useVoxelLitFormat = true;
    // Entries beyond the given palette stay transparent black, while given ones become opaque
    // whatever their own alpha.
    box.voxelLitPalette.assign(256, Color32{0, 0, 0, 0});
    for (size_t i = 0; i < std::min<size_t>(palette.size(), 256); ++i) {
        const auto channel = [](float value) { return static_cast<uint8_t>(ToInt(Clamp01(value) * 255.0f)); };
        box.voxelLitPalette[i] = {channel(palette[i].r), channel(palette[i].g), channel(palette[i].b), 255};
    }
    box.voxelLitMaterialTypeLut.assign(256, 0);
    // A table of any other length is ignored and leaves all 256 types at 0.
    if (lut.size() == 256) std::ranges::copy(lut, box.voxelLitMaterialTypeLut.begin());
}

/// The grid index over the sub-boxes, and the faces that no other sub-box covers.
void FillFaces(BoxObj& box, int kdMaxSubInCell) {
    const DestructionPipeline::FlatSubs flat = DestructionPipeline::BuildFlatSubArrays({box.allSubList});
    DestructionPipeline::SpatialIndex index = DestructionPipeline::BuildGrid(flat, kdMaxSubInCell);
    box.gridOriginalIndicesArr = index.originalIndices;
    box.gridCellDataArr = index.cells;
    box.gridLeafLength = static_cast<int32_t>(index.originalIndices.size());
    box.gridCellLength = static_cast<int32_t>(index.cells.size());
    // There is just one box, so every sub-box maps to index 0 and a single meta record spans all
    // sub-boxes and grid cells.
    std::vector<int32_t> subToBox(box.allSubList.size(), 0);
    std::vector<MeshBuildPipeline::BoxMeta> meta{
        {0, static_cast<int32_t>(box.allSubList.size()), 0, box.gridCellLength, 0, 0, 0}};
    const MeshBuildPipeline::FaceInputs inputs{box.allSubList, index.originalIndices, index.cells, subToBox, meta, {},
                                               false};
    box.quadRects = MeshBuildPipeline::BuildFaces(inputs, box.allSubList, meta);
}

}  // namespace

MeshPtr VoxelImporter::CentredMesh(const VoxelMesher::VoxelInput& grid, std::span<const uint8_t> materialTypeLut,
                                   std::span<const Color> palette, float voxelSize) {
    MeshPtr mesh = VoxelMesher::GenerateMesh(grid, materialTypeLut, palette);
    std::vector<VoxelMesher::Vertex> vertices(mesh->Vertices<VoxelMesher::Vertex>().begin(),
                                              mesh->Vertices<VoxelMesher::Vertex>().end());
    // Half the height in world units: 20 cells of 0.1 give 1, so heights from 0 to 20 cells end up
    // between -1 and 1. The other two axes are only scaled.
    const float lift = voxelSize * static_cast<float>(grid.SizeY) * 0.5f;
    for (VoxelMesher::Vertex& v : vertices) {
        v.position = {voxelSize * v.position.x, voxelSize * v.position.y - lift, voxelSize * v.position.z};
    }
    std::vector<uint32_t> indices(mesh->Indices().begin(), mesh->Indices().end());
    mesh->Set(std::move(vertices), std::move(indices));
    // Comes after Set, which replaces the vertices and indices that the grouping has to work on.
    mesh->GroupByFacing();
    return mesh;
}

MeshPtr VoxelImporter::Import(const VoxelMesher::VoxelInput& grid, std::span<const Color> palette,
                              std::span<const uint8_t> materialTypeLut, float voxelSize, BoxObj& box) {
    box.allSubList = Merge(grid);
    box.voxelSize = voxelSize;
    box.voxelSize3D = Vec3(voxelSize);
    box.canCusVoxelSize = true;
    box.cusVoxelSize = voxelSize;
    box.sizeX = voxelSize * static_cast<float>(grid.SizeX);
    box.sizeY = voxelSize * static_cast<float>(grid.SizeY);
    box.sizeZ = voxelSize * static_cast<float>(grid.SizeZ);
    box.lastLossyScale = Vec3(1.0f);
    // Counts the distinct palette indices that the sub-boxes really use, so three used colours
    // give 3 even with a full palette of 256.
    std::set<uint8_t> used;
    for (const SubBox& s : box.allSubList) used.insert(s.magicaIndex);
    box.totalColors = static_cast<int32_t>(used.size());
    FillPalette(palette, materialTypeLut, box);
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    // An import may run with no manager present, and 35 then serves as the cell limit.
    FillFaces(box, manager ? manager->kdMaxSubInCell : 35);
    std::vector<Color> meshPalette;
    // Read back from the box, so FillPalette must have run before this.
    for (const Color32 c : box.voxelLitPalette) meshPalette.push_back(c.ToColor());
    return CentredMesh(grid, box.voxelLitMaterialTypeLut, meshPalette, voxelSize);
}

}  // namespace rf
