/*
 * Turns the sub-boxes of several objects into visible faces and one mesh per object, on worker
 * threads. BuildAccurate checks its inputs and joins them into flat arrays. Its jobs then count
 * the faces, sum the counts into offsets, copy the faces to those offsets and write the vertices
 * and indices, before Collect cuts the result back into one slice per object. The jobs hold views
 * of BuildAccurate's locals, so a job has to be complete before the locals it views change or go
 * away.
 */
#include <stdexcept>

#include "Kerf/pipelines/MeshBuildJobs.h"
#include "Kerf/pipelines/MeshBuildPipeline.h"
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
    // The object that owns each sub-box, so that a job given only a sub-box index can find its
    // BoxMeta.
    std::vector<int32_t> subToBox;
    std::vector<QuadRect> existingQuads;
    std::vector<BoxMeta> boxMeta;
};

// Index entries and cell ranges count from their own object's start, so they are shifted into the
// whole. If object 0 has 3 sub-boxes and 5 index entries, entry 2 of object 1 becomes 5 and its
// cell range 0 to 4 becomes 5 to 9. The face ranges in the sub-boxes stay relative to their
// object.
Concatenated Concatenate(const BuildInputs& in) {
    Concatenated out;
    for (size_t i = 0; i < in.allSubArrays.size(); ++i) {
        const auto& subs = in.allSubArrays[i];
        const auto& cells = in.kdCellDataArrays[i];
        const auto& quads = in.existingQuads[i];
        const auto subStart = static_cast<int32_t>(out.subs.size());
        const auto indexStart = static_cast<int32_t>(out.indices.size());
        // Has to come before the inserts, because the current sizes serve as this object's starts.
        // The two zeros hold the place of its face range, which QuadPrefixSumJob fills in.
        out.boxMeta.push_back({subStart, static_cast<int32_t>(subs.size()), static_cast<int32_t>(out.cells.size()),
                               static_cast<int32_t>(cells.size()), static_cast<int32_t>(out.existingQuads.size()), 0,
                               0});
        out.subs.insert(out.subs.end(), subs.begin(), subs.end());
        out.subToBox.insert(out.subToBox.end(), subs.size(), static_cast<int32_t>(i));
        for (CellData cell : cells) {
            cell.rangeStart += indexStart, cell.rangeEnd += indexStart;
            out.cells.push_back(cell);
        }
        // Uses the start taken before this object's sub-boxes were appended; out.subs.size()
        // already counts them here.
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
            // Ends are exclusive: with 5 entries, 2 to 5 and the empty range 5 to 5 both pass.
            if (cell.rangeStart < 0 || cell.rangeEnd > entries || cell.rangeStart > cell.rangeEnd) {
                throw std::out_of_range("mesh build: cell range outside its index");
            }
        }
        for (const SubBox& s : in.allSubArrays[i]) {
            // The same condition as in Reused, which the jobs ask. A quadEnd of 0 means that the
            // faces are found anew, so the recorded range is not read and needs no check.
            const bool reused = canUseExistingQuads && s.quadEnd != 0;
            const bool outside =
                s.quadStart < 0 || s.quadStart > s.quadEnd || s.quadEnd > std::ssize(in.existingQuads[i]);
            if (reused && outside) throw std::out_of_range("mesh build: recorded faces outside the face list");
        }
    }
}

// An empty meshWanted asks for every mesh; a list shorter than the objects leaves out those beyond
// its end.
bool MeshWanted(const BuildInputs& in, size_t i) {
    return in.meshWanted.empty() || (i < in.meshWanted.size() && in.meshWanted[i]);
}

/// Whether an object's mesh can be made at all: outside a cut the frame divides by the recorded scale.
bool Meshable(const DestructionPipeline::BoxTrans& t, bool nonDestructionCall) {
    return !nonDestructionCall || (t.lossyScale.x != 0 && t.lossyScale.y != 0 && t.lossyScale.z != 0);
}

/// Room for four vertices and six indices per face of each object whose mesh is shown and can be made.
std::vector<MeshData> AllocateMeshData(const BuildInputs& in, std::span<const BoxMeta> boxMeta,
                                       bool nonDestructionCall) {
    std::vector<MeshData> mda(boxMeta.size());
    for (size_t i = 0; i < boxMeta.size(); ++i) {
        if (!MeshWanted(in, i) || !Meshable(in.boxTransforms[i], nonDestructionCall)) continue;
        // Widened to size_t first, so that the product does not overflow 32 bits. 3 faces take 12
        // vertices and 18 indices. A skipped object keeps empty lists, by which
        // EmitGeometryPerSubJob knows to leave it alone.
        mda[i].vertices.resize(size_t(4) * boxMeta[i].quadCount);
        mda[i].indices.resize(size_t(6) * boxMeta[i].quadCount);
    }
    return mda;
}

