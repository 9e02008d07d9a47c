/*
 * Records what each source is at the moment of the cut, then builds the main fragments from those
 * records. Each island's lattice bounds are turned into a world centre and size, the pieces get
 * staggered return delays if returning is enabled, and the finished objects take over the hits
 * still queued on the sources. Snapshots have to be taken while the sources are live, since the
 * builders read the snapshot afterwards.
 */
#include <algorithm>

#include "Kerf/pipelines/BuildPipeline.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf::BuildPipeline {
namespace {

using State = KerfManager::ConnectionStateEnum;
using Dir = MeshBuildPipeline::Dir;

// A source without a parent or without a body counts as at rest.
Vec3 VelocityOf(const KerfParent* parent, bool angular) {
    const Rigidbody* const body = parent ? parent->rb.Get() : nullptr;
    if (!body) return Vec3(0.0f);
    return angular ? body->AngularVelocity() : body->Velocity();
}

// The start position and the three axes are what GetListSubObjPosAndSize later uses to turn
// lattice coordinates into world positions.
void SnapshotPose(CreateBoxObjData& d, const BoxObj& s) {
    d.Qx = s.qx, d.Qy = s.qy, d.Qz = s.qz, d.Qw = s.qw;
    d.StartPosX = s.startPosX, d.StartPosY = s.startPosY, d.StartPosZ = s.startPosZ;
    d.VRightX = s.vRightX, d.VRightY = s.vRightY, d.VRightZ = s.vRightZ;
    d.VUpX = s.vUpX, d.VUpY = s.vUpY, d.VUpZ = s.vUpZ;
    d.VFwdX = s.vFwdX, d.VFwdY = s.vFwdY, d.VFwdZ = s.vFwdZ;
    d.LossyScale = s.lastLossyScale;
}

// Plain values and lists are copied, while the references still point to the live source, its
// parent and its group. Code that runs later has to check those before use.
CreateBoxObjDataPtr Snapshot(BoxObj& s) {
    auto d = std::make_shared<CreateBoxObjData>();
    d->SourceBox = &s;
    d->CanCusVoxelSize = s.canCusVoxelSize, d->CusVoxelSize = s.cusVoxelSize, d->VoxelResolution = s.voxelResolution;
    d->VoxelSize = s.voxelSize, d->VoxelSize3D = s.voxelSize3D, d->MassFac = s.massFac;
    d->CallerStrengthMul = s.callerStrengthMul;
    d->Obj = &s.Owner();
    d->ColliderGenMode = s.colliderGenMode;
    d->CanShowGizmos = s.canShowGizmos, d->CanDebug = s.canDebug, d->CanShowPartition = s.canShowPartitions;
    d->ConnectionState = s.connectionState, d->Mats = s.mats, d->IsDynamic = s.isDynamic;
    d->CanAdvancedFrag = s.canAdvancedFrag, d->FragSettings = s.fragSettings;
    d->PlaneBasedOnCaller = s.planeBasedOnCaller;
    d->UniqueId = s.uniqueId, d->InheritableId = s.inheritableId, d->FellInTurn = s.fellInTurn;
    d->ForceIgnoreColorCollider = s.forceIgnoreColorCollider;
    // Read now, so that pieces built several frames later still start with the motion that the
    // body had at the cut.
    d->LastVelo = VelocityOf(s.parentHolder.Get(), false), d->LastAngVelo = VelocityOf(s.parentHolder.Get(), true);
    d->CusGroupId = s.cusGroupId, d->CanWlAttach = s.canWlAttach, d->WlAttachedBoxInheritId = s.wlAttachedBoxInheritId;
    d->CanRequireBoxes = s.canRequireBoxes, d->RequiredBoxesInheritId = s.requiredBoxesInheritId;
    d->UseRequireAsAnchor = s.useRequireAsAnchor, d->CanCusRequireLogic = s.canCusRequireLogic;
    d->CusRequireLogic = s.cusRequireLogic, d->Group = s.group;
    d->CanInheritChildTrans = s.canInheritChildTrans, d->InheritChildDataList = s.inheritChildDataList;
    d->CanCustomData = s.canCustomData, d->CustomDataList = s.customDataList;
    SnapshotPose(*d, s);
    d->Tag = s.Owner().tag, d->Layer = s.Owner().Layer();
    d->ParentHolder = s.parentHolder, d->ParentTransform = s.Owner().Parent();
    d->BoxColliderHolderList = s.boxColliderHolderList;
    d->CanOverrideDiagInIsland = s.canOverrideDiagInIsland, d->DiagInIslandTo = s.diagInIslandTo;
    d->CanOverrideValidCellFillRatio = s.canOverrideKdCellTightness, d->ValidCellFillTo = s.kdCellTightnessTo;
    // One copy per source: its pieces share and rebase this list, while the source's own faces
    // stay as they are.
    d->QuadRects = std::make_shared<std::vector<MeshBuildPipeline::QuadRect>>(s.quadRects);
    d->UseVoxelLitFormat = s.useVoxelLitFormat;
    d->VoxelLitPalette = s.voxelLitPalette, d->VoxelLitMaterialTypeLut = s.voxelLitMaterialTypeLut;
    return d;
}

}  // namespace

