/*
 * Turns newly created objects into live ones: it builds render meshes, writes the kd-tree index,
 * makes colliders and activates the objects last. BuildPost keeps that order because the collider
 * stage reads the kd-cell counts that NewKdTree::Finish writes. The tree can be begun earlier with
 * BeginNewKdTree, so that it is built on a worker alongside the meshes. The mesh collider
 * coroutines wait between choosing an object and using it, so they note each uniqueId up front and
 * compare it again afterwards.
 */
#include <fmt/format.h>

#include "Kerf/pipelines/BuildPipeline.h"
#include "Kerf/pipelines/ColliderBakeJobs.h"
#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/runtime/KerfCollisionJobs.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf::BuildPipeline {
namespace {

using Mode = KerfManager::ColliderGenModeEnum;

// A missing manager counts as exiting, so a coroutine resumed after it has gone stops there.
bool Exiting() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return !manager || manager->CheckExit();
}

KerfManager* Manager() {
    return KerfManager::KerfManagerInstance();
}

/// Gone, or back in the pool and living another life since the build began.
bool Gone(const Ref<BoxObj>& box, int32_t life) {
    return !box || box->CheckExit(-1) || box->uniqueId != life;
}

// Must run before the first co_await: ids read later could already belong to a reused object, and
// Gone would accept them. Null entries give -1 to keep the list parallel to the objects; Gone
// rejects the null before it compares ids.
std::vector<int32_t> Lives(const std::vector<Ref<BoxObj>>& boxes) {
    std::vector<int32_t> lives;
    lives.reserve(boxes.size());
    for (const Ref<BoxObj>& box : boxes) lives.push_back(box ? box->uniqueId : -1);
    return lives;
}

/// Attaches each object's cooked meshes inside a freeze of its parent, named after the kind of build.
void Attach(BoxObj& box, std::span<const MeshPtr> meshes, bool convex, const std::string& name) {
    KerfManager* const manager = Manager();
    if (manager) manager->FreezeParent(box, name);
    box.UpdateLiveVars(true, false);
    // The old collider holder goes back first, so that the new mesh colliders replace the earlier
    // ones instead of adding to them.
    box.ReturnColliderHolderToPool(false);
    for (const MeshPtr& mesh : meshes) {
        if (mesh) box.CreateMeshCollider(convex, KerfManager::cookingOptions, mesh);
    }
    if (manager) manager->UnFreezeParent(box, name);
}

Task<> SingleMeshColliders(std::vector<Ref<BoxObj>> boxes, bool sync, int maxFrames) {
    const std::vector<int32_t> lives = Lives(boxes);
    MeshBuildPipeline::BakeMultiMeshJobBatch job;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const bool gone = Gone(boxes[i], lives[i]);
        // An unusable object still gets a slot with a null mesh, so that index i means the same
        // object in boxes, lives, MeshId and Convex. The loop after the wait relies on this.
        job.MeshId.push_back(gone ? nullptr : boxes[i]->sharedMesh);
        job.Convex.push_back(!gone && boxes[i]->ShouldConvex());
    }
    JobHandle bake = job.Schedule(static_cast<int>(job.MeshId.size()), 64);
    co_await KerfManager::WaitJobComplete(bake, sync, maxFrames);
    if (Exiting()) co_return;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Tested again because the object may have been pooled or reused during the wait. The null
        // test drops slots that had no mesh to cook.
        if (Gone(boxes[i], lives[i]) || !job.MeshId[i]) continue;
        Attach(*boxes[i], {&job.MeshId[i], 1}, job.Convex[i],
               fmt::format("Calc Single Mesh (Batched): {}", boxes[i]->uniqueId));
    }
}

