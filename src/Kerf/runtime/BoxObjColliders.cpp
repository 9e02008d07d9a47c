/*
 * Gives a fragment its physics shape as one mesh collider, one mesh collider per kd cell, or a row
 * of box slots, all held by pooled holders. CalcColliders asks GetFinalColliderGen for the mode
 * and runs the matching path. The two mesh paths suspend while a bake job runs, so after each wait
 * they check that the object is still in the same life before touching it. A path then freezes the
 * parent, gives back the old holders and fills boxColliderHolderList with new ones, which means
 * the old shape stays in place until its replacement is ready.
 */
#include <fmt/format.h>

#include <cmath>
#include <iostream>

#include "Kerf/pipelines/ColliderBakeJobs.h"
#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/Extend.h"
#include "Kerf/runtime/KerfParent.h"
#include "Kerf/runtime/KerfUpcalls.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using Mode = KerfManager::ColliderGenModeEnum;

/// A missing manager counts as shutting down.
bool ShuttingDown() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return !manager || manager->CheckExit();
}

/// The object went back to the pool, or lives another life, while its colliders were being baked.
bool Reused(const BoxObj& box, int32_t uniqueId) {
    return box.pooled || box.uniqueId != uniqueId;
}

/// Freezes the object's moving parent for as long as it lives.
class ParentFreeze {
public:
    ParentFreeze(BoxObj& box, std::string name) : _box(box), _name(std::move(name)) {
        if (KerfManager* const manager = KerfManager::KerfManagerInstance()) manager->FreezeParent(box, _name);
    }
    // The manager is looked up again because it may have gone since the freeze was taken. The same
    // name is passed as in the constructor, so the release pairs with its own freeze.
    ~ParentFreeze() {
        if (KerfManager* const manager = KerfManager::KerfManagerInstance()) manager->UnFreezeParent(_box, _name);
    }
    // A copy would release the same freeze twice.
    ParentFreeze(const ParentFreeze&) = delete;
    ParentFreeze& operator=(const ParentFreeze&) = delete;

private:
    BoxObj& _box;
    std::string _name;
};

}  // namespace

// The order of the tests is the priority. An installed upcall can force Perfect even over an
// explicit Coarse; after that an explicit Coarse or Perfect wins. For example, an Auto object that
// is Connected and dynamic with three grid cells passes every earlier test and ends as Smart,
// while the same object with one cell ends as Coarse. Since the cell count is read here, the grid
// index has to be built first.
KerfManager::ColliderGenModeEnum BoxObj::GetFinalColliderGen() const {
    using State = KerfManager::ConnectionStateEnum;
    const bool runtimeFragment = connectionState == State::Disconnected || isDynamic;
    const auto& simple = *KerfUpcalls::simpleFragmentColliders;
    if (simple && simple(static_cast<int32_t>(allSubList.size()), runtimeFragment)) return Mode::Perfect;
    if (colliderGenMode == Mode::Coarse || colliderGenMode == Mode::Perfect) return colliderGenMode;
    if (colliderGenMode == Mode::Auto && connectionState == State::Anchored) return Mode::Coarse;
    if (gridCellDataArr.size() == 1) return Mode::Coarse;
    if (connectionState == State::Disconnected) return Mode::Smart;
    return isDynamic ? Mode::Smart : Mode::Coarse;
}

// Pieces that can move get convex hulls; the others keep the exact, possibly concave surface.
bool BoxObj::ShouldConvex() const {
    return connectionState == KerfManager::ConnectionStateEnum::Disconnected || isDynamic;
}

// The first mesh holder answers for the whole list, because each rebuild empties the list and
// makes its mesh colliders with a single convex flag.
bool BoxObj::HasConcaveMeshCollider() const {
    for (const Ref<BoxColliderHolder>& holder : boxColliderHolderList) {
        if (!holder || !holder->isMeshCollider) continue;
        const MeshCollider* const collider = holder->meshCollider.Get();
        return collider && !collider->Convex();
    }
    return false;
}

