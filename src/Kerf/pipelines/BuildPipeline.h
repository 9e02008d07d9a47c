#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/pipelines/MeshFaces.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/CallerData.h"
#include "Kerf/runtime/KerfWorldPhysicsData.h"
#include "Kerf/runtime/SubBox.h"
#include "platform/tasks/Task.h"

namespace rf {
class JobHandle;
class KerfGroup;
class KerfOneDebris;
class KerfParent;
class BoxColliderHolder;
}  // namespace rf

/// Turns the islands of a cut into new pooled voxel objects and one-box debris, and completes them: indexes,
/// meshes, colliders, rigid-body parents, enabling, inherited children, and the return of the cut sources.
namespace rf::DestructionPipeline {
class KdTreeJob;
}

namespace rf::BuildPipeline {

using IslandSubs = std::vector<std::vector<std::vector<SubBox>>>;
using FragSettingsPtr = std::shared_ptr<const rf::FragSettings>;

/// What a cut source was at the moment of the cut, so that its fragments and debris can be built after it has
/// gone back to the pool.
struct CreateBoxObjData {
    Ref<BoxObj> SourceBox;
    bool CanCusVoxelSize = false;
    float CusVoxelSize = 0.5f;
    int32_t VoxelResolution = 1;
    float VoxelSize = 1;
    Vec3 VoxelSize3D{1.0f};
    float MassFac = 1;
    float CallerStrengthMul = 1;
    float Qx = 0, Qy = 0, Qz = 0, Qw = 1;
    Ref<SceneObject> Obj;
    KerfManager::ColliderGenModeEnum ColliderGenMode = KerfManager::ColliderGenModeEnum::Auto;
    bool CanShowGizmos = false, CanDebug = false, CanShowPartition = false;
    KerfManager::ConnectionStateEnum ConnectionState = KerfManager::ConnectionStateEnum::Connected;
    std::vector<MaterialPtr> Mats;
    bool IsDynamic = false;
    bool CanAdvancedFrag = false;
    FragSettingsPtr FragSettings;
    bool PlaneBasedOnCaller = false;
    int32_t UniqueId = -1, InheritableId = 0;
    int32_t FellInTurn = 0;
    bool ForceIgnoreColorCollider = false;
    Vec3 LastVelo{0.0f}, LastAngVelo{0.0f};
    int32_t CusGroupId = 0;
    bool CanWlAttach = false;
    std::vector<int32_t> WlAttachedBoxInheritId;
    bool CanRequireBoxes = false;
    std::vector<int32_t> RequiredBoxesInheritId;
    bool UseRequireAsAnchor = true, CanCusRequireLogic = false;
    Ref<Component> CusRequireLogic;
    Ref<KerfGroup> Group;
    bool CanInheritChildTrans = false;
    std::vector<BoxObj::InheritChildData> InheritChildDataList;
    bool CanCustomData = false;
    std::vector<BoxObj::CustomDataEntry> CustomDataList;
    float StartPosX = 0, StartPosY = 0, StartPosZ = 0;
    float VRightX = 0, VRightY = 0, VRightZ = 0, VUpX = 0, VUpY = 0, VUpZ = 0, VFwdX = 0, VFwdY = 0, VFwdZ = 0;
    std::string Tag;
    int Layer = 0;
    Ref<KerfParent> ParentHolder;
    Ref<SceneObject> ParentTransform;  ///< The source's own parent, for fragments of a source without a body.
    std::vector<Ref<BoxColliderHolder>> BoxColliderHolderList;
    bool CanOverrideDiagInIsland = false, DiagInIslandTo = false;
    bool CanOverrideValidCellFillRatio = false;
    float ValidCellFillTo = 0.5f;
    std::shared_ptr<std::vector<MeshBuildPipeline::QuadRect>> QuadRects;  ///< Shared by all of the source's pieces.
    bool UseVoxelLitFormat = false;
    std::vector<Color32> VoxelLitPalette;
    std::vector<uint8_t> VoxelLitMaterialTypeLut;
    Vec3 LossyScale{0.0f};
};
using CreateBoxObjDataPtr = std::shared_ptr<CreateBoxObjData>;

/// An island's world centre and size, and its voxel bounds in the source's lattice.
struct SubIslandPosAndSizeData {
    float PosX = 0, PosY = 0, PosZ = 0;
    float SizeX = 0, SizeY = 0, SizeZ = 0;
    int32_t MinX = 0, MinY = 0, MinZ = 0, MaxX = 0, MaxY = 0, MaxZ = 0;
};

using OneDebrisCallback = std::function<void(KerfOneDebris&)>;

/// One snapshot per source, in order; each source refreshes its pose first.
std::vector<CreateBoxObjDataPtr> BuildCreateBoxData(const std::vector<BoxObj*>& boxArr);

struct MainBuild {
    std::vector<KerfWorldPhysics::CreatedBoxDataPtr> records;  ///< One per source, in source order.
    std::vector<Ref<BoxObj>> created;                          ///< Source by source, island by island.
};
/// Builds a voxel object from every main island, and hands the sources' stored hits to them.
MainBuild CreateAllNewMainBoxObjs(const std::vector<CreateBoxObjDataPtr>& createBoxData, IslandSubs& allSubIsland,
                                  const CallerDataPtr& callerData);

/// Every created object gets the stored hits of every source that meet it, source by source.
void TransferPending(const std::vector<CreateBoxObjDataPtr>& createdBoxData, const std::vector<Ref<BoxObj>>& created);

SubIslandPosAndSizeData GetListSubObjPosAndSize(const std::vector<SubBox>& subs, const CreateBoxObjData& createBox);

/// A pooled voxel object from the island, rebased in place, or null when a one-box debris cube was made.
BoxObj* BuildBaseBoxObj(const CreateBoxObjData& createBox, std::vector<SubBox>& subs,
                        const SubIslandPosAndSizeData& posAndSizeData, bool canReturn, const CallerData& callerData,
                        float returnDelay, bool isDebris, const OneDebrisCallback& oneDebrisCallback = nullptr);

/// Delays spread evenly over the duration after the delay, in a fixed scrambled order per count.
std::vector<float> CalculateReturnDelays(int32_t totalCount, bool debrisMode);

/// One kd-tree build for all objects.
Task<> BuildNewKdTree(std::vector<Ref<BoxObj>> allCreatedBoxesArr, bool sync);

/// The kd trees of new objects, made by a job and written into the objects when it is finished.
class NewKdTree {
public:
    explicit NewKdTree(const std::vector<Ref<BoxObj>>& boxes);
    ~NewKdTree();
    NewKdTree(const NewKdTree&) = delete;
    NewKdTree& operator=(const NewKdTree&) = delete;