/// Each object's mesh, its slice of the sub-boxes and its slice of the faces.
BuildResult Collect(const BuildInputs& in, const Concatenated& flat, const std::vector<QuadRect>& faces,
                    std::vector<MeshData>& mda) {
    BuildResult result;
    for (size_t i = 0; i < flat.boxMeta.size(); ++i) {
        const BoxMeta& meta = flat.boxMeta[i];
        MeshPtr mesh;
        // An unwanted object still adds a null mesh, so that index i means the same object in all
        // three lists. A wanted one that cannot be made gets an empty mesh.
        if (MeshWanted(in, i)) {
            mesh = std::make_shared<Mesh>();
            mesh->name = "Kerf Mesh";
            mda[i].indices.resize(static_cast<size_t>(mda[i].subMeshIndexCount));
            mesh->Set(std::move(mda[i].vertices), std::move(mda[i].indices));
            mesh->GroupByFacing();
        }
        result.meshes.push_back(std::move(mesh));
        // StreamFlattenJob made the face ranges relative to the object, so these sub-boxes index
        // straight into the face slice pushed next.
        result.subs.emplace_back(flat.subs.begin() + meta.subStart, flat.subs.begin() + meta.subStart + meta.subCount);
        result.faces.emplace_back(faces.begin() + meta.quadStart, faces.begin() + meta.quadStart + meta.quadCount);
    }
    return result;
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

    const size_t subCount = flat.subs.size();
    const std::span<const SubBox> subs = flat.subs;
    std::vector<std::vector<QuadRect>> rectStream(subCount);
    std::vector<int32_t> quadCounts(subCount, 0);
    const ClipCountAndWriteJob clip{subs,          flat.indices, flat.cells,
                                    flat.subToBox, flat.boxMeta, flat.existingQuads,
                                    rectStream,    quadCounts,   canUseExistingQuads};
    JobHandle clipping = Jobs::ParallelFor(static_cast<int>(subCount), 64, [&clip](int j) { clip.Execute(j); });
    co_await KerfManager::WaitJobComplete(clipping, sync, maxFrames);
    if (Exiting(manager)) co_return BuildResult{};

    // The counts must be final here: their sums give each sub-box its own stretch of rectBuffer,
    // so the flatten workers can write side by side without locks.
    std::vector<int32_t> quadPrefix(subCount, 0);
    int32_t totalQuads = 0;
    const QuadPrefixSumJob prefix{quadCounts, quadPrefix, &totalQuads, flat.boxMeta};
    JobHandle summing = Jobs::Schedule([&prefix] { prefix.Execute(); });
    co_await KerfManager::WaitJobComplete(summing, sync, maxFrames);

    std::vector<QuadRect> rectBuffer(static_cast<size_t>(totalQuads));
    const StreamFlattenJob flatten{rectStream, quadPrefix, quadCounts,         flat.subToBox,      flat.boxMeta,
                                   rectBuffer, flat.subs,  flat.existingQuads, canUseExistingQuads};
    JobHandle flattening = Jobs::ParallelFor(static_cast<int>(subCount), 64, [&flatten](int j) { flatten.Execute(j); });
    co_await KerfManager::WaitJobComplete(flattening, sync, maxFrames);
    // The faces now live in rectBuffer, so the per-sub-box lists are freed before the vertex
    // buffers are allocated.
    rectStream = {};

    std::vector<MeshData> mda = AllocateMeshData(in, flat.boxMeta, nonDestructionCall);
    const EmitGeometryPerSubJob emit{quadPrefix,   quadCounts,           rectBuffer,
                                     flat.subs,    in.boxTransforms,     flat.subToBox,
                                     flat.boxMeta, in.flatPaletteColors, in.flatMaterialTypeLut,
                                     mda,          nonDestructionCall};
    const FinalizeSubMeshesJob finalize{flat.boxMeta, mda};
    JobHandle emitting = Jobs::ParallelFor(static_cast<int>(subCount), 32, [&emit](int j) { emit.Execute(j); });
    // Handing over the emitting job makes this one follow it, so the single wait below covers
    // both.
    JobHandle finishing = Jobs::ParallelFor(
        static_cast<int>(n), 64, [&finalize](int b) { finalize.Execute(b); }, std::move(emitting));
    co_await KerfManager::WaitJobComplete(finishing, sync, maxFrames);
    if (Exiting(manager)) co_return BuildResult{};

    co_return Collect(in, flat, rectBuffer, mda);
}

}  // namespace rf::MeshBuildPipeline
