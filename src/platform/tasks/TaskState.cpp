#include "platform/tasks/TaskState.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tasks/Task.h"

namespace rf {
namespace {

struct Sleeper {
    std::shared_ptr<TaskState> task;
    std::function<bool()> isDue;
};

std::array<std::vector<Sleeper>, 3> sleepers;
std::array<std::vector<Sleeper>, 3> spares;  ///< Empty; only their room is kept.

/// Every coroutine that has waited at least once. Those that have ended are swept out now and then.
std::vector<std::weak_ptr<TaskState>> tracked;

std::vector<Sleeper>& SleepersAt(ResumePoint point) {
    return sleepers[static_cast<size_t>(point)];
}

std::vector<Sleeper>& SparesAt(ResumePoint point) {
    return spares[static_cast<size_t>(point)];
}

}  // namespace

TaskState::~TaskState() {
    if (_failure && !_observed) Log::Guarded("Task", [this] { std::rethrow_exception(_failure); });
}

void TaskState::Begin(std::coroutine_handle<> frame) {
    _frame = frame;
}

void TaskState::Fail(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const TaskCancelled&) {
        _cancelled = true;
    } catch (...) {
        _failure = std::current_exception();
    }
}

bool TaskState::RanToEnd() {
    _observed = true;
    if (_failure) std::rethrow_exception(_failure);
    return _returned && !_cancelled;
}

void TaskState::FreeFrame() {
    std::exchange(_frame, nullptr).destroy();
}

void TaskState::Finish() {
    const auto self = shared_from_this();
    _returned = true;
    FreeFrame();
    for (const auto& waiter : std::exchange(_waiters, {})) waiter->Resume();
}

void TaskState::Abandon() {
    const auto self = shared_from_this();
    FreeFrame();
    // This can be the middle of a teardown, which is no place to run the waiters' code.
    for (auto& waiter : std::exchange(_waiters, {})) SleepersAt(ResumePoint::Update).push_back({std::move(waiter), {}});
}

void TaskState::Suspend() {
    _executing = false;
    if (std::exchange(_tracked, true)) return;
    if (tracked.size() == tracked.capacity()) std::erase_if(tracked, [](const auto& task) { return task.expired(); });
    tracked.push_back(weak_from_this());
}

void TaskState::Await(TaskState& task) {
    Suspend();
    _awaited = task.weak_from_this();
    task._waiters.push_back(shared_from_this());
}

void TaskState::WaitAt(ResumePoint point, std::function<bool()> isDue) {
    Suspend();
    SleepersAt(point).push_back({shared_from_this(), std::move(isDue)});
}

void TaskState::Resume() {
    if (!_frame) return;
    if (IsDone()) return Abandon();
    _awaited.reset();
    _executing = true;
    _frame.resume();
}

void TaskState::Stop() {
    if (!_frame) return;
    _stopping = true;
    if (const auto awaited = _awaited.lock(); awaited && _owner.Id() != 0 && awaited->_owner == _owner) awaited->Stop();
    // One that stops itself goes on to its next wait, and ends there.
    if (_frame && !_executing) Abandon();
}

void TaskState::ResumeAll(ResumePoint point) {
    // The list and its spare take turns, so that once both have grown a frame's waiting allocates nothing. Those that
    // start waiting while others resume go into the spare, and join after those still waiting.
    std::vector<Sleeper> waiting = std::exchange(SleepersAt(point), std::exchange(SparesAt(point), {}));
    size_t kept = 0;
    for (Sleeper& sleeper : waiting) {
        bool due = true;
        try {
            due = sleeper.task->IsDone() || !sleeper.isDue || sleeper.isDue();
        } catch (const std::exception&) {
            sleeper.task->Fail(std::current_exception());
            sleeper.task->Stop();
        }
        if (due) {
            sleeper.task->Resume();
        } else {
            if (&waiting[kept] != &sleeper) waiting[kept] = std::move(sleeper);
            ++kept;
        }
    }
    waiting.erase(waiting.begin() + static_cast<ptrdiff_t>(kept), waiting.end());
    std::vector<Sleeper>& joined = SleepersAt(point);
    std::ranges::move(joined, std::back_inserter(waiting));
    joined.clear();
    SparesAt(point) = std::move(joined);
    joined = std::move(waiting);
}

void TaskState::EndOrphans() {
    for (const auto& entry : std::vector(tracked)) {
        const auto task = entry.lock();
        if (task && task->_frame && task->IsDone() && !task->_executing) task->Abandon();
    }
}

void TaskState::EndAll() {
    // Latest first: a coroutine is tracked after those that it awaits, so it lets go of them first.
    while (!tracked.empty()) {
        const auto task = tracked.back().lock();
        tracked.pop_back();
        if (task && task->_frame) task->Abandon();
    }
    sleepers = {};
}

}  // namespace rf
