#include <stdexcept>

#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/pipelines/MeshVertex.h"
#include "Kerf/runtime/KerfManager.h"
#include "platform/tasks/Jobs.h"

namespace rf::MeshBuildPipeline {
namespace {

/// A missing manager counts as exiting.
bool Exiting(const Ref<KerfManager>& manager) {
    const KerfManager* const m = manager.Get();
    return !m || m->CheckExit();
}

/// All objects' inputs back to back, with each object's place in them.
struct Concatenated {
    std::vector<SubBox> subs;
    std::vector<CellData> cells;
    std::vector<int32_t> indices;
    std::vector<int32_t> subToBox;
    std::vector<QuadRect> existingQuads;
    std::vector<BoxMeta> boxMeta;

    FaceInputs Faces(bool canUseExistingQuads) const {
        return {subs, indices, cells, subToBox, boxMeta, existingQuads, canUseExistingQuads};
    }
};

Concatenated Concatenate(const BuildInputs& in) {
    Concatenated out;
    for (size_t i = 0; i < in.allSubArrays.size(); ++i) {
        const auto& subs = in.allSubArrays[i];
        const auto& cells = in.kdCellDataArrays[i];
        const auto& quads = in.existingQuads[i];
        const auto subStart = static_cast<int32_t>(out.subs.size());
        const auto indexStart = static_cast<int32_t>(out.indices.size());
        out.boxMeta.push_back({subStart, static_cast<int32_t>(subs.size()), static_cast<int32_t>(out.cells.size()),
                               static_cast<int32_t>(cells.size()), static_cast<int32_t>(out.existingQuads.size()), 0,
                               0});
        out.subs.insert(out.subs.end(), subs.begin(), subs.end());
        out.subToBox.insert(out.subToBox.end(), subs.size(), static_cast<int32_t>(i));
        for (CellData cell : cells) {
            cell.rangeStart += indexStart, cell.rangeEnd += indexStart;
            out.cells.push_back(cell);
        }
        for (const int32_t entry : in.kdOriginalIndicesArrays[i]) out.indices.push_back(entry + subStart);
        out.existingQuads.insert(out.existingQuads.end(), quads.begin(), quads.end());
    }
    return out;
}

/// Rejects inputs whose per-object vectors disagree, and index entries that point outside their object, before
/// any worker reads them.
void Validate(const BuildInputs& in, bool canUseExistingQuads) {
    const size_t n = in.allSubArrays.size();
    if (in.kdCellDataArrays.size() != n || in.kdOriginalIndicesArrays.size() != n || in.boxTransforms.size() != n ||
        in.existingQuads.size() != n) {
        throw std::invalid_argument("mesh build: per-object inputs differ in length");
    }
    for (size_t i = 0; i < n; ++i) {
        const auto subCount = std::ssize(in.allSubArrays[i]);
        const auto entries = std::ssize(in.kdOriginalIndicesArrays[i]);
        for (const int32_t entry : in.kdOriginalIndicesArrays[i]) {
            if (entry < 0 || entry >= subCount) throw std::out_of_range("mesh build: index entry outside its object");
        }
        for (const CellData& cell : in.kdCellDataArrays[i]) {
            if (cell.rangeStart < 0 || cell.rangeEnd > entries || cell.rangeStart > cell.rangeEnd) {
                throw std::out_of_range("mesh build: cell range outside its index");
            }
        }
        for (const SubBox& s : in.allSubArrays[i]) {
            const bool reused = canUseExistingQuads && s.quadEnd != 0;
            const bool outside =
                s.quadStart < 0 || s.quadStart > s.quadEnd || s.quadEnd > std::ssize(in.existingQuads[i]);
            if (reused && outside) throw std::out_of_range("mesh build: recorded faces outside the face list");
        }
    }
}

/// Whether an object's mesh can be made at all: outside a cut the frame divides by the recorded scale.
bool Meshable(const DestructionPipeline::BoxTrans& t, bool nonDestructionCall) {
    return !nonDestructionCall || (t.lossyScale.x != 0 && t.lossyScale.y != 0 && t.lossyScale.z != 0);
}

}  // namespace

Task<BuildResult> BuildAccurate(BuildInputs in, bool sync, int maxFrames, bool nonDestructionCall,
                                bool canUseExistingQuads) {
    const size_t n = in.allSubArrays.size();
    const Ref<KerfManager> manager(KerfManager::KerfManagerInstance());
    if (n == 0 || Exiting(manager)) co_return BuildResult{};
    Validate(in, canUseExistingQuads);

    Concatenated flat = Concatenate(in);
    if (Exiting(manager)) co_return BuildResult{};

    // Hidden-face removal, the prefix sum and the flattening into one face buffer.
    std::vector<QuadRect> faces;
    JobHandle clipping =
        Jobs::Schedule([&] { faces = BuildFaces(flat.Faces(canUseExistingQuads), flat.subs, flat.boxMeta); });
    co_await KerfManager::WaitJobComplete(clipping, sync, maxFrames);
    if (Exiting(manager)) co_return BuildResult{};

    std::vector<std::vector<BoxVert>> vertices(n);
    std::vector<std::vector<uint32_t>> indices(n);
    std::vector<bool> emit(n);
    for (size_t i = 0; i < n; ++i) {
        const bool wanted = in.meshWanted.empty() || (i < in.meshWanted.size() && in.meshWanted[i]);
        emit[i] = wanted && Meshable(in.boxTransforms[i], nonDestructionCall);
        if (!emit[i]) continue;
        vertices[i].resize(size_t(4) * flat.boxMeta[i].quadCount);
        indices[i].resize(size_t(6) * flat.boxMeta[i].quadCount);
    }

    const BuildPalette palette{in.flatPaletteColors, in.flatMaterialTypeLut};
    auto emitSub = [&](int j) {
        const SubBox& s = flat.subs[j];
        const int32_t o = flat.subToBox[j];
        const int count = s.quadEnd - s.quadStart;
        if (!emit[o] || count <= 0) return;
        const auto own = std::span(faces).subspan(flat.boxMeta[o].quadStart + s.quadStart, count);
        EmitGeometryPerSub(s, own, in.boxTransforms[o], nonDestructionCall, palette.ColorOf(o, s.magicaIndex),
                           s.quadStart, vertices[o], indices[o]);
    };
    JobHandle geometry = Jobs::ParallelFor(static_cast<int>(flat.subs.size()), 32, emitSub);
    co_await KerfManager::WaitJobComplete(geometry, sync, maxFrames);
    if (Exiting(manager)) co_return BuildResult{};

    BuildResult result;
    for (size_t i = 0; i < n; ++i) {
        const BoxMeta& meta = flat.boxMeta[i];
        const bool wanted = in.meshWanted.empty() || (i < in.meshWanted.size() && in.meshWanted[i]);
        MeshPtr mesh;
        if (wanted) {
            mesh = std::make_shared<Mesh>();
            mesh->name = "Kerf Mesh";
            mesh->Set(std::move(vertices[i]), std::move(indices[i]));
        }
        result.meshes.push_back(std::move(mesh));
        result.subs.emplace_back(flat.subs.begin() + meta.subStart, flat.subs.begin() + meta.subStart + meta.subCount);
        result.faces.emplace_back(faces.begin() + meta.quadStart, faces.begin() + meta.quadStart + meta.quadCount);
    }
    co_return result;
}

}  // namespace rf::MeshBuildPipeline
