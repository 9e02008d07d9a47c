#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/pipelines/MeshVertex.h"
#include "Kerf/runtime/BoxObj.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf::MeshBuildPipeline {
namespace {

bool Exiting() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return !manager || manager->CheckExit();
}

Vec3 RotateBy(const Vec4& q, const Vec3& r) {
    const Vec3 t = 2.0f * Cross(Vec3(q), r);
    return r + q.w * t + Cross(Vec3(q), t);
}

/// 1 / scale per axis, 0 for an axis of scale 0.
Vec3 InverseScale(const Vec3& scale) {
    Vec3 inverse;
    for (int a = 0; a < 3; ++a) inverse[a] = scale[a] == 0.0f ? 0.0f : 1.0f / scale[a];
    return inverse;
}

/// One object of the build as the geometry jobs read it: its faces, its kd index and its frame.
struct CellObject {
    std::vector<SubBox> subs;
    std::vector<QuadRect> faces;
    std::vector<CellData> cells;
    std::vector<int32_t> indices;
    DestructionPipeline::BoxTrans trans;
    Vec3 pivot;
    Vec3 invLossy;
};

/// The cell's mesh: every visible face of every sub-box that the cell lists, in the object's transform space.
void EmitCell(const CellObject& object, const CellData& cell, int32_t owner, const BuildPalette& palette,
              std::vector<BoxVert>& vertices, std::vector<uint32_t>& indices) {
    int32_t faceCount = 0;
    for (int e = cell.rangeStart; e < cell.rangeEnd; ++e) {
        const SubBox& s = object.subs[object.indices[e]];
        faceCount += std::max(s.quadEnd - s.quadStart, 0);
    }
    vertices.resize(size_t(4) * faceCount);
    indices.resize(size_t(6) * faceCount);
    const DestructionPipeline::BoxTrans& t = object.trans;
    const Vec3 m = object.invLossy;
    int32_t vPtr = 0, tPtr = 0;
    for (int e = cell.rangeStart; e < cell.rangeEnd; ++e) {
        const SubBox& s = object.subs[object.indices[e]];
        if (s.quadStart >= s.quadEnd) continue;
        const Vec3 world = t.BoxCenter(s.minX, s.minY, s.minZ, s.maxX, s.maxY, s.maxZ);
        const Vec3 local = RotateBy(t.InverseRotation(), world - object.pivot) * m;
        const Vec3 size = t.voxelSize * m * Vec3(s.maxX - s.minX, s.maxY - s.minY, s.maxZ - s.minZ);
        const Color32 color = palette.ColorOf(owner, s.magicaIndex);
        for (int q = s.quadStart; q < s.quadEnd; ++q) {
            const QuadRect& r = object.faces[q];
            AddQuad(r.dir, r.minU, r.maxU, r.minV, r.maxV, vPtr, tPtr, s.minX, s.minY, s.minZ, size, local, t.voxelSize,
                    s.magicaIndex, vertices, indices, true, m, color);
        }
    }
}

/// The first max(kdCellLength, 0) cells of the index: the others are only searched for neighbours.
int32_t MeshedCells(const BoxObj& box) {
    return std::clamp<int32_t>(box.kdCellLength, 0, static_cast<int32_t>(box.kdCellDataArr.size()));
}

}  // namespace

Task<CellMeshes> BuildAccuratePerKdCell(std::vector<Ref<BoxObj>> boxes, bool sync, int maxFrames) {
    if (boxes.empty() || Exiting()) co_return CellMeshes{};
    std::vector<BoxObj*> live;
    BuildInputs in;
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
    }
    // Only the faces are used here, so the batch build makes no meshes.
    in.meshWanted.assign(boxes.size(), false);
    const std::vector<DestructionPipeline::BoxTrans> poses = in.boxTransforms;
    const std::vector<std::vector<CellData>> cellArrays = in.kdCellDataArrays;
    const std::vector<std::vector<int32_t>> indexArrays = in.kdOriginalIndicesArrays;
    std::vector<int32_t> cellCounts;
    for (const BoxObj* box : live) cellCounts.push_back(MeshedCells(*box));
    const Task<BuildResult> faceBuild = BuildAccurate(std::move(in), sync, maxFrames, false, false);
    BuildResult faces = co_await faceBuild;
    if (faces.Empty() || Exiting()) co_return CellMeshes{};

    CellMeshes out;
    std::vector<CellObject> objects(live.size());
    std::vector<int32_t> selected;
    for (size_t i = 0; i < live.size(); ++i) {
        // The pose is the snapshot's, the pivot and scale are read now; an object gone meanwhile gets no meshes.
        const BoxObj* const box = boxes[i].Get();
        const int32_t cellCount = box ? cellCounts[i] : 0;
        out.cellStartPerBox.push_back(static_cast<int32_t>(out.cellOwners.size()));
        CellObject& object = objects[i];
        object.subs = std::move(faces.subs[i]);
        object.faces = std::move(faces.faces[i]);
        object.trans = poses[i];
        if (box) {
            object.cells.assign(cellArrays[i].begin(), cellArrays[i].begin() + cellCount);
            object.indices = indexArrays[i];
            object.pivot = box->pos;
            object.invLossy = InverseScale(box->Owner().LossyScale());
        }
        for (int32_t c = 0; c < cellCount; ++c) {
            selected.push_back(c);
            out.cellOwners.push_back(static_cast<int32_t>(i));
        }
    }
    const auto total = static_cast<int32_t>(selected.size());
    if (total == 0) co_return CellMeshes{};

    std::vector<Color32> paletteColors;
    std::vector<uint8_t> paletteLut;
    FlatPalette(live, paletteColors, paletteLut);
    const BuildPalette palette{paletteColors, paletteLut};
    std::vector<std::vector<BoxVert>> vertices(total);
    std::vector<std::vector<uint32_t>> indices(total);
    auto emitCell = [&](int i) {
        const int32_t owner = out.cellOwners[i];
        const CellObject& object = objects[owner];
        EmitCell(object, object.cells[selected[i]], owner, palette, vertices[i], indices[i]);
    };
    JobHandle geometry = Jobs::ParallelFor(total, 1, emitCell);
    co_await KerfManager::WaitJobComplete(geometry, sync, maxFrames);
    if (Exiting()) co_return CellMeshes{};

    for (int32_t c = 0; c < total; ++c) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Kerf Cell Mesh";
        mesh->Set(std::move(vertices[c]), std::move(indices[c]));
        out.meshes.push_back(std::move(mesh));
    }
    co_return out;
}

Task<std::vector<MeshPtr>> BuildAccuratePerKdCell(Ref<BoxObj> box, bool sync, int maxFrames) {
    if (!box) co_return std::vector<MeshPtr>{};
    const int32_t first = std::max(box->kdCellLength, 0);
    std::vector<Ref<BoxObj>> one{box};
    const Task<CellMeshes> build = BuildAccuratePerKdCell(std::move(one), sync, maxFrames);
    CellMeshes cells = co_await build;
    if (cells.Empty()) co_return std::vector<MeshPtr>{};
    const int32_t start = cells.cellStartPerBox[0];
    if (start == 0 && first == std::ssize(cells.meshes)) co_return std::move(cells.meshes);
    const int32_t count = std::min<int32_t>(first, static_cast<int32_t>(cells.meshes.size()) - start);
    co_return std::vector<MeshPtr>(cells.meshes.begin() + start, cells.meshes.begin() + start + std::max(count, 0));
}

}  // namespace rf::MeshBuildPipeline
