#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace rf {

/// The places in a frame where waiting coroutines go on.
enum class ResumePoint { Update, PhysicsStep, EndOfFrame };

/// What a coroutine and the Tasks that refer to it share. The game uses Task, not this.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    ~TaskState();

    void SetOwner(const Object& owner) { _owner = owner; }
    void Begin(std::coroutine_handle<> frame);
    void Fail(std::exception_ptr failure);

    /// The body has returned: frees the frame and resumes those who await it.
    void Finish();

    /// Suspends until `task` is done.
    void Await(TaskState& task);

    /// Suspends until `isDue` (if there is one) holds at `point`.
    void WaitAt(ResumePoint point, std::function<bool()> isDue);

    void Stop();
    bool IsDone() const { return !_frame || _stopping || _owner.Expired(); }

    /// Of a task that is done: false when it was cancelled. Rethrows a failure.
    bool RanToEnd();

    /// For the frame loop.
    static void ResumeAll(ResumePoint point);

    /// Ends the coroutines whose owners are gone. Called before the owners' memory is freed.
    static void EndOrphans();
    static void EndAll();

private:
    void Suspend();
    void Resume();
    void Abandon();
    void FreeFrame();

    std::coroutine_handle<> _frame;
    Ref<const Object> _owner;
    std::weak_ptr<TaskState> _awaited;
    std::vector<std::shared_ptr<TaskState>> _waiters;
    std::exception_ptr _failure;
    bool _executing = true;
    bool _stopping = false;
    bool _returned = false;
    bool _cancelled = false;
    bool _observed = false;
    bool _tracked = false;
};

}  // namespace rf