Task<> BoxObj::CalcColliders(bool sync, int maxFrames) {
    switch (GetFinalColliderGen()) {
        case Mode::Perfect: CalcBoxColliders(); co_return;
        case Mode::Smart: {
            const Task<> smart = CalcSmartColliders(sync, maxFrames);
            co_await smart;
            co_return;
        }
        default: {
            const Task<> coarse = CalcSingleMeshCollider(sync, maxFrames);
            co_await coarse;
        }
    }
}

// The release comes after the colliders, since a body let go without a shape would fall through
// the scene. A piece disabled in the meantime is not released here.
Task<> BoxObj::CalcCollidersAndReleaseInitialParent(bool sync, bool releaseInitialParent, int maxFrames) {
    const Task<> colliders = CalcColliders(sync, maxFrames);
    co_await colliders;
    if (releaseInitialParent && IsActiveAndEnabled()) ReleaseInitialParentAfterColliderSync();
}

Task<> BoxObj::ReleaseInitialParentAfterColliderSync() {
    KerfParent* const parent = parentHolder.Get();
    if (!parent || !parent->rb) co_return;
    // Held as a Ref because the body may be destroyed during the wait for the physics step; it is
    // tested again afterwards.
    const Ref<Rigidbody> body = parent->rb;
    Extend::HoldStill(*body);
    // Hands the current transforms, new colliders included, to physics before the step that is
    // awaited next.
    Physics::SyncTransforms();
    co_await Wait::PhysicsStep();
    if (!body) co_return;
    // Speeds are cleared while the body is still kinematic, so that it starts its fall from rest.
    body->SetVelocity(Vec3(0));
    body->SetAngularVelocity(Vec3(0));
    body->SetDetection(CollisionDetection::ContinuousDynamic);
    body->SetKinematic(false);
}

Task<> BoxObj::CalcSingleMeshCollider(bool sync, int maxFrames) {
    if (ShuttingDown()) co_return;
    if (!sharedMesh) {
        Log::Warning(
            "[Kerf] BoxObj '{}' has no MeshFilter/sharedMesh — skipping collider generation. Assign a mesh "
            "or remove the BoxObj component.",
            Owner().name);
        co_return;
    }
    // Taken before the wait. A pooled object gets another uniqueId in its next life, and comparing
    // the two shows that the bake belongs to an earlier one.
    const int32_t life = uniqueId;
    const bool convex = ShouldConvex();
    // This copy keeps the mesh alive during the bake and makes sure that the mesh assigned is the
    // one baked, even if sharedMesh is replaced meanwhile.
    const MeshPtr mesh = sharedMesh;
    JobHandle bake = MeshBuildPipeline::BakeSingleMeshJob{mesh, convex, KerfManager::cookingOptions}.Schedule();
    co_await KerfManager::WaitJobComplete(bake, sync, maxFrames);
    if (ShuttingDown() || Reused(*this, life)) co_return;

    // Created after the last wait, so the parent is frozen only for the swap of holders and not
    // for the frames the bake takes.
    const ParentFreeze freeze(*this, fmt::format("Calc Single Mesh: {}", uniqueId));
    // Passing true for calledByUpdate gets past the fallUpdateAlready guard, so the pose is
    // refreshed even if that was already done this frame.
    UpdateLiveVars(true, false);
    // False because the freeze above already covers the swap.
    ReturnColliderHolderToPool(false);
    CreateMeshCollider(convex, KerfManager::cookingOptions, mesh);
}

Task<> BoxObj::CalcSmartColliders(bool sync, int maxFrames) {
    const int32_t life = uniqueId;
    const Task<std::vector<MeshPtr>> build =
        MeshBuildPipeline::BuildAccuratePerKdCell(Ref<BoxObj>(this), sync, maxFrames);
    std::vector<MeshPtr> meshes = co_await build;
    if (ShuttingDown() || Reused(*this, life)) co_return;

    // The build gives fewer meshes than cells only when it stopped early.
    meshes.resize(std::min<size_t>(meshes.size(), static_cast<size_t>(std::max(kdCellLength, 0))));
    // Read after the mesh build, as the object may have come loose during it. The value is then
    // kept for both the bake and the colliders, which have to agree.
    const bool convex = ShouldConvex();
    const MeshBuildPipeline::BakeMultiMeshJob job{meshes, convex, KerfManager::cookingOptions};
    JobHandle bake = job.Schedule(static_cast<int>(meshes.size()), 32);
    co_await KerfManager::WaitJobComplete(bake, sync, maxFrames);
    if (ShuttingDown() || Reused(*this, life)) co_return;

    const ParentFreeze freeze(*this, fmt::format("Calc Smart Mesh: {}", uniqueId));
    UpdateLiveVars(true, false);
    ReturnColliderHolderToPool(false);
    // A degenerate mesh is skipped inside the call, so there may be fewer holders than meshes.
    for (const MeshPtr& mesh : meshes) CreateMeshCollider(convex, KerfManager::cookingOptions, mesh);
}

