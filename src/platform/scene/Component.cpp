/*
 * Carries out a component's requests: enabling and destruction go to Lifecycle, and its coroutines
 * are tracked by weak references, so finished ones can be dropped.
 */
#include "platform/scene/Component.h"

#include <utility>

#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    Lifecycle::SyncRunning(*this);
}

void Component::Destroy() {
    Lifecycle::DestroyLater(*this);
}

Task<> Component::StartCoroutine(Task<> task) {
    std::erase_if(_coroutines, [](const auto& coroutine) { return coroutine.expired(); });
    _coroutines.push_back(task.WeakState());
    // On an inactive object the caller gets back a task that is already stopped.
    if (!Owner().IsActive()) task.Stop();
    return task;
}

void Component::StopAllCoroutines() {
    // The list is emptied first, so a coroutine started during a Stop cannot disturb the loop.
    for (const auto& coroutine : std::exchange(_coroutines, {})) {
        if (const auto state = coroutine.lock()) state->Stop();
    }
}

Task<> Component::CallAfter(float seconds, std::function<void()> action) {
    co_await Wait::Seconds(seconds);
    action();
}

}  // namespace rf
