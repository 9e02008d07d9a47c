#include "platform/tasks/Jobs.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/tasks/ThreadSlice.h"

namespace rf {

/// One of the pool's threads.
struct JobWorker {
    std::condition_variable_any wake;
    // While parked:
    bool called = false;
    bool ahead = false;                 ///< Called before there is work for it: it waits awake for a while.
    std::atomic<bool> claimed = false;  ///< Asked for while it was called ahead.
    /// Its processor time, which other threads may read.
    clockid_t clock{};
    // Guarded by the pool's mutex: how long it has waited for other threads' batches, and since when it waits now.
    std::chrono::steady_clock::duration waited{};
    std::optional<std::chrono::steady_clock::time_point> waitingSince;
};

struct Job {
    std::function<void(int, int)> body;
    int count = 0;
    int batchSize = 1;
    int batchCount = 1;
    std::shared_ptr<Job> dependency;
    std::atomic<int> nextBatch = 0;
    bool nested = false;  ///< Scheduled by a body on a worker, which waits for it.
    /// In place of `body` for a job of pure indexes: makes an index's result, and gives what keeps it.
    std::function<std::function<void()>(int)> pure;

    /// A run of a pure index. Guarded by the pool's mutex.
    struct Run {
        const JobWorker* worker = nullptr;  ///< None when the completing thread took it.
        std::chrono::steady_clock::time_point start;
        std::chrono::steady_clock::duration cpuStart{}, waitedStart{};
        bool retaken = false;  ///< The completing thread runs it again.
        bool kept = false;
    };
    std::vector<Run> runs;

    // Guarded by the pool's mutex.
    int finishedBatches = 0;
    int heldFrames = 0;
    bool released = false;  ///< Workers may take it.
    std::exception_ptr failure;

