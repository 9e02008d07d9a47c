#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/runtime/BoxObj.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf::MeshBuildPipeline {
namespace {

bool Exiting() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return !manager || manager->CheckExit();
}

bool HasPalette(const BoxObj* box) {
    return box && box->useVoxelLitFormat && !box->voxelLitPalette.empty();
}

/// The object is gone, is being destroyed with its mesh, or went back to the pool and lives another life.
bool Gone(const Ref<BoxObj>& box, int32_t uniqueId) {
    return !box || box->Owner().IsDying() || box->uniqueId != uniqueId;
}

/// What a voxel-lit object's greedy mesh in a cut is made from, on a worker while the faces are found. A mesh that
/// the object will bake whole for its collider is cooked there too; the collider build then finds it cooked.
struct LitMesh {
    bool wanted = false;
    VoxelLitSource source;
    std::optional<bool> bakeConvex;

    static LitMesh For(const BoxObj& box, bool nonDestructionCall) {
        LitMesh lit;
        if (!box.useVoxelLitFormat || nonDestructionCall) return lit;
        lit.wanted = true;
        lit.source = VoxelLitSource::Of(box);
        if (box.GetFinalColliderGen() == KerfManager::ColliderGenModeEnum::Coarse) lit.bakeConvex = box.ShouldConvex();
        return lit;
    }

    /// Reads nothing but this, and writes only the new mesh.
    MeshPtr Make() const {
        if (!wanted) return nullptr;
        Physics::MeshPoints points;
        MeshPtr mesh = BuildVoxelLitFragmentMesh(source, bakeConvex ? &points : nullptr);
        if (mesh && bakeConvex) Physics::BakeMesh(*mesh, *bakeConvex, points);
        return mesh;
    }
};

/// Shows the new mesh of one object and takes over its new sub-boxes and faces.
void Apply(BoxObj& box, BuildResult& result, size_t i, bool nonDestructionCall, MeshPtr litMesh) {
    if (box.useVoxelLitFormat) {
        if (!nonDestructionCall) {
            box.SetSharedMesh(std::move(litMesh));
            box.ownsRuntimeMesh = box.sharedMesh != nullptr;
        }
    } else {
        box.SetSharedMesh(std::move(result.meshes[i]));
        box.ownsRuntimeMesh = true;
    }
    box.allSubList = std::move(result.subs[i]);
    box.quadRects = std::move(result.faces[i]);
}

/// Begins the greedy meshes of the voxel-lit objects among `boxes` on a worker.
VoxelLitMeshesPtr BeginLitMeshes(const std::vector<BoxObj*>& boxes, bool nonDestructionCall);

}  // namespace

class VoxelLitMeshes {
public:
    /// One per object, in the order of the objects; the job fills in their meshes. The job owns what they are made
    /// from, since a worker put aside in the middle of one may end it after the job has completed.
    std::vector<MeshPtr> meshes;
    JobHandle job;
};

namespace {

VoxelLitMeshesPtr BeginLitMeshes(const std::vector<BoxObj*>& boxes, bool nonDestructionCall) {
    auto meshes = std::make_shared<VoxelLitMeshes>();
    auto lit = std::make_shared<std::vector<LitMesh>>();
    for (const BoxObj* box : boxes) lit->push_back(box ? LitMesh::For(*box, nonDestructionCall) : LitMesh{});
    meshes->meshes.resize(lit->size());
    std::vector<MeshPtr>& made = meshes->meshes;
    const int count = static_cast<int>(lit->size());
    meshes->job = Jobs::ParallelForPure(
        count, [lit = std::shared_ptr<const std::vector<LitMesh>>(lit)](int i) { return (*lit)[i].Make(); },
        [&made](int i, MeshPtr mesh) { made[i] = std::move(mesh); });
    // A job of one batch waits until it is started or polled: start it, so that a worker takes it while this thread
    // goes on.
    meshes->job.Start();
    return meshes;
}

}  // namespace

VoxelLitMeshesPtr StartVoxelLitMeshes(const std::vector<Ref<BoxObj>>& boxes) {
    std::vector<BoxObj*> live;
    live.reserve(boxes.size());
    for (const Ref<BoxObj>& box : boxes) live.push_back(box.Get());
    return BeginLitMeshes(live, false);
}

void FlatPalette(const std::vector<BoxObj*>& boxes, std::vector<Color32>& colors, std::vector<uint8_t>& lut) {
    colors.clear(), lut.clear();
    if (!std::ranges::any_of(boxes, HasPalette)) return;
    colors.assign(boxes.size() * 256, Color32{0, 0, 0, 0});
    lut.assign(boxes.size() * 256, 0);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!HasPalette(boxes[i])) continue;
        const auto& palette = boxes[i]->voxelLitPalette;
        std::copy_n(palette.begin(), std::min<size_t>(palette.size(), 256), colors.begin() + i * 256);
        const auto& table = boxes[i]->voxelLitMaterialTypeLut;
        std::copy_n(table.begin(), std::min<size_t>(table.size(), 256), lut.begin() + i * 256);
    }
}

Task<> BuildAccurate(std::vector<Ref<BoxObj>> boxes, bool sync, int maxFrames, bool nonDestructionCall,
                     bool canUseExistingQuads, VoxelLitMeshesPtr litMeshes) {
    if (boxes.empty() || Exiting()) co_return;
    std::vector<BoxObj*> live;
    std::vector<int32_t> ids;
    for (const Ref<BoxObj>& box : boxes) {
        live.push_back(box.Get());
        ids.push_back(box ? box->uniqueId : -1);
    }

    BuildInputs in;
    FlatPalette(live, in.flatPaletteColors, in.flatMaterialTypeLut);
    for (BoxObj* box : live) {
        if (Exiting()) co_return;
        if (!box) throw std::invalid_argument("mesh build: an object is gone");
        in.allSubArrays.push_back(box->allSubList);
        in.kdCellDataArrays.push_back(box->gridCellDataArr);
        in.kdOriginalIndicesArrays.push_back(box->gridOriginalIndicesArr);
        box->UpdateLiveVars(true, false);
        in.boxTransforms.push_back(box->CreateBoxData());
        in.existingQuads.push_back(canUseExistingQuads ? box->quadRects : std::vector<QuadRect>());
        // The greedy mesher draws voxel-lit objects, so the quads' mesh of such an object would be thrown away.
        in.meshWanted.push_back(!box->useVoxelLitFormat);
    }

    // A worker makes the greedy meshes during the face search.
    if (!litMeshes || litMeshes->meshes.size() != live.size()) litMeshes = BeginLitMeshes(live, nonDestructionCall);
    const Task<BuildResult> build =
        BuildAccurate(std::move(in), sync, maxFrames, nonDestructionCall, canUseExistingQuads);
    BuildResult result = co_await build;
    if (result.Empty()) co_return;
    co_await KerfManager::WaitJobComplete(litMeshes->job, sync, maxFrames);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!Gone(boxes[i], ids[i])) Apply(*boxes[i], result, i, nonDestructionCall, std::move(litMeshes->meshes[i]));
    }
}

}  // namespace rf::MeshBuildPipeline