void BoxObj::CreateMeshCollider(bool convexTo, int32_t cookingOptionsTo, MeshPtr meshTo) {
    // Only convex cooking needs this test; a concave collider takes the mesh as it is.
    if (convexTo && !IsConvexCookable(meshTo.get())) {
        Log::Warning(
            "[Kerf] Пропущен выпуклый коллайдер для вырожденного фрагмента '{}' (verts={}) — защита от краша "
            "QuickHull.",
            Owner().name, meshTo ? meshTo->VertexCount() : 0);
        return;
    }
    BoxColliderHolder& holder = BoxColliderHolder::TakeMesh();
    SetUpHolder(holder);
    MeshCollider& collider = *holder.meshCollider;
    // Options and convexity are set before the mesh, so that the mesh is taken in with its final
    // settings.
    collider.cookingOptions = static_cast<uint32_t>(cookingOptionsTo);
    collider.SetConvex(convexTo);
    try {
        collider.SetMesh(std::move(meshTo));
    } catch (const std::exception& failure) {
        std::cout << failure.what() << '\n';
        throw;
    }
    SceneObject& holderObject = holder.Owner();
    holderObject.SetParent(&Owner(), Keep::WorldPose);
    holderObject.SetPose(Owner().Position(), Owner().Rotation());
    // With the owner's pose and a local scale of one, the holder's space equals the owner's, and
    // the mesh lines up with the one drawn.
    holderObject.SetLocalScale(Vec3(1));
    holderObject.SetLayerRecursively(Owner().Layer());
    holderObject.tag = Owner().tag;
    boxColliderHolderList.emplace_back(&holder);
}

// Fewer than four points cannot enclose a volume. The extents must also be finite and at least
// 0.0001 on every axis: a sheet whose points all have y = 2 has a y extent of 0 and is refused.
bool BoxObj::IsConvexCookable(const Mesh* mesh) {
    if (!mesh || mesh->VertexCount() < 4) return false;
    Vec3 low(infinity), high(-infinity);
    for (size_t v = 0; v < mesh->VertexCount(); ++v) {
        const Vec3 p = mesh->Position(v);
        low = glm::min(low, p), high = glm::max(high, p);
    }
    const Vec3 size = high - low;
    for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(size[a]) || size[a] < 0.0001f) return false;
    }
    return true;
}

// Each grid cell is scored by the sum of the squared shares of its colours. Nine entries of one
// colour and one of another give 0.81 + 0.01 = 0.82, which counts as dominated; five and five give
// 0.5, which does not. The object is diverse when fewer than 70% of its cells are dominated, so 6
// of 10 passes and 8 of 10 fails.
bool BoxObj::CalcIfColorDistributionIsDiverse() const {
    if (totalColors < 2 || gridCellDataArr.size() < 2) return false;
    int dominated = 0;
    std::array<int, 255> bins{};
    for (const CellData& cell : gridCellDataArr) {
        bins.fill(0);
        int entries = 0;
        for (int e = cell.rangeStart; e < cell.rangeEnd && e < std::ssize(gridOriginalIndicesArr); ++e) {
            const int32_t sub = e >= 0 ? gridOriginalIndicesArr[e] : -1;
            // Indexes of 255 and above have no bin and are left out, like entries that point
            // outside the sub box list.
            if (sub < 0 || sub >= std::ssize(allSubList) || allSubList[sub].magicaIndex >= 255) continue;
            ++bins[allSubList[sub].magicaIndex];
            ++entries;
        }
        // Avoids dividing by zero. The cell still counts in the total below.
        if (entries == 0) continue;
        double sum = 0;
        for (const int count : bins) {
            const double share = static_cast<double>(count) / entries;
            sum += share * share;
        }
        if (sum >= 0.7) ++dominated;
    }
    return static_cast<float>(dominated) / static_cast<float>(gridCellDataArr.size()) < 0.7f;
}

