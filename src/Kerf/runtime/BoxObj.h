#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Kerf/pipelines/MeshFaces.h"
#include "Kerf/runtime/BoxTrans.h"
#include "Kerf/runtime/CallerData.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfWorldPhysicsData.h"
#include "Kerf/runtime/SubBox.h"
#include "Kerf/runtime/WorldCellData.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/tasks/Task.h"

namespace rf {

struct FragSettings;
struct MagicaVoxFile;
class KerfGroup;
class KerfParent;
class BoxColliderHolder;
class Collider;
class Rigidbody;
class SceneObject;

/// The voxel object of the destruction engine: its voxels as sub-boxes, its pose cache, its indexes, its settings.
/// The engine's stages read and write these fields directly.
class BoxObj : public Component {
public:
    using CellData = rf::CellData;

    /// A hit stored on the object while another destruction runs.
    struct QueuedDestroyData {
        CallerDataPtr callerData;
        Vec3 localPos;
        Quat localRot;
        int32_t queueId = 0;

        /// A new stored hit, numbered with the engine manager's next queue number (0 without a manager).
        static std::shared_ptr<QueuedDestroyData> Make(CallerDataPtr callerData, const Vec3& localPos,
                                                       const Quat& localRot);
    };

    enum class CustomDataType : int32_t { Int, Float, String, Bool, Vector3, Color, SceneObjectRef, ObjectRef };

    /// One named value authored on an object and copied to its fragments.
    struct CustomDataEntry {
        std::string varName;
        CustomDataType varType = CustomDataType::Int;
        int32_t intValue = 0;
        float floatValue = 0;
        std::string stringValue;
        bool boolValue = false;
        Vec3 vector3Value;
        Color colorValue;
        Ref<SceneObject> sceneObjectValue;
        Ref<Object> objectValue;
    };

    /// A child transform carried over to the fragments of the object.
    struct InheritChildData {
        Ref<SceneObject> childTrans;
        Vec3 boundPosOffset;
        Vec3 boundRotOffset;
        Vec3 boundScale;
    };

    // Voxel size and model source.
    bool canCusVoxelSize = false;
    float cusVoxelSize = 0.5f;
    int32_t voxelResolution = 1;
    std::shared_ptr<const MagicaVoxFile> magicaVoxelData;
    int32_t modelIndex = -1;
    Vec3 lastLossyScale{0.0f};  ///< The authored world scale of the model; zero when never authored.
    int32_t totalColors = 0;
    float magicaLocalPosOffsetX = 0, magicaLocalPosOffsetY = 0, magicaLocalPosOffsetZ = 0;
    float voxelSize = 0;
    Vec3 voxelSize3D{0.0f};

    // Palette, in the voxel-lit format.
    bool useVoxelLitFormat = false;
    std::vector<Color32> voxelLitPalette;          ///< 256 entries, indexed by magicaIndex.
    std::vector<uint8_t> voxelLitMaterialTypeLut;  ///< 256 entries: palette index to material type id.

    // Connection and attachment.
    KerfManager::ConnectionStateEnum connectionState = KerfManager::ConnectionStateEnum::Connected;
    bool isDynamic = false;
    bool canWlAttach = false;
    bool useIndividualRb = false;
    std::vector<Ref<BoxObj>> wlAttachedBox;
    std::vector<int32_t> wlAttachedBoxInheritId;
    bool canRequireBoxes = false;
    bool canCusRequireLogic = false;
    Ref<Component> cusRequireLogic;
    std::vector<Ref<BoxObj>> requiredBoxes;
    std::vector<int32_t> requiredBoxesInheritId;
    bool useRequireAsAnchor = true;
    Ref<KerfGroup> group;
    bool fallVisited = false;

    // Destruction settings.
    bool canShowGizmos = false;
    bool canDebug = false;
    bool canShowPartitions = false;
    KerfManager::ColliderGenModeEnum colliderGenMode = KerfManager::ColliderGenModeEnum::Auto;
    bool canOverrideDiagInIsland = false;
    bool diagInIslandTo = false;
    bool canOverrideKdCellTightness = false;
    float kdCellTightnessTo = 0.5f;
    bool forceIgnoreColorCollider = false;
    bool canAdvancedFrag = false;
    std::shared_ptr<const FragSettings> fragSettings;
    bool planeBasedOnCaller = false;
    float callerStrengthMul = 1;
    float massFac = 1;
    bool canCustomData = false;
    std::vector<CustomDataEntry> customDataList;
    bool canInheritChildTrans = false;
    std::vector<InheritChildData> inheritChildDataList;

    // Life flags.
    bool ready = false;
    bool pooled = false;
    bool poolFadeScheduled = false;
    bool ownsRuntimeMesh = false;
    bool cusInitAlready = false;
    bool fallUpdateAlready = false;
    bool hasReturnDelay = false;
    float returnDelay = 0;

