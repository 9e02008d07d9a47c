#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Kerf/pipelines/MeshFaces.h"
#include "Kerf/pipelines/MeshVertex.h"
#include "Kerf/runtime/BoxTrans.h"

namespace rf::MeshBuildPipeline {

// The worker jobs of the mesh builds. Each reads shared inputs and writes only its own entries of the outputs;
// the buffers belong to the build that schedules them and outlive the jobs.

/// One mesh's data as the jobs write it: its vertices, its indices and its one sub-mesh's index count.
struct MeshData {
    std::vector<BoxVert> vertices;
    std::vector<uint32_t> indices;
    int32_t subMeshIndexCount = 0;
};

/// The visible faces of each sub-box, into its stream slot, and their count. A sub-box whose recorded faces are
/// reused only counts them: the flatten step copies them from the recorded list, without a slot of their own.
struct ClipCountAndWriteJob {
    std::span<const SubBox> Subs;
    std::span<const int32_t> KdOriginalIndices;
    std::span<const CellData> KdCells;
    std::span<const int32_t> SubToBox;
    std::span<const rf::MeshBuildPipeline::BoxMeta> BoxMeta;
    std::span<const QuadRect> ExistingQuads;
    std::span<std::vector<QuadRect>> RectStream;
    std::span<int32_t> QuadCounts;
    bool CanUseExistingQuads = false;

    void Execute(int subIdx) const;
};

/// Each sub-box's first face in the build's face buffer, the total, and each object's face range.
struct QuadPrefixSumJob {
    std::span<const int32_t> Counts;
    std::span<int32_t> Prefix;
    int32_t* Total = nullptr;
    std::span<rf::MeshBuildPipeline::BoxMeta> BoxMeta;

    void Execute() const;
};

/// Copies each sub-box's faces, from its stream slot or from the recorded faces it reuses, into the face buffer and
/// records its range within its object's faces.
struct StreamFlattenJob {
    std::span<const std::vector<QuadRect>> Stream;
    std::span<const int32_t> Prefix;
    std::span<const int32_t> QuadCounts;
    std::span<const int32_t> SubToBox;
    std::span<const rf::MeshBuildPipeline::BoxMeta> BoxMeta;
    std::span<QuadRect> Rects;
    std::span<SubBox> Subs;
    /// The recorded faces that the clip step counted without copying them into the stream.
    std::span<const QuadRect> ExistingQuads;
    bool CanUseExistingQuads = false;

    void Execute(int subIdx) const;
};

/// The quads of one sub-box in its object's frame.
struct EmitGeometryPerSubJob {
    std::span<const int32_t> QuadPrefix;
    std::span<const int32_t> QuadCounts;
    std::span<const QuadRect> Rects;
    std::span<const SubBox> Subs;
    std::span<const DestructionPipeline::BoxTrans> BoxTransArr;
    std::span<const int32_t> SubToBox;
    std::span<const rf::MeshBuildPipeline::BoxMeta> BoxMeta;
    std::span<const Color32> PaletteColors;
    std::span<const uint8_t> MaterialTypeLut;
    std::span<MeshData> Mda;  ///< An entry without room for its faces is left alone: nobody shows its mesh.
    bool NonDestructionCall = false;

    void Execute(int subIdx) const;
};

/// Each object's one sub-mesh: all of its indices.
struct FinalizeSubMeshesJob {
    std::span<const rf::MeshBuildPipeline::BoxMeta> BoxMeta;
    std::span<MeshData> Mda;

    void Execute(int boxIdx) const;
};

/// Per kd cell: the faces of the sub-boxes that it lists.
struct QuadSumPerCellJob {
    std::span<const CellData> KdCells;
    std::span<const int32_t> KdOriginalIndices;
    std::span<const SubBox> Subs;
    std::span<int32_t> QuadsPerCell;

    void Execute(int cellIdx) const;
};

/// One kd cell's mesh in its object's transform space.
struct EmitGeometryPerCellBatchJob {
    std::span<const QuadRect> Quads;
    std::span<const SubBox> Subs;
    std::span<const CellData> KdCells;
    std::span<const int32_t> KdOriginalIndices;
    std::span<const DestructionPipeline::BoxTrans> BoxTransNa;
    std::span<const Vec3> BoxPivots;
    std::span<const Vec3> InvLossies;
    std::span<const int32_t> SelectedCells;
    std::span<const int32_t> CellOwner;
    bool EmitLocalSpace = true;
    std::span<const Color32> PaletteColors;
    std::span<const uint8_t> MaterialTypeLut;
    std::span<MeshData> Mda;

    void Execute(int i) const;
};

}  // namespace rf::MeshBuildPipeline
