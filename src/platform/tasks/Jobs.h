#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace rf {

struct Job;

/// A scheduled job. Its destructor completes the job, so declare it after the buffers that the job uses:
/// they then outlive the job however the function or coroutine ends.
class [[nodiscard]] JobHandle {
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<Job> job) : _job(std::move(job)) {}
    JobHandle(JobHandle&&) = default;
    JobHandle& operator=(JobHandle&& other) noexcept;
    ~JobHandle();

    /// Lets workers begin the job now, while this thread does other work; on a machine whose cores are taken by
    /// other programs it is left to the thread that completes it.
    void Start();

    /// Never blocks while there are workers. True for an empty handle.
    bool IsCompleted() const;

    /// Helps with the job until it has ended, then rethrows the first exception of its body.
    void Complete();

private:
    std::shared_ptr<Job> _job;
    friend class Jobs;
};

/// The worker pool. Jobs are scheduled and completed by the main thread; a job's body may use Run.
class Jobs {
public:
    /// Runs `body` once, after `dependency`, which the new handle takes over.
    static JobHandle Schedule(std::function<void()> body, JobHandle dependency = {});

    /// Runs `body(index)` for each index in [0, count), `batchSize` consecutive ones at a time.
    template <class Body>
    static JobHandle ParallelFor(int count, int batchSize, Body body, JobHandle dependency = {}) {
        auto range = [body = std::move(body)](int begin, int end) {
            for (int index = begin; index < end; ++index) body(index);
        };
        return ScheduleRanges(count, batchSize, std::move(range), std::move(dependency));
    }

    /// A ParallelFor of work that is a pure function of what `make` owns: `make(index)` gives the index's result and
    /// `keep(index, result)` takes it in. A worker that the system puts aside in the middle of an index would hold up
    /// the thread that completes the job for milliseconds, so that thread runs the index again itself, and the run
    /// that ends first is kept, once; the other's result and log lines are dropped. A dropped run may still be going
    /// after the job has completed: `make` must own what it reads, and may be released on a worker. `keep` is called
    /// before the job completes, and only once per index.
    template <class Make, class Keep>
    static JobHandle ParallelForPure(int count, Make make, Keep keep) {
        auto run = [make = std::move(make), keep = std::move(keep)](int index) -> std::function<void()> {
            auto result = std::make_shared<decltype(make(index))>(make(index));
            return [keeper = &keep, index, result] { (*keeper)(index, std::move(*result)); };
        };
        return SchedulePure(count, std::move(run));
    }

    /// A ParallelFor that is completed at once. One batch runs inline, without touching the pool.
    template <class Body>
    static void Run(int count, int batchSize, const Body& body) {
        if (count > batchSize) return ParallelFor(count, batchSize, std::cref(body)).Complete();
        for (int index = 0; index < count; ++index) body(index);
    }

    /// For a thread that will soon start a job which a worker should begin at once: calls a worker now, which waits
    /// for the job awake for a short while, so that the job need not wait for it to wake. Not on a busy machine.
    static void CallAhead();

    /// Whether the pool now leaves the jobs that are completed at once to the threads that complete them, as it does
    /// for a while after the system has put a worker aside. Work that pays for its split only when workers take the
    /// parts may then stay whole.
    static bool WorkersAside();

    /// How many times a worker has been called from its park.
    static int64_t WorkerCalls();

    /// With no workers, a job runs when it is polled or completed.
    static void SetWorkerCount(int count);
    static int WorkerCount();

    /// For tests: jobs scheduled from now on do not start for this many frames, unless they are completed by force.
    static void HoldForFrames(int frames);

    /// For the frame loop: starts the jobs that are due.
    static void EndFrame();

private:
    static JobHandle ScheduleRanges(int count, int batchSize, std::function<void(int, int)> body, JobHandle dependency);
    static JobHandle SchedulePure(int count, std::function<std::function<void()>(int)> make);
};

}  // namespace rf
