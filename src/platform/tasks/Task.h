#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <stop_token>
#include <variant>

#include "platform/tasks/TaskState.h"

namespace rf {

/// Thrown by awaiting a task that was stopped, and by ThrowIfCancelled. Left unobserved, it is not logged.
struct TaskCancelled : std::exception {
    const char* what() const noexcept override { return "The task was cancelled."; }
};

/// A coroutine. It starts at once, runs to its first real wait and resumes on the main thread. It may be left
/// unawaited; a failure that nobody observes is logged.
///
/// A coroutine that is a method of an Object (or takes one by reference first) ends with that object: its locals are
/// destroyed where it waits. Every other argument is taken by value. g++ 12 destroys a lambda or aggregate temporary
/// inside a co_await expression twice, so name it in a local first.
template <class T = void>
class Task {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State : TaskState {
        std::optional<Value> value;
    };

    struct PromiseBase {
        std::shared_ptr<State> state = std::make_shared<State>();
    };
    struct VoidPromise : PromiseBase {
        void return_void() {}
    };
    struct ValuePromise : PromiseBase {
        void return_value(Value value) { this->state->value.emplace(std::move(value)); }
    };

    struct FinalAwaiter : std::suspend_always {
        TaskState* state;
        void await_suspend(std::coroutine_handle<>) const noexcept { state->Finish(); }
    };

    struct AwaiterBase {
        std::shared_ptr<State> state;

        bool await_ready() const { return !state || state->IsDone(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> waiter) const {
            waiter.promise().state->Await(*state);
        }
    };
    struct ValueAwaiter : AwaiterBase {
        T await_resume() const { return Task::Take(this->state.get()); }
    };
    struct SettledAwaiter : AwaiterBase {
        bool await_resume() const { return !this->state || this->state->RanToEnd(); }
    };

public:
    struct promise_type : std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise> {
        promise_type() = default;

        // For a method's own object g++ 12 deduces a reference to a reference, hence the second remove_cvref.
        template <class First, class... Rest>
        explicit promise_type(First&& first, Rest&&...) {
            if constexpr (std::derived_from<std::remove_cvref_t<std::remove_cvref_t<First>>, Object>) {
                this->state->SetOwner(first);
            }
        }

        Task get_return_object() {
            this->state->Begin(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task(this->state);
        }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {{}, this->state.get()}; }
        void unhandled_exception() { this->state->Fail(std::current_exception()); }
    };

    /// An empty task counts as done.
    Task() = default;

    bool IsDone() const { return !_state || _state->IsDone(); }
    bool IsRunning() const { return !IsDone(); }

    /// Ends the coroutine where it waits, with the coroutines of the same owner that it is awaiting.
    void Stop() const {
        if (_state) _state->Stop();
    }

    /// Of a task that is done: moves its value out, or rethrows its failure.
    T Result() const { return Take(_state.get()); }

    ValueAwaiter operator co_await() const { return {{_state}}; }

    /// Awaiting this gives false, instead of throwing, when the task was cancelled or ended with its owner.
    SettledAwaiter Settled() const { return {{_state}}; }

    std::weak_ptr<TaskState> WeakState() const { return _state; }

private:
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    static T Take(State* state) {
        if (state && !state->RanToEnd()) throw TaskCancelled();
        if constexpr (!std::is_void_v<T>) {
            if (!state) throw TaskCancelled();
            return std::move(state->value.value());
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace rf
