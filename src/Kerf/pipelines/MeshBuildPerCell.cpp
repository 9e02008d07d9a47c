/*
 * Builds one mesh per kd cell instead of one per object. The batch build first finds the faces of
 * all objects; these are joined with the cells to be meshed into flat arrays, the faces per cell
 * are summed to size the buffers, and a worker job fills one mesh per cell. The result records
 * each object's first cell and each cell's owner, by which callers find their meshes. The overload
 * for a single object wraps the other and returns just its meshes.
 */
#include <numeric>

#include "Kerf/pipelines/MeshBuildJobs.h"
#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/runtime/BoxObj.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf::MeshBuildPipeline {
namespace {

bool Exiting() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return !manager || manager->CheckExit();
}

/// 1 / scale per axis, 0 for an axis of scale 0.
Vec3 InverseScale(const Vec3& scale) {
    Vec3 inverse;
    // A scale of 2 gives 0.5. An axis of scale 0 gives 0 rather than infinity, which flattens the
    // mesh along it.
    for (int a = 0; a < 3; ++a) inverse[a] = scale[a] == 0.0f ? 0.0f : 1.0f / scale[a];
    return inverse;
}

/// The first max(kdCellLength, 0) cells of the index: the others are only searched for neighbours.
int32_t MeshedCells(const BoxObj& box) {
    // With 12 cells stored, a kdCellLength of 8 gives 8, 20 gives 12 and a negative one gives 0.
    return std::clamp<int32_t>(box.kdCellLength, 0, static_cast<int32_t>(box.kdCellDataArr.size()));
}

/// Every object's faces, kd cells and index entries back to back, each range shifted into the whole.
struct CellInputs {
    std::vector<SubBox> subs;
    std::vector<CellData> cells;
    std::vector<int32_t> indices;
    std::vector<QuadRect> faces;
    CellMeshes out;
};

// Expects one entry per object in all the lists, in the same order. An object without meshed cells
// gets the same start as the object after it.
void Concatenate(CellInputs& all, BuildResult& built, const std::vector<std::vector<CellData>>& cellArrays,
                 const std::vector<std::vector<int32_t>>& indexArrays, const std::vector<int32_t>& cellCounts) {
    for (size_t i = 0; i < built.subs.size(); ++i) {
        const auto faceBase = static_cast<int32_t>(all.faces.size());
        const auto subBase = static_cast<int32_t>(all.subs.size());
        const auto indexBase = static_cast<int32_t>(all.indices.size());
        all.out.cellStartPerBox.push_back(static_cast<int32_t>(all.cells.size()));
        for (SubBox s : built.subs[i]) {
            // The batch build returns ranges relative to each object: with 30 faces before it, 2
            // to 6 becomes 32 to 36.
            s.quadStart += faceBase, s.quadEnd += faceBase;
            all.subs.push_back(s);
        }
        for (int32_t c = 0; c < cellCounts[i]; ++c) {
            CellData cell = cellArrays[i][c];
            cell.rangeStart += indexBase, cell.rangeEnd += indexBase;
            all.cells.push_back(cell);
            all.out.cellOwners.push_back(static_cast<int32_t>(i));
        }
        // Takes every entry, even those that only unmeshed cells use, so that the cell ranges need
        // nothing more than the shift by indexBase.
        for (const int32_t entry : indexArrays[i]) all.indices.push_back(entry + subBase);
        all.faces.insert(all.faces.end(), built.faces[i].begin(), built.faces[i].end());
    }
}

}  // namespace

