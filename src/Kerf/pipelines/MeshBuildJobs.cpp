/*
 * Holds the bodies of the worker jobs, which follow one pattern: count first, then write into room
 * set aside from the counts. For whole objects, the clip job's counts become offsets in the prefix
 * sum, and the flatten and emit jobs write at those offsets. For kd cells, the summed counts size
 * each mesh before it is filled. The clip and flatten jobs must get the same recorded faces and
 * reuse flag, or counts and copies would disagree.
 */
#include "Kerf/pipelines/MeshBuildJobs.h"

#include <optional>

namespace rf::MeshBuildPipeline {
namespace {

// Rotates by a unit quaternion without building a matrix. For q = (0, 0, 1, 0), a half turn about
// z, and r = (1, 0, 0), t is (0, 2, 0) and the result is (-1, 0, 0).
Vec3 RotateBy(const Vec4& q, const Vec3& r) {
    const Vec3 t = 2.0f * Cross(Vec3(q), r);
    return r + q.w * t + Cross(Vec3(q), t);
}

/// The recorded faces that a sub-box reuses, or none when its faces are found anew.
std::optional<std::span<const QuadRect>> Reused(std::span<const QuadRect> existingQuads, bool canUseExistingQuads,
                                                const SubBox& s, const BoxMeta& meta) {
    if (!canUseExistingQuads || s.quadEnd == 0) return std::nullopt;
    // Recorded ranges are relative to their object: with eQuadsStart 40, the range 3 to 7 gives 4
    // faces from 43 on. An empty range such as 5 to 5 still counts as reused, with no faces.
    return existingQuads.subspan(meta.eQuadsStart + s.quadStart, std::max(s.quadEnd - s.quadStart, 0));
}

}  // namespace

void ClipCountAndWriteJob::Execute(int subIdx) const {
    // Most sub-boxes of a cut object keep their faces: a copy of each into a list of its own was a thousand
    // allocations a shot.
    if (const auto reused = Reused(ExistingQuads, CanUseExistingQuads, Subs[subIdx], BoxMeta[SubToBox[subIdx]])) {
        RectStream[subIdx].clear();
        QuadCounts[subIdx] = static_cast<int32_t>(reused->size());
        return;
    }
    const FaceInputs inputs{Subs, KdOriginalIndices, KdCells, SubToBox, BoxMeta, ExistingQuads, CanUseExistingQuads};
    ClipCountAndWrite(inputs, subIdx, RectStream[subIdx]);
    QuadCounts[subIdx] = static_cast<int32_t>(RectStream[subIdx].size());
}

void QuadPrefixSumJob::Execute() const {
    int32_t sum = 0;
    for (size_t j = 0; j < Counts.size(); ++j) {
        // Exclusive sum: counts 2, 0, 3 give prefixes 0, 2, 2 and a total of 5.
        Prefix[j] = sum;
        sum += Counts[j];
    }
    *Total = sum;
    int32_t start = 0;
    // Relies on the objects' sub-boxes lying back to back in order. The running start also serves
    // an object without sub-boxes, whose subStart may lie past the end of Prefix.
    for (rf::MeshBuildPipeline::BoxMeta& meta : BoxMeta) {
        meta.quadStart = start;
        meta.quadCount = 0;
        for (int j = meta.subStart; j < meta.subStart + meta.subCount; ++j) meta.quadCount += Counts[j];
        start += meta.quadCount;
    }
}

void StreamFlattenJob::Execute(int subIdx) const {
    const auto reused = Reused(ExistingQuads, CanUseExistingQuads, Subs[subIdx], BoxMeta[SubToBox[subIdx]]);
    const std::span<const QuadRect> faces = reused ? *reused : std::span<const QuadRect>(Stream[subIdx]);
    std::ranges::copy(faces, Rects.begin() + Prefix[subIdx]);
    const int32_t objectStart = Prefix[BoxMeta[SubToBox[subIdx]].subStart];
    // Overwrites the recorded range that Reused read above, so this runs once per sub-box. With
    // prefix 12 and an object start of 9, 2 faces get the range 3 to 5.
    Subs[subIdx].quadStart = Prefix[subIdx] - objectStart;
    Subs[subIdx].quadEnd = Subs[subIdx].quadStart + static_cast<int32_t>(faces.size());
}

void EmitGeometryPerSubJob::Execute(int subIdx) const {
    const int32_t count = QuadCounts[subIdx];
    if (count <= 0) return;
    const int32_t b = SubToBox[subIdx];
    MeshData& mesh = Mda[b];
    // Rects spans the whole build but each mesh starts at 0, so the face's place is taken relative
    // to its object.
    const int32_t first = QuadPrefix[subIdx] - QuadPrefix[BoxMeta[b].subStart];
    if (std::ssize(mesh.vertices) < 4 * int64_t{first + count}) return;
    const SubBox& s = Subs[subIdx];
    const BuildPalette palette{PaletteColors, MaterialTypeLut};
    EmitGeometryPerSub(s, Rects.subspan(QuadPrefix[subIdx], count), BoxTransArr[b], NonDestructionCall,
                       palette.ColorOf(b, s.magicaIndex), first, mesh.vertices, mesh.indices);
}

void FinalizeSubMeshesJob::Execute(int boxIdx) const {
    Mda[boxIdx].subMeshIndexCount = static_cast<int32_t>(Mda[boxIdx].indices.size());
}

void QuadSumPerCellJob::Execute(int cellIdx) const {
    const CellData& cell = KdCells[cellIdx];
    int32_t sum = 0;
    // A sub-box listed by several cells counts in each of them, just as the emit job writes it
    // into each.
    for (int e = cell.rangeStart; e < cell.rangeEnd; ++e) {
        const SubBox& s = Subs[KdOriginalIndices[e]];
        sum += s.quadEnd - s.quadStart;
    }
    QuadsPerCell[cellIdx] = sum;
}

void EmitGeometryPerCellBatchJob::Execute(int i) const {
    const int32_t c = SelectedCells[i];
    const int32_t o = CellOwner[c];
    MeshData& mesh = Mda[i];
    const CellData& cell = KdCells[c];
    mesh.subMeshIndexCount = 0;
    if (cell.rangeStart >= cell.rangeEnd) return;
    const DestructionPipeline::BoxTrans& t = BoxTransNa[o];
    const Vec3 m = EmitLocalSpace ? InvLossies[o] : Vec3(1);
    const BuildPalette palette{PaletteColors, MaterialTypeLut};
    int32_t vPtr = 0, tPtr = 0;
    for (int e = cell.rangeStart; e < cell.rangeEnd; ++e) {
        const SubBox& s = Subs[KdOriginalIndices[e]];
        if (s.quadStart >= s.quadEnd) continue;
        const Vec3 world = t.BoxCenter(s.minX, s.minY, s.minZ, s.maxX, s.maxY, s.maxZ);
        const Vec3 local = RotateBy(t.InverseRotation(), world - BoxPivots[o]) * m;
        // Max bounds are exclusive: x from 2 to 5 at voxel size 0.2 and inverse scale 0.5 gives
        // 0.3.
        const Vec3 size = t.voxelSize * m * Vec3(s.maxX - s.minX, s.maxY - s.minY, s.maxZ - s.minZ);
        const Color32 color = palette.ColorOf(o, s.magicaIndex);
        for (int q = s.quadStart; q < s.quadEnd; ++q) {
            const QuadRect& r = Quads[q];
            AddQuad(r.dir, r.minU, r.maxU, r.minV, r.maxV, vPtr, tPtr, s.minX, s.minY, s.minZ, size, local, t.voxelSize,
                    s.magicaIndex, mesh.vertices, mesh.indices, EmitLocalSpace, m, color);
        }
    }
    mesh.subMeshIndexCount = tPtr;
}

}  // namespace rf::MeshBuildPipeline