    // Pose cache, world space.
    Vec3 pos;
    Vec3 centerPos;
    float centerPosX = 0, centerPosY = 0, centerPosZ = 0;
    float sizeX = 1, sizeY = 1, sizeZ = 1;
    float qx = 0, qy = 0, qz = 0, qw = 1;
    float iqx = 0, iqy = 0, iqz = 0, iqw = 1;
    float rightX = 1, rightY = 0, rightZ = 0, upX = 0, upY = 1, upZ = 0, fwdX = 0, fwdY = 0, fwdZ = 1;
    float vRightX = 0, vRightY = 0, vRightZ = 0, vUpX = 0, vUpY = 0, vUpZ = 0, vFwdX = 0, vFwdY = 0, vFwdZ = 0;
    float startPosX = 0, startPosY = 0, startPosZ = 0;

    // Voxels and faces.
    MeshPtr sharedMesh;  ///< The displayed mesh, which the coarse collider is baked from.
    std::vector<SubBox> allSubList;
    std::vector<MeshBuildPipeline::QuadRect> quadRects;
    int32_t minXOffset = 0, minYOffset = 0, minZOffset = 0;

    // Spatial indexes over the sub-boxes, replaced whole.
    std::vector<int32_t> kdOriginalIndicesArr;
    std::vector<CellData> kdCellDataArr;
    int32_t kdCellLength = 0;
    int32_t kdLeafLength = 0;
    std::vector<int32_t> gridOriginalIndicesArr;
    std::vector<CellData> gridCellDataArr;
    int32_t gridCellLength = 0;
    int32_t gridLeafLength = 0;

    // Identifiers.
    int32_t uniqueId = -1;
    int32_t inheritableId = 0;
    int32_t cusGroupId = 0;
    int32_t fellInTurn = 0;

    // Physics and the engine parts cached at start-up.
    Ref<KerfParent> parentHolder;
    Ref<Rigidbody> rb;  ///< The object's own body, when it has one.
    std::vector<Ref<Collider>> existingColliders;
    std::vector<MaterialPtr> mats;
    int myLayer = 0;
    std::string myTag;
    Vec3 lastVelocity{0.0f};  ///< What the object moved at when it was cut off, for the fall that follows.
    Ref<Component> meshRend;  ///< The renderer of `sharedMesh`, which the debris fade fades.
    Task<> returnToPoolCor;   ///< The delayed return to the pool, while one runs.
    std::vector<Ref<BoxColliderHolder>> boxColliderHolderList;

    std::vector<std::shared_ptr<QueuedDestroyData>> queuedCallers;

    // The world-grid check: the pose at the last registration, +infinity until the first.
    float lastPosX = KerfGlobalVars::Infinity, lastPosY = KerfGlobalVars::Infinity, lastPosZ = KerfGlobalVars::Infinity;
    float lastRotX = KerfGlobalVars::Infinity, lastRotY = KerfGlobalVars::Infinity, lastRotZ = KerfGlobalVars::Infinity,
          lastRotW = KerfGlobalVars::Infinity;
    float lastScaleX = KerfGlobalVars::Infinity, lastScaleY = KerfGlobalVars::Infinity,
          lastScaleZ = KerfGlobalVars::Infinity;
    std::vector<WorldCellPtr> cellDataList;  ///< The world-grid cells that the object is registered in.

    Event<BoxObj*, const CallerDataPtr&> OnHit;
    /// Once per cut of this object, with one record of what was built from it; again for its debris.
    Event<BoxObj*, const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>&> OnFragmentsCreated;

    void FireOnFragmentsCreated(const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& createdFragments);

    /// The test before touching engine parts: -1 the object or its mesh is gone, 0 the object is gone, 1 its mesh
    /// is gone; any other value false.
    bool CheckExit(int checkType) const;

    /// Stores a hit for replay when the running destruction ends; false when a like hit is stored already.
    bool AddCaller(const CallerDataPtr& callerData);

    /// Drops destroyed entries from the attachment and require lists; with `init`, appends the ids of the others.
    void BuildConnectionData(bool init);

    /// Takes the object out of every world-grid cell that it is registered in.
    void RemoveFromPartition();

    // Colliders, rebuilt after start-up and after every change of the voxels, on pooled holders under the object.