    JobHandle& Job();
    /// Completes the job at once and writes each tree into its object, if the object is still there.
    void Finish();

private:
    std::vector<Ref<BoxObj>> _boxes;
    std::vector<int32_t> _starts;
    std::unique_ptr<DestructionPipeline::KdTreeJob> _build;
};
using NewKdTreePtr = std::shared_ptr<NewKdTree>;

/// The objects' kd trees, begun now for a worker: nothing reads them before the objects' colliders.
NewKdTreePtr BeginNewKdTree(const std::vector<Ref<BoxObj>>& allCreatedBoxesArr);

/// Meshes, colliders, debris parents and enabling; `litMeshes`, begun for these objects, are their greedy meshes,
/// and `kdTree`, begun for them too, is finished once their meshes are made.
Task<> BuildPost(std::vector<Ref<BoxObj>> allCreatedBoxesArr, bool debrisMode, CallerDataPtr callerData,
                 MeshBuildPipeline::VoxelLitMeshesPtr litMeshes = nullptr, NewKdTreePtr kdTree = nullptr);
Task<> CreateBoxColliders(std::vector<Ref<BoxObj>> createdBoxesArr, bool debrisMode);
void EnableBoxes(const std::vector<Ref<BoxObj>>& createdBoxes);
void ReturnBoxes(const std::vector<Ref<BoxObj>>& boxArr);
/// Inherited child transforms move to the fragment that holds them, listed there only.
void ReParentChildTrans(const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& createdDataArr);

using BatchCallback = std::function<void(const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>&,
                                         const std::vector<Ref<KerfOneDebris>>&, float)>;
/// Builds the debris islands in a shuffled order, at most `maxDebrisPerFrame` a frame, batch by batch. A stop
/// request ends it, returning what it built to the pool.
Task<std::vector<KerfWorldPhysics::CreatedBoxDataPtr>> CreateDebris(std::vector<CreateBoxObjDataPtr> createBoxDataArr,
                                                                    IslandSubs allSubIsland, CallerDataPtr callerData,
                                                                    BatchCallback batchCallback,
                                                                    OneDebrisCallback oneDebrisCallback,
                                                                    std::shared_ptr<bool> cancelled);

}  // namespace rf::BuildPipeline