    bool IsDone() const { return finishedBatches == batchCount; }
    bool IsOpen() const { return released && nextBatch < batchCount && (!dependency || dependency->IsDone()); }
};

namespace {

using Clock = std::chrono::steady_clock;

/// Set on the pool's own threads.
thread_local bool onWorker = false;
thread_local JobWorker* self = nullptr;
/// What the thread spent waiting for other threads' batches, which a body that completes a job of its own includes.
thread_local Clock::duration waited{};

Clock::duration ProcessorTime(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

Clock::duration ThreadTime() {
    return ProcessorTime(CLOCK_THREAD_CPUTIME_ID);
}

/// A short spin that leaves the core to a hyperthread sibling.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    for (int i = 0; i < 32; ++i) __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

class Pool {
public:
    ~Pool() { SetWorkerCount(0); }

    int WorkerCount() const {
        // The library reads the processor count from the file system on every call, and this runs per job.
        static const int available = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 7);
        return _wantedWorkers.value_or(available);
    }

    void SetWorkerCount(std::optional<int> count) {
        if (count.value_or(-1) == _wantedWorkers.value_or(-1)) return;
        _workers.clear();
        _wantedWorkers = count;
    }

    void SetHold(int frames) {
        const std::scoped_lock lock(_mutex);
        _holdFrames = frames;
    }

    bool BusyNow() {
        const std::scoped_lock lock(_mutex);
        return Busy();
    }

    void ForgetBusy() {
        const std::scoped_lock lock(_mutex);
        _busyUntil = {};
    }

    void Add(const std::shared_ptr<Job>& job) {
        const std::scoped_lock lock(_mutex);
        job->heldFrames = _holdFrames;
        job->nested = onWorker;
        _unfinished.push_back(job);
        // Workers that are awake may take it, unless the machine is busy; none is woken yet. A job that is completed at
        // once is begun by the completing thread, which calls for help only when the job proves long; one that is
        // polled or started calls for it then.
        if (job->batchCount > 1 && !Busy()) Release(*job);
        // A thread that waits for a worker's batch may help with what that batch schedules.
        if (job->nested) _jobDone.notify_all();
    }

    void CallAhead() {
        const std::scoped_lock lock(_mutex);
        if (Busy() || !_ahead.empty() || _parked.empty()) return;
        JobWorker& worker = *_parked.back();
        _parked.pop_back();
        worker.ahead = true;
        _ahead.push_back(&worker);
        Call(worker);
    }

    int64_t Calls() const {
        const std::scoped_lock lock(_mutex);
        return _calls;
    }

    void Start(Job& job) {
        const std::scoped_lock lock(_mutex);
        if (Busy()) return;
        Release(job);
        Wake(job);
    }

    bool Poll(Job& job) {
        std::unique_lock lock(_mutex);
        Release(job);
        // The first step of the chain that may run now.
        for (const Job* step = &job; step && !step->IsDone(); step = step->dependency.get()) {
            if (step->IsOpen()) {
                Wake(*step);
                break;
            }
        }
        if (job.released && WorkerCount() == 0) Finish(job, lock);
        return job.IsDone();
    }

    std::exception_ptr Complete(Job& job) {
        std::unique_lock lock(_mutex);
        if (!Busy()) {
            for (const auto& other : _unfinished) {
                if (other != job.dependency && other.get() != &job) Release(*other);
            }
        }
        Finish(job, lock);
        for (const Job* step = &job; step; step = step->dependency.get()) {
            if (step->failure) return step->failure;
        }
        return nullptr;
    }

    void EndFrame() {
        const std::scoped_lock lock(_mutex);
        for (const auto& job : _unfinished) job->heldFrames = std::max(job->heldFrames - 1, 0);
        for (const auto& job : _unfinished) Release(*job);
        for (const auto& job : _unfinished) Wake(*job);
    }

private:
    /// The work left above which the completing thread calls a worker: a few wake-ups' worth.
    static constexpr std::chrono::microseconds callAfter{100};
    /// A worker that was off its core this long during its batches shows a machine whose cores are taken by others.
    static constexpr std::chrono::microseconds descheduledAfter{300};
    /// How long the pool then leaves the jobs that are completed at once to the completing thread. A thread waiting
    /// for the batch of a worker that the system has put aside waits for milliseconds, several times the work
    /// itself; running all of it alone costs less on such a machine.
    static constexpr std::chrono::seconds busyFor{2};
    /// How long a worker called ahead of its work waits for it awake: the steps of a cut between the call and the job.
    static constexpr std::chrono::microseconds awakeFor{300};
    /// How long a worker may have been off its core in the middle of a pure index before the completing thread runs
    /// the index again. The system puts a worker aside beside a busy program for milliseconds at a time; shorter
    /// breaks, such as another program's wake-up, are common on a loaded machine and soon over.
    static constexpr std::chrono::microseconds takeOverAfter{500};
    /// How often the completing thread looks at the workers of a pure job.
    static constexpr std::chrono::microseconds watchEvery{25};

    bool Busy() const { return Clock::now() < _busyUntil; }

    /// Whether this thread was off its core long enough since `start` to show a busy machine: the time gone, less its
    /// processor time and its waits for other threads' batches since then.
    static bool PutAsideSince(Clock::time_point start, Clock::duration cpuStart, Clock::duration waitedBefore) {
        return (Clock::now() - start) - (ThreadTime() - cpuStart) - (waited - waitedBefore) > descheduledAfter;
    }

    void Release(Job& job) {
        if (job.released || job.heldFrames > 0) return;
        if (job.dependency) Release(*job.dependency);
        job.released = true;
        while (std::ssize(_workers) < WorkerCount()) {
            _workers.emplace_back([this](const std::stop_token& stop) { Work(stop); });
        }
    }

    /// Wakes one worker; each worker that takes a job with batches to spare wakes the next, so that the thread which
    /// schedules pays for one wake-up, not one per worker.
    void Wake(const Job& job) {
        if (job.IsOpen()) CallWorker();
    }

    /// Calls the worker that parked last. Its caches and its allocator's memory still hold what the last jobs used,
    /// and its core is the likeliest to be awake. Calling the one that parked first, in turn, would hand each shot's
    /// long job to another cold worker, which then faults in fresh pages for most of what it allocates.
    void CallWorker() {
        if (!_ahead.empty()) {
            // One that was called ahead is awake, or on its way: it takes the work instead.
            _ahead.back()->claimed = true;
            _ahead.pop_back();
            return;
        }
        if (_parked.empty()) return;
        JobWorker& worker = *_parked.back();
        _parked.pop_back();
        Call(worker);
    }

    void Finish(Job& job, std::unique_lock<std::mutex>& lock) {
        if (job.IsDone()) return;
        if (job.dependency) Finish(*job.dependency, lock);
        RunBatches(job, lock, true);
        // The batches left are on workers. Those may be waiting for jobs of their own, which this thread helps with.
        const auto start = Clock::now();
        while (!job.IsDone()) {
            const auto open =
                std::ranges::find_if(_unfinished, [](const auto& other) { return other->nested && other->IsOpen(); });
            if (open != _unfinished.end()) {
                const std::shared_ptr<Job> other = *open;
                RunBatches(*other, lock);
            } else if (!job.pure) {
                WaitForOthers(lock, std::nullopt);
            } else if (!TakeOver(job, lock)) {
                // Watches the workers' progress. On a busy machine a thread that sleeps may find its core taken
                // when it is woken, so this one stays on it.
                if (Busy()) {
                    lock.unlock();
                    for (const auto until = Clock::now() + watchEvery; Clock::now() < until;) Pause();
                    lock.lock();
                } else {
                    WaitForOthers(lock, watchEvery * 4);
                }
            }
        }
        waited += Clock::now() - start;
    }

    void WaitForOthers(std::unique_lock<std::mutex>& lock, std::optional<std::chrono::microseconds> atMost) {
        if (self) self->waitingSince = Clock::now();
        if (atMost) {
            _jobDone.wait_for(lock, *atMost);
        } else {
            _jobDone.wait(lock);
        }
        if (self) self->waited += Clock::now() - *std::exchange(self->waitingSince, std::nullopt);
    }

    /// Runs again an index of `job` whose worker has been off its core too long; false if there is none.
    bool TakeOver(Job& job, std::unique_lock<std::mutex>& lock) {
        const auto now = Clock::now();
        for (int index = 0; index < std::min(job.nextBatch.load(), job.batchCount); ++index) {
            Job::Run& run = job.runs[static_cast<size_t>(index)];
            if (!run.worker || run.kept || run.retaken) continue;
            const JobWorker& worker = *run.worker;
            const auto waitedSince =
                worker.waited - run.waitedStart +
                (worker.waitingSince ? now - std::max(*worker.waitingSince, run.start) : Clock::duration{});
            const auto offCore = (now - run.start) - (ProcessorTime(worker.clock) - run.cpuStart) - waitedSince;
            if (offCore <= takeOverAfter) continue;
            run.retaken = true;
            RunPureIndex(job, index, lock);
            return true;
        }
        return false;
    }

    /// Takes the indexes of a pure job that nobody has begun, one at a time.
    void RunPure(Job& job, std::unique_lock<std::mutex>& lock) {
        for (int index; (index = job.nextBatch++) < job.batchCount;) {
            Job::Run& run = job.runs[static_cast<size_t>(index)];
            run.worker = self;
            run.start = Clock::now();
            if (self) run.cpuStart = ThreadTime(), run.waitedStart = self->waited;
            const auto waitedBefore = waited;
            RunPureIndex(job, index, lock);
            // As for other batches, a worker put aside shows a busy machine.
            if (self && PutAsideSince(run.start, run.cpuStart, waitedBefore)) _busyUntil = Clock::now() + busyFor;
        }
    }

    /// One run of a pure index: the first run to end keeps its result and writes its log lines.
    void RunPureIndex(Job& job, int index, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        std::function<void()> keep;
        std::exception_ptr failure;
        Log::Held lines;
        try {
            keep = job.pure(index);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        Job::Run& run = job.runs[static_cast<size_t>(index)];
        if (run.kept) return;
        run.kept = true;
        lock.unlock();
        try {
            if (keep) keep();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        keep = nullptr;
        lines.Write();
        lock.lock();
        if (!job.failure) job.failure = failure;
        if (++job.finishedBatches == job.batchCount) Retire(job);
    }

    /// Takes batches until none is left, without holding the lock. The thread that completes a job wakes a worker
    /// only once the batches still to run look longer than the wake-up: waking one costs the caller a system call
    /// and reaches the worker late, after a short job has already ended, and later still on a busy machine.
    void RunBatches(Job& job, std::unique_lock<std::mutex>& lock, bool completing = false) {
        if (job.pure) return RunPure(job, lock);
        const bool mayCall = completing && job.released && WorkerCount() > 0 && !Busy();
        lock.unlock();
        const auto start = Clock::now();
        const auto cpuStart = onWorker ? ThreadTime() : Clock::duration{};
        const auto waitedBefore = waited;
        bool called = false;
        int finished = 0;
        std::exception_ptr failure;
        for (int batch; (batch = job.nextBatch++) < job.batchCount; ++finished) {
            const int begin = batch * job.batchSize;
            try {
                job.body(begin, begin + std::min(job.batchSize, job.count - begin));
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
            if (mayCall && !called && job.nextBatch < job.batchCount) {
                // The time left, guessed from the batches run so far.
                const auto spent = std::chrono::steady_clock::now() - start;
                if (spent * (job.batchCount - job.nextBatch) > callAfter * (finished + 1)) {
                    called = true;
                    const std::scoped_lock relock(_mutex);
                    CallWorker();
                }
            }
        }
        // Time off the core, less the waits for other threads' batches that the bodies made.
        const bool putAside = onWorker && finished > 0 && PutAsideSince(start, cpuStart, waitedBefore);
        lock.lock();
        if (putAside) _busyUntil = Clock::now() + busyFor;
        if (!job.failure) job.failure = failure;
        job.finishedBatches += finished;
        if (finished > 0 && job.IsDone()) Retire(job);
    }

    void Retire(const Job& job) {
        std::erase_if(_unfinished, [&](const auto& other) { return other.get() == &job; });
        for (const auto& other : _unfinished) {
            if (other->dependency.get() == &job) Wake(*other);
        }
        _jobDone.notify_all();
    }

    void Call(JobWorker& worker) {
        ++_calls;
        worker.called = true;
        worker.wake.notify_one();
    }

    /// A worker called ahead has work, or has waited long enough.
    void Arrive(JobWorker& worker) {
        worker.ahead = false;
        std::erase(_ahead, &worker);
        worker.claimed = false;
    }

    /// Waits for the work it was called ahead of, awake and yielding its core to any other thread, then parks.
    void WaitAwake(JobWorker& worker, std::unique_lock<std::mutex>& lock, const std::stop_token& stop) {
        lock.unlock();
        const auto until = Clock::now() + awakeFor;
        while (!worker.claimed.load(std::memory_order_acquire) && !stop.stop_requested() && Clock::now() < until) {
            Pause();
            std::this_thread::yield();
        }
        lock.lock();
        Arrive(worker);
    }

    void Work(const std::stop_token& stop) {
        onWorker = true;
        // A shot waits for its worker's batches; a worker that asks for short slices gets back on a busy core sooner.
        ThreadSlice::Request();
        JobWorker me;
        pthread_getcpuclockid(pthread_self(), &me.clock);
        self = &me;
        std::unique_lock lock(_mutex);
        while (!stop.stop_requested()) {
            if (const auto open = std::ranges::find_if(_unfinished, &Job::IsOpen); open != _unfinished.end()) {
                if (me.ahead) Arrive(me);
                const std::shared_ptr<Job> job = *open;
                if (job->nextBatch + 1 < job->batchCount) CallWorker();
                RunBatches(*job, lock);
            } else if (me.ahead) {
                WaitAwake(me, lock, stop);
            } else {
                me.called = false;
                _parked.push_back(&me);
                me.wake.wait(lock, stop, [&] { return me.called; });
                if (!me.called) std::erase(_parked, &me);
            }
        }
        if (me.ahead) Arrive(me);
        self = nullptr;
    }

    mutable std::mutex _mutex;
    /// Parked workers, the one that parked last at the back.
    std::vector<JobWorker*> _parked;
    /// Workers called ahead of their work and not yet asked for.
    std::vector<JobWorker*> _ahead;
    int64_t _calls = 0;
    std::condition_variable _jobDone;
    std::vector<std::shared_ptr<Job>> _unfinished;
    int _holdFrames = 0;
    Clock::time_point _busyUntil{};
    std::optional<int> _wantedWorkers;
    std::vector<std::jthread> _workers;
};

Pool pool;

const ResetHook resetPool([] {
    pool.SetHold(0);
    pool.ForgetBusy();
    pool.SetWorkerCount(std::nullopt);
});

}  // namespace

JobHandle& JobHandle::operator=(JobHandle&& other) noexcept {
    const JobHandle replaced(std::exchange(_job, std::move(other._job)));
    return *this;
}

JobHandle::~JobHandle() {
    Log::Guarded("Jobs", [this] { Complete(); });
}

void Jobs::CallAhead() {
    pool.CallAhead();
}
int64_t Jobs::WorkerCalls() {
    return pool.Calls();
}

void JobHandle::Start() {
    if (_job) pool.Start(*_job);
}

bool JobHandle::IsCompleted() const {
    return !_job || pool.Poll(*_job);
}

void JobHandle::Complete() {
    const std::shared_ptr<Job> job = std::move(_job);
    if (!job) return;
    const std::exception_ptr failure = pool.Complete(*job);
    // What the bodies captured is released here, not on whichever worker lets go of the job last.
    for (Job* step = job.get(); step; step = step->dependency.get()) step->body = nullptr;
    if (failure) std::rethrow_exception(failure);
}

JobHandle Jobs::SchedulePure(int count, std::function<std::function<void()>(int)> make) {
    if (count <= 0) return {};
    auto job = std::make_shared<Job>();
    job->pure = std::move(make);
    job->count = job->batchCount = count;
    job->runs.resize(static_cast<size_t>(count));
    pool.Add(job);
    return JobHandle(std::move(job));
}

JobHandle Jobs::Schedule(std::function<void()> body, JobHandle dependency) {
    return ScheduleRanges(
        1, 1, [body = std::move(body)](int, int) { body(); }, std::move(dependency));
}

JobHandle Jobs::ScheduleRanges(int count, int batchSize, std::function<void(int, int)> body, JobHandle dependency) {
    if (count <= 0) return dependency;
    auto job = std::make_shared<Job>();
    job->body = std::move(body);
    job->count = count;
    job->batchSize = std::max(batchSize, 1);
    job->batchCount = (count - 1) / job->batchSize + 1;
    job->dependency = std::move(dependency._job);
    pool.Add(job);
    return JobHandle(std::move(job));
}

void Jobs::SetWorkerCount(int count) {
    pool.SetWorkerCount(std::max(count, 0));
}
int Jobs::WorkerCount() {
    return pool.WorkerCount();
}
bool Jobs::WorkersAside() {
    return pool.BusyNow();
}
void Jobs::HoldForFrames(int frames) {
    pool.SetHold(frames);
}
void Jobs::EndFrame() {
    pool.EndFrame();
}

}  // namespace rf