Task<> CellMeshColliders(std::vector<Ref<BoxObj>> boxes, bool sync, int maxFrames) {
    const std::vector<int32_t> lives = Lives(boxes);
    const Task<MeshBuildPipeline::CellMeshes> build = MeshBuildPipeline::BuildAccuratePerKdCell(boxes, sync, maxFrames);
    MeshBuildPipeline::CellMeshes cells = co_await build;
    if (Exiting() || cells.Empty()) co_return;
    MeshBuildPipeline::BakeMultiMeshJobBatch job;
    for (size_t j = 0; j < cells.meshes.size(); ++j) {
        // These are indices into boxes. A negative one becomes a huge size_t in the cast, so the
        // one test against boxes.size() rejects both ends.
        const auto owner = static_cast<size_t>(cells.cellOwners[j]);
        const bool gone = owner >= boxes.size() || Gone(boxes[owner], lives[owner]);
        job.MeshId.push_back(gone ? nullptr : cells.meshes[j]);
        job.Convex.push_back(!gone && boxes[owner]->ShouldConvex());
    }
    JobHandle bake = job.Schedule(static_cast<int>(job.MeshId.size()), 64);
    co_await KerfManager::WaitJobComplete(bake, sync, maxFrames);
    for (size_t b = 0; b < boxes.size(); ++b) {
        if (Exiting()) co_return;
        if (Gone(boxes[b], lives[b]) || b >= cells.cellStartPerBox.size()) continue;
        const auto first = static_cast<size_t>(cells.cellStartPerBox[b]);
        // An object's cell meshes lie back to back from first, and the count is cut to what the
        // list still holds: with 10 meshes, first 8 and kdCellLength 4, two are attached. A
        // negative kdCellLength counts as 0.
        const size_t count = std::min(static_cast<size_t>(std::max(boxes[b]->kdCellLength, 0)),
                                      job.MeshId.size() - std::min(first, job.MeshId.size()));
        Attach(*boxes[b], std::span<const MeshPtr>(job.MeshId).subspan(first, count),
               first < job.Convex.size() && job.Convex[first],
               fmt::format("Calc Smart Mesh (Batched): {}", boxes[b]->uniqueId));
    }
}

/// Render meshes: main fragments reuse the faces rebased from their source, debris works its faces out again.
Task<> CreateBoxMesh(std::vector<Ref<BoxObj>> boxes, bool debrisMode, MeshBuildPipeline::VoxelLitMeshesPtr litMeshes) {
    const KerfManager* const manager = Manager();
    if (!manager) co_return;
    const bool async = manager->asyncDestruction;
    // Debris is built asynchronously only when asyncDebris and asyncDestruction are both on; main
    // fragments look at asyncDestruction alone.
    const bool sync = debrisMode ? !(manager->asyncDebris && async) : !async;
    const int maxFrames = debrisMode ? manager->asyncDebrisMaxFrames : manager->asyncDestructionMaxFrames;
    const Task<> meshes =
        MeshBuildPipeline::BuildAccurate(std::move(boxes), sync, maxFrames, false, !debrisMode, std::move(litMeshes));
    co_await meshes;
}

/// Each debris object gets a rigid-body parent of its own, pushed away from the request's force point.
void CreateDebrisParents(const std::vector<Ref<BoxObj>>& boxes, const CallerData& callerData) {
    for (const Ref<BoxObj>& box : boxes) {
        if (box) box->CreateParentHolder(true, &callerData, "Debris Parent", false);
    }
}

}  // namespace

// The sub-box lists are copied here on the calling thread, so the job works on its own data and
// not on the objects. A null object gets an empty list and the fallback ratio, which keeps index i
// the same object in _boxes, _starts and the built index.
NewKdTree::NewKdTree(const std::vector<Ref<BoxObj>>& boxes) : _boxes(boxes) {
    std::vector<DestructionPipeline::SubList> lists;
    std::vector<float> ratios;
    const KerfManager* const manager = Manager();
    for (const Ref<BoxObj>& box : _boxes) {
        lists.push_back(box ? box->allSubList : DestructionPipeline::SubList{});
        const float fallback = manager ? manager->validCellFillRatio : 0.5f;
        ratios.push_back(box && box->canOverrideKdCellTightness ? box->kdCellTightnessTo : fallback);
    }
    DestructionPipeline::FlatSubs flat = DestructionPipeline::BuildFlatSubArrays(lists);
    _starts = flat.starts;
    const int limit = manager ? manager->kdMaxSubInCell : 35;
    _build = std::make_unique<DestructionPipeline::KdTreeJob>(std::move(flat), std::move(ratios), limit);
}

NewKdTree::~NewKdTree() = default;

JobHandle& NewKdTree::Job() {
    return _build->Job();
}

// Blocks until the job is done, then cuts the shared index into one piece per object. The running
// offsets advance for null objects too; otherwise every later object would read its neighbour's
// entries.
void NewKdTree::Finish() {
    _build->Job().Complete();
    const DestructionPipeline::SpatialIndex index = _build->Join();
    const std::vector<int32_t>& kdOriginalIndicesGlobalNa = index.originalIndices;
    const std::vector<CellData>& kdCellDataGlobalNa = index.cells;
    const std::vector<Int2>& leafCellCountPerBoxNa = index.leafCellCountPerBox;
    int32_t leafStart = 0, cellStart = 0;
    for (size_t i = 0; i < _boxes.size() && i < leafCellCountPerBoxNa.size(); ++i) {
        const Int2 counts = leafCellCountPerBoxNa[i];
        if (BoxObj* const box = _boxes[i].Get()) {
            box->kdOriginalIndicesArr.assign(kdOriginalIndicesGlobalNa.begin() + leafStart,
                                             kdOriginalIndicesGlobalNa.begin() + leafStart + counts.x);
            // The job numbers sub-boxes across all objects, while each object needs its own
            // numbering: if object 0 has 3 sub-boxes, _starts[1] is 3 and leaf 5 becomes sub-box 2
            // of object 1.
            for (int32_t& leaf : box->kdOriginalIndicesArr) leaf -= _starts[i];
            box->kdCellDataArr.assign(kdCellDataGlobalNa.begin() + cellStart,
                                      kdCellDataGlobalNa.begin() + cellStart + counts.y);
            // Cell ranges point into the shared leaf list, so they shift by leafStart and not by
            // _starts: with leafStart 3, the range 3 to 5 becomes 0 to 2.
            for (CellData& cell : box->kdCellDataArr) cell.rangeStart -= leafStart, cell.rangeEnd -= leafStart;
            box->kdLeafLength = counts.x;
            box->kdCellLength = counts.y;
        }
        leafStart += counts.x;
        cellStart += counts.y;
    }
}

