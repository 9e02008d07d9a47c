#pragma once

#include <memory>
#include <vector>

#include "Kerf/runtime/CallerData.h"
#include "Kerf/runtime/KerfWorldPhysicsData.h"
#include "Kerf/runtime/SubBox.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace rf {

class BoxObj;
class KerfOneDebris;

/// Asks the destruction engine to cut: a sphere or an oriented box at the caller, a force for what breaks off, a
/// strength, a seed, and white and black lists. `Explode` snapshots it all into one request record.
class KerfCaller : public Component {
public:
    using CallerData = rf::CallerData;

    /// What one batch of a destruction built.
    struct FragmentBatch {
        std::vector<KerfWorldPhysics::CreatedBoxDataPtr> Fragments;
        std::vector<Ref<KerfOneDebris>> OneDebris;
        bool IsComplete = false;
        float CreationProgress = 0;  ///< 0.5 after the main fragments, 1 when complete.
    };

    using BoxList = std::vector<BoxObj*>;
    using Islands = std::vector<KerfWorldPhysics::IslandDataPtr>;

    static constexpr float AngleSnapEpsilon = 0.001f;

    bool canPrintMs = false;
    bool visualizeDestruction = false;
    std::vector<Ref<BoxObj>> visualizeBoxArr;
    std::vector<std::vector<SubBox>> ogVisualizeSubList;
    bool canShowGizmos = true;
    float gizmosAlpha = 0.5f;
    Vec3 posOffset{0.0f};  ///< Along the world axes.
    bool boxMode = false;
    bool boxBoundsFromTrans = false;
    Vec3 boxBounds{0.0f};  ///< Full size, world.
    bool rotFromTrans = false;
    Vec3 boxRot{0.0f};  ///< Euler angles in degrees.
    float radius = 2;
    bool canSpawnDebris = true;
    float spawnForce = 1.5f;
    Vec2 forceRange{0.75f, 1.25f};
    bool canForceOffset = false;
    bool worldForceOffset = false;
    Vec3 forceOffset{0.0f};
    Vec3 forceOffsetPos{0.0f};  ///< The force point of the last request.
    bool useWhiteList = false;
    std::vector<Ref<BoxObj>> blackListedObjs;
    std::vector<int32_t> blackListedIds;
    std::vector<Ref<BoxObj>> whiteListedObjs;
    std::vector<int32_t> whiteListedIds;
    bool turnOffStrengthNormalizer = false;
    float strength = 0;
    bool canRandomSeed = false;
    uint32_t seed = 42;
    int32_t dynamicTargetLimitOverride = -1;  ///< Negative: the destruction budget decides.
    Vec3 callerPos{0.0f};                     ///< The shape's centre of the last request.
    CallerDataPtr callerData;                 ///< The last request that BuildCallerData made.
    /// Set when the caller is destroyed; its running destructions stop spawning debris.
    std::shared_ptr<bool> destroyCancellation;

    // The road of one destruction, in the order raised.
    Event<const CallerDataPtr&> OnShootStart;
    Event<const BoxList&> OnCollisionDetected;
    Event<const BoxList&> OnTargetsFiltered;
    Event<const BoxList&, const CallerDataPtr&> OnFindHitBoxes;
    Event<BoxObj*, const CallerDataPtr&> OnObjectDestroyed;
    Event<const Islands&, const CallerDataPtr&> OnIslandsCreated;
    Event<const Islands&> HitResults;
    Event<const FragmentBatch&> OnFragmentBatchCreated;
    Event<const FragmentBatch&> OnAllFragmentsComplete;
    Event<const CallerDataPtr&> OnDestructionComplete;

    /// Cuts with a record of the caller's present state.
    void Explode();
    /// Cuts with a record built elsewhere; `callerData` stays as it was.
    void Explode(const CallerDataPtr& cusCallerData);

    /// Snapshots the caller into a new record, kept in `callerData`.
    CallerDataPtr BuildCallerData();

    /// Only while playing: resolves the object lists into ids, once.
    void StartInit();
    void Init();

    /// Whether the object or its parent is a collider holder; `box` is then the voxel object that it serves, which
    /// may be null. Null and false otherwise.
    static bool IsBoxObj(const SceneObject* transform, BoxObj*& box);

    /// Wraps into [0, 360) and snaps to a whole degree within 0.001; 359.999 and up become 0.
    static float SnapAngleToInt(float angle);

    void RaiseHitResults(const Islands& islands);
    void RaiseOnFragmentBatchCreated(const FragmentBatch& batch);
    void RaiseOnIslandsCreated(const Islands& islands, const CallerDataPtr& request);
    void RaiseOnAllFragmentsComplete(const FragmentBatch& batch);
    void RaiseOnDestructionComplete(const CallerDataPtr& request);

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void DetectHit(const CallerDataPtr& request);
    void CutOrStore(const BoxList& targets, const CallerDataPtr& request);

    bool _init = false;
};

/// Cuts its own voxel object once, after the first frame, so that the first real hit does not pay for the warm-up.
class KerfWarmUp : public Component {
public:
    void OnStart() override;

private:
    Task<> WarmUp();
};

}  // namespace rf