std::vector<CreateBoxObjDataPtr> BuildCreateBoxData(const std::vector<BoxObj*>& boxArr) {
    std::vector<CreateBoxObjDataPtr> data;
    for (BoxObj* const box : boxArr) {
        // Refreshed first, because the snapshot copies the pose fields as they stand.
        box->UpdateLiveVars(true, false);
        data.push_back(Snapshot(*box));
    }
    return data;
}

// An empty result means that pieces are not to be returned at all, and the builders take their
// `canReturn` from it.
std::vector<float> CalculateReturnDelays(int32_t totalCount, bool debrisMode) {
    const bool on = debrisMode ? KerfManager::CanReturnDebris() : KerfManager::CanReturnFallenIslands();
    if (totalCount <= 0 || !on) return {};
    const float delay = debrisMode ? KerfManager::ReturnDebrisDelay() : KerfManager::ReturnFallenIslandDelay();
    const float duration = debrisMode ? KerfManager::ReturnDebrisDura() : KerfManager::ReturnFallenIslandDura();
    std::vector<float> delays;
    delays.reserve(totalCount);
    for (int32_t i = 0; i < totalCount; ++i) {
        // With a delay of 2, a duration of 4 and 4 pieces, the delays are 2, 3, 4 and 5. The end
        // of the span, 6, is not reached.
        delays.push_back(delay + (duration / static_cast<float>(totalCount)) * static_cast<float>(i));
    }
    // The fixed seed gives the same order for the same count. Without the shuffle, pieces would
    // vanish in the order in which they were built.
    Random shuffle(69);
    // A Fisher-Yates shuffle: the upper bound of Range is exclusive, so n + 1 lets an entry stay
    // where it is.
    for (int32_t n = totalCount - 1; n >= 1; --n) std::swap(delays[n], delays[shuffle.Range(0, n + 1)]);
    return delays;
}

