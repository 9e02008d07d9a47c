/*
 * Provides the job wait and pass timing that cuts use, and keeps one manager registered per scene.
 * OnEnable registers the instance and its voxel size, while OnDisable and OnDestroy raise the exit
 * flag and undo any preview.
 */
#include "Kerf/runtime/KerfManager.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

Wait KerfManager::WaitJobComplete(JobHandle& handle, bool sync, int maxFrames) {
    if (sync) {
        handle.Complete();
        return Wait::Until([] { return true; });
    }
    // The first check is made before the coroutine suspends, the others once a frame.
    auto isDue = [&handle, maxFrames, checks = 0]() mutable {
        // With maxFrames = 3, the checks numbered 0, 1 and 2 only poll; the fourth forces
        // completion, three frames after the first.
        const bool forced = maxFrames > 0 && checks++ >= maxFrames;
        if (!forced && !handle.IsCompleted()) return false;
        handle.Complete();
        return true;
    };
    return Wait::Until(std::move(isDue));
}

void KerfManager::PrintPassMs(Stopwatch& stopwatch, std::string_view passName) {
    // The cast drops the fraction, so 0.9 ms logs nothing and 1.7 ms is logged as 1.
    const auto milliseconds = static_cast<int64_t>(stopwatch.Milliseconds());
    if (milliseconds != 0) Log::Info("[Kerf] {}: {} ms", passName, static_cast<double>(milliseconds));
    stopwatch.Restart();
}

void KerfManager::OnEnable() {
    kerfDebugObjs->clear();
    // A second manager destroys itself before it touches the shared instance or voxel size, so the
    // first one's values stay in force.
    if (KerfManager* const other = KerfManagerInstance(); other && other != this) {
        Owner().Destroy();
        return;
    }
    *instance = Ref<KerfManager>(this);
    *defVoxelSize = defSetVoxelSize;
    *defHalfVoxelSize = defSetVoxelSize * 0.5f;
}

void KerfManager::OnDisable() {
    exiting = true;
    RestorePreviewBoxes();
}

void KerfManager::OnDestroy() {
    exiting = true;
    // A duplicate being destroyed fails this test, so it neither clears the real manager's
    // registration nor raises the event.
    if (KerfManagerInstance() == this) {
        *instance = Ref<KerfManager>();
        onInstanceDestroyed->Raise();
    }
    RestorePreviewBoxes();
}

}  // namespace rf