    /// The mode to build: Perfect, Coarse or Smart, from the authored mode, the index and the state.
    KerfManager::ColliderGenModeEnum GetFinalColliderGen() const;
    /// Moving objects need convex meshes.
    bool ShouldConvex() const;
    /// Whether a mesh collider of the object is concave, which a moving body cannot carry.
    bool HasConcaveMeshCollider() const;
    Task<> CalcColliders(bool sync, int maxFrames);
    /// Then, once the colliders exist, lets an authored falling object go after one physics step.
    Task<> CalcCollidersAndReleaseInitialParent(bool sync, bool releaseInitialParent, int maxFrames);
    Task<> ReleaseInitialParentAfterColliderSync();
    Task<> CalcSingleMeshCollider(bool sync, int maxFrames);
    Task<> CalcSmartColliders(bool sync, int maxFrames);
    void CalcBoxColliders();
    /// The holders for `boxes` boxes from the holder sizes in order: as many of each as fit, then one more of the
    /// last size for what remains.
    static std::vector<int32_t> PlanBoxHolders(int32_t boxes, std::span<const int32_t> sizes);
    void CreateMeshCollider(bool convexTo, int32_t cookingOptionsTo, MeshPtr meshTo);
    /// Whether a hull can be cooked from the mesh without degenerating: four points and some thickness on each axis.
    static bool IsConvexCookable(const Mesh* mesh);
    /// True unless most grid cells are dominated by one colour.
    bool CalcIfColorDistributionIsDiverse() const;
    std::vector<SubBox> MergeSubBoxesUsingKdTree() const;
    void SetUpHolder(BoxColliderHolder& holder);
    /// Hands every collider holder back to the pool; with `togglePhysics` the parent is frozen meanwhile.
    void ReturnColliderHolderToPool(bool togglePhysics);

    // Start-up of an authored object; the build pipeline calls some steps one by one.

    /// The whole start-up sequence; at its end `cusInitAlready` = `isCusInit`.
    void InitAll(bool isCusInit);
    void GetId();
    void GetComps();
    void RemovePreExistingPhysics();
    void RecalcMagicaOffsetFromMesh();
    /// Fills the voxel-lit palette and material table unless the authored ones are complete.
    void TryHydrateVoxelLitFromSource();
    void GetStartingSize(bool forceRefresh);
    void GetVoxelSize();
    void AddStartingSubObj();
    /// Hangs a Disconnected object under a pooled rigid-body parent of its own.
    void CreateParentHolder(bool applyForce, const CallerData* callerData, std::string_view parentHolderName,
                            bool holdKinematicUntilColliders);
    void CreateParentHolder();
    /// Builds the kd index (kdMode) or the grid index from the sub-boxes; 0 takes the manager's cell limit.
    void BuildSpatialData(bool kdMode, int32_t cusKdMaxSubInCell);
    /// The object's mesh from its sub-boxes, or the six faces of its one sub-box.
    void CalcMesh();
    /// Shows `mesh` through the object's mesh filter, and keeps it for the colliders.
    void SetSharedMesh(MeshPtr mesh);

    // Pose, stored hits and the return to the pool.

    /// Re-registers the object in the world grid when it moved by 0.01 or more since the last call.
    void CalcPartitionLocation(bool forceRefresh);
    /// At the end of every destruction: an object with stored hits lists itself for their replay.
    void RunDestroy();
    /// The stored hits that also meet `newBox`, in its local space, with their queue numbers.
    std::vector<std::shared_ptr<QueuedDestroyData>> TransferPending(const BoxObj& newBox) const;
    /// When `hasReturnDelay`: restarts the delayed return with `returnDelay`.
    void StartReturnToPoolDelay();
    /// Stops a running delayed return.
    void StopReturnToPool();
    /// Parks the object: it leaves the grid, its group and the registry, gives its colliders back and is reset.
    /// Once only.
    void ReturnToPool();
    void DeActivate(bool fromOnDestroy);
    void RemoveFromActive();
    void RemoveFromGroup();
    void DestroyChildTrans();
    /// Back to the pooled state: empty lists and indexes, default settings, no ids.
    void ResetBox();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The snapshot of the cached pose that the worker jobs read.
    DestructionPipeline::BoxTrans CreateBoxData() const;

    /// The world centre and size of a lattice cuboid of this object.
    void GetSubObjPositionAndSize(int minX, int minY, int minZ, int maxX, int maxY, int maxZ, Vec3& position,
                                  Vec3& size) const;

    /// The first entry of that name.
    std::optional<CustomDataEntry> GetCustomData(std::string_view varName) const;

    void FireOnHit(const CallerDataPtr& callerData);

    /// The pieces of the pose refresh: axes from the rotation, centre with the model offset, minimum corner.
    void RefreshLocalDirs();
    void RefreshPosRot();
    void ApplyMagicaVoxelOffset();
    void RefreshTrueStartPos();

    /// Refreshes the pose cache from the transform, at most once a frame unless forced or called by the update.
    void UpdateLiveVars(bool calledByUpdate, bool force);
};

}  // namespace rf
