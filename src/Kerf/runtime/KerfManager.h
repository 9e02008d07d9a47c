#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Kerf/runtime/KerfGlobalVars.h"
#include "Kerf/runtime/KerfObjectPool.h"
#include "Kerf/runtime/KerfWorldPhysicsData.h"
#include "Kerf/runtime/SubBox.h"
#include "platform/core/Event.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Jobs.h"

namespace rf {

class BoxObj;
class CallerData;
class KerfParent;
class KerfOneDebris;
class BoxColliderHolder;
class Rigidbody;

/// The destruction engine's scene-level manager: its settings, counters and shared state. The stages of a cut read
/// their settings from it when they start, wait for their jobs through it and stop when it is exiting.
class KerfManager : public Component {
public:
    enum class ConnectionStateEnum : int32_t { Disconnected = 0, Connected = 1, Anchored = 2 };
    enum class ColliderGenModeEnum : int32_t { Auto = 0, Coarse = 1, Perfect = 2, Smart = 3 };
    enum class AsyncDestructionMode : int32_t { Minimal = 0, Core = 1, Full = 2 };

    // Settings, with the values of construction.
    float defSetVoxelSize = 1;
    int32_t renderPipelineType = 1;
    bool ignoreDiagonalsInIsland = false;
    int32_t kdMaxSubInCell = 35;
    float validCellFillRatio = 0.5f;
    float connectionLeniencyDist = 0.01f;
    bool asyncDestruction = true;
    AsyncDestructionMode asyncDestructionMode = AsyncDestructionMode::Minimal;
    int32_t asyncDestructionMaxFrames = -1;  ///< 0 or less: a job wait is never forced.
    bool asyncDebris = false;
    int32_t asyncDebrisMaxFrames = -1;
    int32_t maxDebrisPerFrame = 150;
    bool canReturnFallenIslands = false;
    float returnFallenIslandDelay = 4;
    float returnFallenIslandDura = 15;
    bool canMaxActiveDebrisAndIslands = false;
    int32_t maxActiveDebrisAndIslands = 1000;
    bool canReturnDebris = false;
    float returnDebrisDelay = 7;
    float returnDebrisDura = 4;
    bool debrisCastShadows = false;

    // Run state.
    Event<> onDestroyFinish;
    bool destroying = false;
    std::vector<Ref<BoxObj>> currentFrameQueuedBoxes;
    int32_t queueId = 0;
    int32_t callerId = 0;
    int32_t boxAllUniqueID = 1;
    int32_t kerfCurrentFallTurn = 0;
    int32_t boxGroupId = 0;
    int32_t oneDebrisUniqueID = 1;

    /// A rigid-body parent frozen while its children change, with the motion that it gets back.
    struct FreezeData {
        Ref<KerfParent> ParentHolder;
        Vec3 LastVelo{0.0f};
        Vec3 LastAngVelo{0.0f};
        std::string CalledBy;
    };

    /// A kind of box-collider holder, its pool setting and how many colliders it carries.
    struct HolderKind {
        KerfObjectPool::KerfPrefabEnum kind = KerfObjectPool::KerfPrefabEnum::OneKerfBoxCollider;
        KerfObjectPool::SettingPtr setting;
        int32_t colliderCount = 0;
    };

    /// A copy of a voxel object's voxels and size, taken before a preview cuts it.
    struct BoxStateSnap {
        explicit BoxStateSnap(const BoxObj& box);
        std::vector<SubBox> AllSubs;  ///< With every face range cleared.
        float SizeX = 0, SizeY = 0, SizeZ = 0;
    };

    /// A preview request and the voxel objects that it cuts.
    struct CallerVisualizerData {
        std::shared_ptr<CallerData> callerData;
        std::vector<Ref<BoxObj>> boxObjArr;
    };

    // Shared state found or made at start-up.
    Ref<KerfObjectPool> pool;
    Ref<SceneObject> obj;
    Ref<SceneObject> blankObj;
    std::vector<FreezeData> freezeDataList;
    static constexpr bool IsWebGL = false;

    // The registry of live debris, oldest first; kept only while the cap is on.
    std::vector<Ref<BoxObj>> activeDebris;
    std::vector<Ref<KerfOneDebris>> activeOneDebris;
    int32_t activeDebrisCount = 0;

    /// Every holder kind, largest first, with its collider count. The settings are the pool's, found at start-up.
    static inline Static<std::array<HolderKind, 5>> boxColliderHolderMap{{{
        {KerfObjectPool::KerfPrefabEnum::FiftyKerfBoxCollider, nullptr, 50},
        {KerfObjectPool::KerfPrefabEnum::TenKerfBoxCollider, nullptr, 10},
        {KerfObjectPool::KerfPrefabEnum::FiveKerfBoxCollider, nullptr, 5},
        {KerfObjectPool::KerfPrefabEnum::TwoKerfBoxCollider, nullptr, 2},
        {KerfObjectPool::KerfPrefabEnum::OneKerfBoxCollider, nullptr, 1},
    }}};
    /// The holder kinds that the scene's pool offers, in the order of the pool's list.
    static inline Static<std::vector<HolderKind>> activeBoxColliderHolderMap;
    static constexpr KerfObjectPool::KerfPrefabEnum BoxPrefabEnum = KerfObjectPool::KerfPrefabEnum::KerfObj;
    static constexpr KerfObjectPool::KerfPrefabEnum OneDebrisPrefabEnum = KerfObjectPool::KerfPrefabEnum::OneDebrisBox;
    static inline Static<KerfObjectPool::SettingPtr> KerfOPSetting;
    static inline Static<KerfObjectPool::SettingPtr> OneDebrisBoxOPSetting;
    /// Faster simulation, mesh cleaning, welding of colocated vertices and fast mid-phase, for every baked mesh.
    static constexpr int32_t cookingOptions = 30;
    static inline Static<std::vector<KerfDebugBox>> kerfDebugObjs;
    /// The play time and frame time, copied every frame.
    static inline Static<float> time{0.0f};
    static inline Static<float> deltaTime{0.0f};