// Needs at least one sub-box, because the starting extremes below are only meaningful once a real
// box has replaced them.
SubIslandPosAndSizeData GetListSubObjPosAndSize(const std::vector<SubBox>& subs, const CreateBoxObjData& c) {
    SubIslandPosAndSizeData b;
    b.MinX = b.MinY = b.MinZ = 2147483647;
    b.MaxX = b.MaxY = b.MaxZ = -2147483647;
    for (const SubBox& s : subs) {
        b.MinX = std::min(b.MinX, s.minX), b.MinY = std::min(b.MinY, s.minY), b.MinZ = std::min(b.MinZ, s.minZ);
        b.MaxX = std::max(b.MaxX, s.maxX), b.MaxY = std::max(b.MaxY, s.maxY), b.MaxZ = std::max(b.MaxZ, s.maxZ);
    }
    // Maxima are exclusive, so no 1 is added: x from 5 to 9 is 4 voxels, which is 1.0 wide at a
    // voxel size of 0.25.
    b.SizeX = static_cast<float>(b.MaxX - b.MinX) * c.VoxelSize;
    b.SizeY = static_cast<float>(b.MaxY - b.MinY) * c.VoxelSize;
    b.SizeZ = static_cast<float>(b.MaxZ - b.MinZ) * c.VoxelSize;
    // The centre is in lattice units and may fall on a half: 5 to 8 gives 6.5.
    const float cx = static_cast<float>(b.MaxX + b.MinX) * 0.5f, cy = static_cast<float>(b.MaxY + b.MinY) * 0.5f;
    const float cz = static_cast<float>(b.MaxZ + b.MinZ) * 0.5f;
    // No voxel size appears here, so the three axis vectors have to be one voxel long, not unit
    // length.
    b.PosX = c.StartPosX + cx * c.VRightX + cy * c.VUpX + cz * c.VFwdX;
    b.PosY = c.StartPosY + cx * c.VRightY + cy * c.VUpY + cz * c.VFwdY;
    b.PosZ = c.StartPosZ + cx * c.VRightZ + cy * c.VUpZ + cz * c.VFwdZ;
    return b;
}

MainBuild CreateAllNewMainBoxObjs(const std::vector<CreateBoxObjDataPtr>& createBoxData, IslandSubs& allSubIsland,
                                  const CallerDataPtr& callerData) {
    MainBuild built;
    std::vector<float> delays;
    if (KerfManager::CanReturnFallenIslands()) {
        int32_t count = 0;
        // Counted over all sources, so that the delays spread over the whole cut rather than
        // restarting for each source.
        for (const auto& islands : allSubIsland) count += static_cast<int32_t>(islands.size());
        delays = CalculateReturnDelays(count, false);
    }
    size_t nextDelay = 0;
    // Islands are matched to sources by index, and the shorter list ends the loop.
    for (size_t i = 0; i < createBoxData.size() && i < allSubIsland.size(); ++i) {
        auto record = std::make_shared<KerfWorldPhysics::CreatedBoxData>();
        record->SourceBox = createBoxData[i]->SourceBox;
        for (std::vector<SubBox>& island : allSubIsland[i]) {
            const SubIslandPosAndSizeData bounds = GetListSubObjPosAndSize(island, *createBoxData[i]);
            const bool canReturn = !delays.empty();
            // Each island uses up a delay, even if no object comes back for it.
            const float delay = canReturn && nextDelay < delays.size() ? delays[nextDelay++] : 0.0f;
            BoxObj* const box =
                BuildBaseBoxObj(*createBoxData[i], island, bounds, canReturn, *callerData, delay, false);
            if (!box) continue;
            record->CreatedKerfs.emplace_back(box);
            built.created.emplace_back(box);
        }
        // Added even when no fragment was built, so that record i still belongs to source i.
        built.records.push_back(std::move(record));
    }
    // Runs after the last fragment is built, since each hit is tested against the fragments of all
    // sources and not just its own.
    TransferPending(createBoxData, built.created);
    return built;
}

void TransferPending(const std::vector<CreateBoxObjDataPtr>& createdBoxData, const std::vector<Ref<BoxObj>>& created) {
    for (const Ref<BoxObj>& ref : created) {
        BoxObj* const box = ref.Get();
        if (!box) continue;
        // Emptied first, so that the queue holds nothing but hits from these sources.
        box->queuedCallers.clear();
        for (const CreateBoxObjDataPtr& source : createdBoxData) {
            const BoxObj* const from = source->SourceBox.Get();
            if (!from) continue;
            for (auto& hit : from->TransferPending(*box)) box->queuedCallers.push_back(std::move(hit));
        }
    }
}

}  // namespace rf::BuildPipeline