std::vector<SubBox> BoxObj::MergeSubBoxesUsingKdTree() const {
    if (allSubList.empty()) return {};
    return DestructionPipeline::SubMerge(allSubList);
}

// Fills greedily in the order given, so large sizes should come first. With 23 boxes and sizes 16
// and 4 it takes 16 (7 left), then 4 (3 left), then one more 4 for the rest: 24 slots for 23
// boxes. An empty size list gives an empty plan.
std::vector<int32_t> BoxObj::PlanBoxHolders(int32_t boxes, std::span<const int32_t> sizes) {
    std::vector<int32_t> plan;
    for (const int32_t size : sizes) {
        if (size <= 0) continue;
        plan.insert(plan.end(), static_cast<size_t>(boxes / size), size);
        boxes %= size;
    }
    if (boxes > 0 && !sizes.empty()) plan.push_back(sizes.back());
    return plan;
}

void BoxObj::CalcBoxColliders() {
    const ParentFreeze freeze(*this, fmt::format("Calc Box: {}", uniqueId));
    ReturnColliderHolderToPool(false);
    UpdateLiveVars(true, false);

    std::vector<SubBox> boxes;
    if (CalcIfColorDistributionIsDiverse() || (forceIgnoreColorCollider && totalColors > 1)) {
        boxes = MergeSubBoxesUsingKdTree();
    }
    // Covers both the case where no merge was wanted and a merge that gave nothing.
    if (boxes.empty()) boxes = allSubList;

    // Runs on across holders, so the boxes are dealt out in order over all slots.
    size_t next = 0;
    for (const int32_t slots : PlanBoxHolders(static_cast<int32_t>(boxes.size()), *BoxColliderHolder::activeSizes)) {
        BoxColliderHolder& holder = BoxColliderHolder::Take(slots);
        SetUpHolder(holder);
        SceneObject& holderObject = holder.Owner();
        holderObject.SetPose(centerPos, Owner().Rotation());
        holderObject.SetParent(&Owner(), Keep::WorldPose);
        holderObject.SetLayer(Owner().Layer());
        holderObject.tag = Owner().tag;
        boxColliderHolderList.emplace_back(&holder);
        for (const Ref<SceneObject>& slot : holder.boxColObjArr) {
            if (!slot) continue;
            BoxCollider* const collider = slot->Get<BoxCollider>();
            // A last holder larger than what remains keeps its other slots off, wherever they were left.
            if (next >= boxes.size()) {
                if (collider) collider->SetEnabled(false);
                continue;
            }
            const SubBox& b = boxes[next++];
            Vec3 centre, size;
            GetSubObjPositionAndSize(b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ, centre, size);
            slot->SetPosition(centre);
            slot->SetLocalScale(size);
            slot->SetLayer(Owner().Layer());
            slot->tag = Owner().tag;
            // The slot may have been switched off when it was a spare in an earlier use.
            if (collider) collider->SetEnabled(true);
        }
    }
}

void BoxObj::SetUpHolder(BoxColliderHolder& holder) {
    holder.boxObj = this;
    holder.pooled = false;
}

// Callers that already hold a freeze pass false; with true the function takes its own for the
// length of the call. Without a manager the holders are parked directly.
void BoxObj::ReturnColliderHolderToPool(bool togglePhysics) {
    std::optional<ParentFreeze> freeze;
    if (togglePhysics) freeze.emplace(*this, "ReturnColliderHolderToPool");
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    for (const Ref<BoxColliderHolder>& ref : boxColliderHolderList) {
        BoxColliderHolder* const holder = ref.Get();
        if (!holder) continue;
        if (manager) {
            manager->ReturnColliderHolder(*holder);
        } else {
            BoxColliderHolder::Park(*holder);
        }
    }
    boxColliderHolderList.clear();
}

}  // namespace rf
