#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Jobs.h"

namespace rf {

class BoxObj;
class KerfParent;
class KerfOneDebris;
class BoxColliderHolder;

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
    std::vector<FreezeData> freezeDataList;

    // The registry of live one-box debris, oldest first; kept only while the cap is on.
    std::vector<Ref<KerfOneDebris>> activeOneDebris;

    /// Parks a one-box debris in the pool: still, unregistered, its fade cleared, numbered -1. Once only.
    void ReturnKerf(KerfOneDebris& debris);
    void UnRegisterActiveDebris(KerfOneDebris& debris);
    /// Back to the pool, unowned and parked; nothing while the manager's own object is being destroyed.
    void ReturnColliderHolder(BoxColliderHolder& holder);

    /// Faster simulation, mesh cleaning, welding of colocated vertices and fast mid-phase, for every baked mesh.
    static constexpr int32_t cookingOptions = 30;

    /// The play time, copied every frame.
    static inline Static<float> time{0.0f};

    /// Holds a moving parent still while its children change: the first freezer owns the freeze, and only its
    /// matching release gives the body back its motion.
    void FreezeParent(BoxObj& box, std::string_view callerName);
    void UnFreezeParent(BoxObj& box, std::string_view callerName);
    /// Drops the freeze of a parent that goes back to its registry, so that its next user starts unfrozen.
    void ForgetFreeze(const KerfParent& parent);

    /// The scene's manager, or null.
    static KerfManager* KerfManagerInstance() { return instance->Get(); }

    static inline Static<float> defVoxelSize{1.0f};
    static inline Static<float> defHalfVoxelSize{0.5f};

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
    static inline Static<Ref<KerfManager>> instance;
    bool exiting = false;
};

}  // namespace rf
