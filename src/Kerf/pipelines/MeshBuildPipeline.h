#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Kerf/pipelines/MeshFaces.h"
#include "Kerf/runtime/BoxTrans.h"
#include "Kerf/runtime/SubBox.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/tasks/Task.h"

namespace rf {
class BoxObj;
}

namespace rf::MeshBuildPipeline {

/// What one batch build gives back per object: its mesh (null where none was asked for), its sub-boxes with their
/// new face ranges, and its face list. All three are empty when the build stopped.
struct BuildResult {
    std::vector<MeshPtr> meshes;
    std::vector<std::vector<SubBox>> subs;
    std::vector<std::vector<QuadRect>> faces;

    bool Empty() const { return subs.empty(); }
};

/// The inputs of one batch build, one entry per object in every per-object vector.
struct BuildInputs {
    std::vector<std::vector<SubBox>> allSubArrays;
    std::vector<std::vector<CellData>> kdCellDataArrays;  ///< The index that the neighbour search walks.
    std::vector<std::vector<int32_t>> kdOriginalIndicesArrays;
    std::vector<DestructionPipeline::BoxTrans> boxTransforms;
    std::vector<std::vector<QuadRect>> existingQuads;
    std::vector<Color32> flatPaletteColors;    ///< 256 per object, or empty.
    std::vector<uint8_t> flatMaterialTypeLut;  ///< 256 per object, or empty.
    /// Which objects need a mesh; empty means all. Meshes that nobody displays are not built.
    std::vector<bool> meshWanted;
};

/// The faces and meshes of many objects in one chain of jobs: hidden-face removal, then the geometry. Waits for
/// each stage through the engine manager (at once when `sync`) and stops with the empty result once it is exiting.
Task<BuildResult> BuildAccurate(BuildInputs inputs, bool sync, int maxFrames, bool nonDestructionCall,
                                bool canUseExistingQuads);

/// The greedy meshes of a cut's voxel-lit objects, being made on a worker.
class VoxelLitMeshes;
using VoxelLitMeshesPtr = std::shared_ptr<VoxelLitMeshes>;

/// Begins the greedy meshes of the voxel-lit objects that a cut made, so that a worker makes them while this thread
/// goes on with the objects' kd trees and faces. Hand them to the build of the same objects, which must not change
/// in between.
VoxelLitMeshesPtr StartVoxelLitMeshes(const std::vector<Ref<BoxObj>>& boxes);

/// Gives every object its render mesh, its sub-boxes with new face ranges and its face list. Voxel-lit objects are
/// meshed by the greedy mesher instead, or keep their mesh outside a cut; `litMeshes`, begun for these objects, saves
/// beginning them here.
Task<> BuildAccurate(std::vector<Ref<BoxObj>> boxes, bool sync, int maxFrames, bool nonDestructionCall,
                     bool canUseExistingQuads, VoxelLitMeshesPtr litMeshes = nullptr);

/// What a voxel-lit object's greedy mesh is made from, copied off the object so that a worker can make the mesh.
struct VoxelLitSource {
    std::vector<SubBox> subs;
    float voxelSize = 0;
    std::vector<Color32> palette;
    std::vector<uint8_t> materialTypeLut;

    static VoxelLitSource Of(const BoxObj& box);
};

/// The object's sub-boxes through the greedy voxel mesher with its palette, centred in its frame; null without voxels.
MeshPtr BuildVoxelLitFragmentMesh(const BoxObj& box);
/// `points`, where given, is told which of the mesh's vertices coincide, for cooking the mesh; empty where that is
/// not known.
MeshPtr BuildVoxelLitFragmentMesh(const VoxelLitSource& source, Physics::MeshPoints* points = nullptr);

/// One mesh per kd cell of every object, object after object, in the object's transform space.
struct CellMeshes {
    std::vector<MeshPtr> meshes;
    std::vector<int32_t> cellOwners;       ///< The object of each mesh.
    std::vector<int32_t> cellStartPerBox;  ///< Each object's first mesh.

    bool Empty() const { return meshes.empty(); }
};

Task<CellMeshes> BuildAccuratePerKdCell(std::vector<Ref<BoxObj>> boxes, bool sync, int maxFrames);

/// The cell meshes of one object, in cell order; empty when it has none or the build stopped.
Task<std::vector<MeshPtr>> BuildAccuratePerKdCell(Ref<BoxObj> box, bool sync, int maxFrames);

/// The flat palette of a build: 256 colours and material ids per object when any object is voxel-lit with a
/// palette, else both empty.
void FlatPalette(const std::vector<BoxObj*>& boxes, std::vector<Color32>& colors, std::vector<uint8_t>& lut);

}  // namespace rf::MeshBuildPipeline