Task<CellMeshes> BuildAccuratePerKdCell(std::vector<Ref<BoxObj>> boxes, bool sync, int maxFrames) {
    if (boxes.empty() || Exiting()) co_return CellMeshes{};
    std::vector<BoxObj*> live;
    BuildInputs in;
    std::vector<int32_t> cellCounts;
    for (const Ref<BoxObj>& ref : boxes) {
        BoxObj* const box = ref.Get();
        if (!box) throw std::invalid_argument("cell mesh build: an object is gone");
        live.push_back(box);
        in.allSubArrays.push_back(box->allSubList);
        in.kdCellDataArrays.push_back(box->kdCellDataArr);
        in.kdOriginalIndicesArrays.push_back(box->kdOriginalIndicesArr);
        box->UpdateLiveVars(true, false);
        in.boxTransforms.push_back(box->CreateBoxData());
        in.existingQuads.push_back(box->quadRects);
        cellCounts.push_back(MeshedCells(*box));
    }
    // Only the faces are used here, so the batch build makes no meshes.
    in.meshWanted.assign(boxes.size(), false);
    // Copied before the inputs are moved into the batch build, since the poses, cells and index
    // entries are needed again once the faces are known.
    const std::vector<DestructionPipeline::BoxTrans> poses = in.boxTransforms;
    const std::vector<std::vector<CellData>> cellArrays = in.kdCellDataArrays;
    const std::vector<std::vector<int32_t>> indexArrays = in.kdOriginalIndicesArrays;
    // The last argument has every face found anew. The recorded faces are passed all the same,
    // because the batch build rejects inputs whose per-object lists differ in length.
    const Task<BuildResult> faceBuild = BuildAccurate(std::move(in), sync, maxFrames, false, false);
    BuildResult built = co_await faceBuild;
    if (built.Empty() || Exiting()) co_return CellMeshes{};

    CellInputs all;
    Concatenate(all, built, cellArrays, indexArrays, cellCounts);
    const auto total = static_cast<int32_t>(all.cells.size());
    if (total == 0) co_return CellMeshes{};

    std::vector<int32_t> quadsPerCell(static_cast<size_t>(total), 0);
    const QuadSumPerCellJob sum{all.cells, all.indices, all.subs, quadsPerCell};
    // Completed on the spot, because the buffers below are sized from these sums.
    Jobs::ParallelFor(total, 64, [&sum](int c) { sum.Execute(c); }).Complete();

    std::vector<MeshData> mda(static_cast<size_t>(total));
    for (int32_t c = 0; c < total; ++c) {
        // The sums fix the room exactly: a cell with 3 faces gets 12 vertices and 18 indices, and
        // a cell without faces gets none.
        mda[c].vertices.resize(size_t(4) * quadsPerCell[c]);
        mda[c].indices.resize(size_t(6) * quadsPerCell[c]);
    }
    // The pose stays the snapshot's; the pivot and the scale are read now. An object gone meanwhile keeps its last.
    std::vector<Vec3> pivots, invLossies;
    for (size_t i = 0; i < live.size(); ++i) {
        const BoxObj* const box = boxes[i].Get();
        pivots.push_back(box ? box->pos : Vec3(poses[i].posX, poses[i].posY, poses[i].posZ));
        // A factor of 1 leaves sizes as they are when there is no object left to read a scale
        // from.
        invLossies.push_back(box ? InverseScale(box->Owner().LossyScale()) : Vec3(1));
    }
    std::vector<Color32> paletteColors;
    std::vector<uint8_t> paletteLut;
    FlatPalette(live, paletteColors, paletteLut);
    std::vector<int32_t> selected(static_cast<size_t>(total));
    // Selects every cell in order, so that slot i of mda is cell i and matches cellOwners.
    std::iota(selected.begin(), selected.end(), 0);

    const EmitGeometryPerCellBatchJob emit{all.faces,     all.subs,   all.cells, all.indices,        poses,
                                           pivots,        invLossies, selected,  all.out.cellOwners, true,
                                           paletteColors, paletteLut, mda};
    JobHandle geometry = Jobs::ParallelFor(total, 1, [&emit](int i) { emit.Execute(i); });
    // The job views the locals above, so they must stay unchanged until this wait is over.
    co_await KerfManager::WaitJobComplete(geometry, sync, maxFrames);
    if (Exiting()) co_return CellMeshes{};

    // A cell without faces still adds a mesh, an empty one; skipping it would shift the later
    // meshes away from their entries in cellOwners and cellStartPerBox.
    for (MeshData& data : mda) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Kerf Cell Mesh";
        data.indices.resize(static_cast<size_t>(data.subMeshIndexCount));
        // Bounds are measured here: the platform's mesh always has them.
        mesh->Set(std::move(data.vertices), std::move(data.indices));
        mesh->GroupByFacing();
        all.out.meshes.push_back(std::move(mesh));
    }
    // A member of a local is not moved implicitly on return, so the move is spelled out to avoid
    // copying the lists.
    co_return std::move(all.out);
}

Task<std::vector<MeshPtr>> BuildAccuratePerKdCell(Ref<BoxObj> box, bool sync, int maxFrames) {
    if (!box) co_return std::vector<MeshPtr>{};
    // Read before the wait, since the object may change or go away while the build runs.
    const int32_t first = std::max(box->kdCellLength, 0);
    std::vector<Ref<BoxObj>> one{box};
    const Task<CellMeshes> build = BuildAccuratePerKdCell(std::move(one), sync, maxFrames);
    CellMeshes cells = co_await build;
    if (cells.Empty()) co_return std::vector<MeshPtr>{};
    const int32_t start = cells.cellStartPerBox[0];
    // With one object the start is 0, so when every requested cell was meshed the list is handed
    // over whole.
    if (start == 0 && first == std::ssize(cells.meshes)) co_return std::move(cells.meshes);
    // Reached when kdCellLength exceeds the stored cells: a length of 20 with 12 meshes returns
    // those 12.
    const int32_t count = std::min<int32_t>(first, static_cast<int32_t>(cells.meshes.size()) - start);
    co_return std::vector<MeshPtr>(cells.meshes.begin() + start, cells.meshes.begin() + start + std::max(count, 0));
}

}  // namespace rf::MeshBuildPipeline