Task<> BuildNewKdTree(std::vector<Ref<BoxObj>> allCreatedBoxesArr, bool sync) {
    NewKdTree kd(allCreatedBoxesArr);
    co_await KerfManager::WaitJobComplete(kd.Job(), sync, -1);
    kd.Finish();
}

// The job is left running on return. The objects do not get the new index until Finish is called,
// which BuildPost does when it is given the result.
NewKdTreePtr BeginNewKdTree(const std::vector<Ref<BoxObj>>& allCreatedBoxesArr) {
    auto kd = std::make_shared<NewKdTree>(allCreatedBoxesArr);
    kd->Job().Start();
    return kd;
}

Task<> BuildPost(std::vector<Ref<BoxObj>> allCreatedBoxesArr, bool debrisMode, CallerDataPtr callerData,
                 MeshBuildPipeline::VoxelLitMeshesPtr litMeshes, NewKdTreePtr kdTree) {
    if (!Manager()) {
        // Meshes and colliders are given up without a manager, but a tree already begun is still
        // joined and written to its objects.
        if (kdTree) kdTree->Finish();
        co_return;
    }
    const Task<> meshes = CreateBoxMesh(allCreatedBoxesArr, debrisMode, std::move(litMeshes));
    co_await meshes;
    if (kdTree) kdTree->Finish();
    const Task<> colliders = CreateBoxColliders(allCreatedBoxesArr, debrisMode);
    co_await colliders;
    if (debrisMode && callerData) CreateDebrisParents(allCreatedBoxesArr, *callerData);
    EnableBoxes(allCreatedBoxesArr);
}

// Groups the objects by collider kind so that each cooked kind shares one bake job. Coarse cooks
// the object's shared mesh, Smart cooks a mesh per kd cell, and every other mode ends in
// CalcBoxColliders, without a bake job here.
Task<> CreateBoxColliders(std::vector<Ref<BoxObj>> createdBoxesArr, bool debrisMode) {
    const KerfManager* const manager = Manager();
    if (!manager) co_return;
    const bool sync = !manager->asyncDestruction;
    const int maxFrames = debrisMode ? manager->asyncDebrisMaxFrames : manager->asyncDestructionMaxFrames;
    std::vector<Ref<BoxObj>> single, cells, boxes;
    for (const Ref<BoxObj>& box : createdBoxesArr) {
        if (!box) continue;
        const Mode mode = box->GetFinalColliderGen();
        (mode == Mode::Coarse ? single : mode == Mode::Smart ? cells : boxes).push_back(box);
    }
    if (!single.empty()) {
        const Task<> bake = SingleMeshColliders(std::move(single), sync, maxFrames);
        co_await bake;
        if (Exiting()) co_return;
    }
    if (!cells.empty()) {
        const Task<> bake = CellMeshColliders(std::move(cells), sync, maxFrames);
        co_await bake;
        if (Exiting()) co_return;
    }
    for (const Ref<BoxObj>& box : boxes) {
        if (box && !box->CheckExit(-1)) box->CalcBoxColliders();
    }
}

void EnableBoxes(const std::vector<Ref<BoxObj>>& createdBoxes) {
    for (const Ref<BoxObj>& ref : createdBoxes) {
        BoxObj* const box = ref.Get();
        // Null entries and owners already being destroyed are passed over, so that nothing on its
        // way out is switched on.
        if (!box || box->Owner().IsDying()) continue;
        box->Owner().SetActive(true);
        box->ready = true;
        box->StartReturnToPoolDelay();
        box->CalcPartitionLocation(true);
    }
}

void ReturnBoxes(const std::vector<Ref<BoxObj>>& boxArr) {
    for (const Ref<BoxObj>& box : boxArr) {
        if (box) box->ReturnToPool();
    }
}

}  // namespace rf::BuildPipeline