    /// The collider count of a holder kind; 0 for a kind that is no box-collider holder.
    static int32_t BoxColliderCapLookup(KerfObjectPool::KerfPrefabEnum kind);

    // The current instance's settings; the defaults of construction without one.
    static bool CanReturnFallenIslands();
    static float ReturnFallenIslandDelay();
    static float ReturnFallenIslandDura();
    static int32_t MaxActiveDebrisAndIslands();
    static bool CanReturnDebris();
    static float ReturnDebrisDelay();
    static float ReturnDebrisDura();

    /// A voxel object from the pool, neither pooled nor fading. Null without a pool or a setting for the kind.
    BoxObj* GetBoxObj();

    /// The push of the force formula: sqrt(mass) x force x 1.25 x a random factor of `randomRange`, along
    /// `forceDir`. `ApplyForce` gives it to a body, with the body's own mass.
    static Vec3 CalcForce(const Vec3& forceDir, const Vec2& randomRange, float force, float mass);
    /// The push of the force formula, with the body's own mass when `applyForce`, given to it as an impulse then.
    static Vec3 ApplyForce(Rigidbody* rb, const Vec3& forceDir, const Vec2& randomRange, float force, bool applyForce,
                           float mass);

    /// The mass of a one-box debris cube: its voxel count times one voxel edge times the source's factor.
    static float CalcOneDebrisMass(float sizeX, float sizeY, float sizeZ, float voxelSize, float massFac);

    // These need rigid bodies and one-box debris and are finished with the physics layer: taking and returning
    // debris and collider holders, the debris registry and its cap, freezing moving parents around a change of
    // their children, releasing falling islands, and pushing bodies.
    KerfOneDebris* GetOneDebris();
    void ReturnKerf(KerfOneDebris& debris);
    void ReturnColliderHolder(BoxColliderHolder& holder);
    void RegisterActiveDebris(BoxObj& box);
    void RegisterActiveDebris(KerfOneDebris& debris);
    void UnRegisterActiveDebris(BoxObj& box);
    void UnRegisterActiveDebris(KerfOneDebris& debris);
    void RemoveExcessDebris();
    void FreezeParent(BoxObj& box, std::string_view callerName);
    void UnFreezeParent(BoxObj& box, std::string_view callerName);
    /// The same for a parent that the object may have left since it was frozen.
    void UnFreezeParent(KerfParent& parent, std::string_view callerName);
    /// One frame later, lets the rigid-body parents of the falling islands go with their last velocity and a push.
    Task<> SetKineToFalse(std::vector<KerfWorldPhysics::IslandDataPtr> islandDataArr, std::vector<Vec3> lastVeloArr,
                          std::shared_ptr<CallerData> callerData);
    /// Drops the freeze of a parent that goes back to its registry, so that its next user starts unfrozen.
    void ForgetFreeze(const KerfParent& parent);

    // The preview of cuts while not playing: the requests, and what the cut objects looked like before.
    std::vector<CallerVisualizerData> callerVisualizerDataList;
    std::vector<std::pair<Ref<BoxObj>, BoxStateSnap>> _restoreMap;

    /// Raised when the scene's manager is destroyed: what queues cuts for it drops them.
    static inline Static<Event<>> onInstanceDestroyed;

    /// While not playing: cuts each preview request's objects at once and leaves them showing their islands, each
    /// island as a debug box of its own colour.
    void RunEditorPreview();

    /// Gives the previewed objects their voxels back and forgets the requests.
    void RestorePreviewBoxes();

    /// The debug colour of island `index`: the palette's while it lasts, then hues a golden angle apart.
    static Color GetColorForGroup(int index);

    /// Recomputes the default voxel size on one and all axes, whole and halved.
    void ComputeVoxelSizeStatics();

    void OnCreated() override;
    void OnUpdate() override;

    /// The scene's manager, or null.
    static KerfManager* KerfManagerInstance() { return instance->Get(); }

    static inline Static<float> defVoxelSize{1.0f};
    static inline Static<float> defHalfVoxelSize{0.5f};
    static inline Static<Vec3> defVoxelSize3D{Vec3(1.0f)};
    static inline Static<Vec3> defHalfVoxelSize3D{Vec3(0.5f)};

    /// True once the manager has been disabled or destroyed: running destructions stop at their next check.
    bool CheckExit() const { return exiting; }

    /// With `sync`, completes the job at once. Otherwise waits a frame at a time until it is done, and completes it
    /// by force once `maxFrames` frames have passed (never when that is 0 or less). The handle must outlive the wait.
    static Wait WaitJobComplete(JobHandle& handle, bool sync, int maxFrames);

    /// Logs "[Kerf] {pass}: {ms} ms" when the pass took a millisecond or more, then restarts the stopwatch.
    static void PrintPassMs(Stopwatch& stopwatch, std::string_view passName);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Hands the oldest one-box debris, else the oldest debris object, to the fade once the cap is reached.
    void EvictOnce();
    void FindPool();
    void BuildHolderMaps(KerfObjectPool& found);

    static inline Static<Ref<KerfManager>> instance;
    bool exiting = false;
};

}  // namespace rf
