#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/RunSingleton.h"

namespace rf {

class KerfCaller;

/// The run's queue of sphere cuts that need not happen at once, typically hits on anchored voxel objects. Close
/// carves merge, old ones expire, and after each frame's updates carves run for about 2 ms while the engine is idle.
/// Gameplay-critical carves skip the budget's admission, never expire and run even while its gate is closed.
class VoxelDestructionDispatcher : public RunSingleton<VoxelDestructionDispatcher> {
public:
    static constexpr std::string_view ObjectName = "[VoxelDestructionDispatcher]";

    /// One queued cut.
    struct Carve {
        bool HasAnchor = false;  ///< `Pos` is local to `Anchor`.
        Ref<SceneObject> Anchor;
        int32_t AnchorId = 0;  ///< The anchor's voxel object's life when queued; 0 for none.
        Vec3 Pos{0.0f};
        float Radius = 0;
        Vec3 ShotDir{0.0f};
        float Time = 0;  ///< Scaled time when queued or last merged.
        bool GameplayCritical = false;
        int32_t DynamicTargetLimitOverride = -1;
    };

    /// The budget's emergency mode lowers the last three for the rest of the run.
    static inline Static<double> MaxMillisecondsPerFrame{2.0};
    static inline Static<int32_t> MinCarvesPerFrame{1};
    static inline Static<int32_t> MaxQueuedCarves{96};
    static inline Static<float> MergeDistance{0.35f};
    static inline Static<float> MaxQueueAge{0.75f};

    static void EnqueueSphere(const Vec3& worldPos, float radius, const Vec3& shotDir, bool gameplayCritical,
                              int32_t dynamicTargetLimitOverride);
    /// Follows `anchor`; nothing when it is null.
    static void EnqueueSphereAnchored(SceneObject* anchor, const Vec3& localPos, float radius, const Vec3& shotDir,
                                      bool gameplayCritical, int32_t dynamicTargetLimitOverride);
    static void ClearPending();
    /// Runs every queued carve now, oldest first, past time, expiry and the gate; each still passes admission.
    static void Flush();
    static int32_t QueueCount();

    const std::vector<Carve>& Queue() const { return _queue; }

    void OnCreated() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

private:
    void Enqueue(Carve carve);
    bool TryMerge(const Carve& carve);
    static bool SameAnchor(const Carve& queued, const Carve& incoming);
    static bool IsExpired(const Carve& carve, float now);
    void RemoveExpired(float now);
    /// The index of the next carve to run, or -1.
    int NextRunnable(bool gateOpen) const;
    static void Run(const Carve& carve);
    /// The scene's destruction manager went with its scene.
    void ClearQueue();

    std::vector<Carve> _queue;
};

/// Runs one sphere cut now with the run's one shared caller, once the budget admits it.
namespace VoxelDestructionInvoker {

inline constexpr std::string_view CallerObjectName = "[VoxelDestructionCaller]";

/// The shared caller, made on its own object, kept across scene loads, when first asked for. Every cut moves it,
/// so it stands where the last one was.
KerfCaller& Caller();

void ExplodeSphere(const Vec3& worldPos, float radius, const Vec3& shotDir, bool immediate, bool gameplayCritical,
                   int32_t dynamicTargetLimitOverride);

}  // namespace VoxelDestructionInvoker
}  // namespace rf
