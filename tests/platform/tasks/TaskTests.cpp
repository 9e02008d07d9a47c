#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <ranges>
#include <set>
#include <thread>

#include "platform/core/Time.h"
#include "platform/tasks/Jobs.h"
#include "platform/tasks/ThreadSlice.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using namespace std::chrono_literals;

Task<int> Answer(bool fail) {
    co_await Wait::NextFrame();
    if (fail) throw std::runtime_error("no answer");
    co_return 42;
}

Task<int> Relay(Task<int> inner) {
    co_return co_await inner + 1;
}

struct Worker : Component {
    Task<> Count(std::shared_ptr<int> count) {
        for (;; ++*count) co_await Wait::NextFrame();
    }
    Task<> CountThroughAnother(std::shared_ptr<int> count) { co_await Count(count); }

    Task<> Crunch(std::shared_ptr<std::atomic<int>> done) {
        std::vector<int> buffer(1000);
        const JobHandle job = Jobs::ParallelFor(1000, 10, [&](int i) { buffer[i] = ++*done + _bias; });
        while (!job.IsCompleted()) co_await Wait::NextFrame();
    }
    int _bias = 0;
};

Task<bool> Outlive(Task<> other) {
    co_return co_await other.Settled();
}

Task<> Tick(std::vector<std::string>& heard, std::string name, int every, int times) {
    for (int i = 0; i < times; ++i) {
        co_await Wait::Frames(every);
        heard.push_back(name);
        if (name == "b" && i == 0) Tick(heard, "d", 1, 2);  // begins to wait while the others resume
    }
}

TEST(Tasks, WaitersResumeInTheOrderInWhichTheyBeganToWait) {
    TestWorld world;
    std::vector<std::string> heard;
    Tick(heard, "a", 2, 2);
    Tick(heard, "b", 1, 3);
    Tick(heard, "c", 3, 1);
    const std::vector<std::vector<std::string>> frames{{"b"}, {"a", "d", "b"}, {"c", "d", "b"}, {"a"}, {}};
    for (const std::vector<std::string>& expected : frames) {
        world.Step();
        EXPECT_EQ(std::exchange(heard, {}), expected) << "in frame " << Time::FrameCount();
    }
}

TEST(Tasks, CarryValuesAndFailuresAndLogTheUnobserved) {
    TestWorld world;
    const Task<int> good = Relay(Answer(false)), bad = Relay(Answer(true));
    EXPECT_FALSE(good.IsDone());
    world.Step();
    EXPECT_EQ(good.Result(), 43);
    EXPECT_THROW(bad.Result(), std::runtime_error);
    EXPECT_EQ(world.log.Take("no answer"), 0);

    Relay(Answer(true));
    world.Step();
    EXPECT_EQ(world.log.Take("no answer"), 1);
}

TEST(Tasks, EndWithTheirObjectAndTellThoseWhoWait) {
    TestWorld world;
    const auto count = std::make_shared<int>();
    Worker& worker = world.Spawn<Worker>();
    const Task<bool> waiter = Outlive(worker.Count(count));
    worker.Owner().Destroy();
    world.Step();
    EXPECT_EQ(count.use_count(), 1);
    world.Step();
    EXPECT_EQ(*count, 1);
    EXPECT_TRUE(waiter.IsDone() && !waiter.Result());
}

TEST(Tasks, DeactivationStopsOnlyStartedCoroutines) {
    TestWorld world;
    const auto started = std::make_shared<int>(), loose = std::make_shared<int>();
    Worker& worker = world.Spawn<Worker>();
    worker.StartCoroutine(worker.CountThroughAnother(started));
    worker.Count(loose);
    world.Step();
    worker.Owner().SetActive(false);
    world.Step(2);
    EXPECT_EQ(*started, 1);
    EXPECT_EQ(*loose, 3);
}

TEST(Tasks, DelayedCallsUseScaledTimeAndCanBeCancelled) {
    TestWorld world;
    Worker& worker = world.Spawn<Worker>();
    int64_t calledIn = 0;
    Time::SetScale(0.5f);
    worker.CallAfter(0.5f, [&] { calledIn = Time::FrameCount(); });
    worker.CallAfter(0.1f, [] { FAIL(); }).Stop();
    world.Run(2s);
    EXPECT_EQ(calledIn, 60);
}

TEST(Jobs, VisitEveryIndexOnceAndAfterTheirDependency) {
    TestWorld world;
    for (const int workers : {0, 1, 8}) {
        Jobs::SetWorkerCount(workers);
        for (const int count : {0, 1, 63, 64, 1000}) {
            std::vector<int> values(count);
            int sum = -1;
            JobHandle fill = Jobs::ParallelFor(count, 16, [&](int i) { values[i] += i; });
            JobHandle total = Jobs::Schedule([&] { sum = std::reduce(values.begin(), values.end()); }, std::move(fill));
            if (count % 2) total.Complete();
            while (!total.IsCompleted()) continue;
            EXPECT_EQ(sum, count * (count - 1) / 2);
        }
    }
}

TEST(Jobs, KeepEachPureIndexOnceWhoeverRunsIt) {
    TestWorld world;
    for (const int workers : {0, 1, 3}) {
        Jobs::SetWorkerCount(workers);
        for (const int count : {1, 2, 500}) {
            std::vector<int> kept(count, -1), times(count, 0);
            JobHandle job = Jobs::ParallelForPure(
                count, [](int i) { return i * i; }, [&](int i, int square) { kept[i] = square, ++times[i]; });
            job.Start();
            job.Complete();
            for (int i = 0; i < count; ++i) ASSERT_TRUE(kept[i] == i * i && times[i] == 1) << workers << " " << i;
        }
    }
}

TEST(Jobs, APureIndexWhoseWorkerIsPutAsideIsRunAgainAndKeptOnce) {
    TestWorld world;
    Jobs::SetWorkerCount(1);
    // The first run stands for a worker that the system keeps off its core until it is let go.
    std::mutex mutex;
    std::condition_variable letGo;
    bool go = false;
    std::atomic<int> runs = 0, ended = 0;
    const auto make = [&](int) {
        const bool first = runs++ == 0;
        if (first) {
            std::unique_lock lock(mutex);
            letGo.wait(lock, [&] { return go; });
        }
        Log::Warning("made by the {} run", first ? "first" : "second");
        ++ended;
        return first ? std::string("first") : std::string("second");
    };
    std::vector<std::string> kept;
    JobHandle job = Jobs::ParallelForPure(1, make, [&](int, std::string made) { kept.push_back(std::move(made)); });
    job.Start();
    for (const auto start = std::chrono::steady_clock::now();
         runs == 0 && std::chrono::steady_clock::now() - start < 5s;) {
        std::this_thread::yield();
    }
    ASSERT_EQ(runs, 1) << "no worker began the job";
    // Without the second run, the job would complete only once the first is let go, after some seconds.
    const auto release = [&] {
        const std::scoped_lock lock(mutex);
        go = true;
        letGo.notify_all();
    };
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!letGo.wait_for(lock, 3s, [&] { return go; })) go = true, letGo.notify_all();
    });
    job.Complete();
    const bool beforeTheFirst = ended == 1;
    release();
    watchdog.join();
    for (const auto start = std::chrono::steady_clock::now();
         ended < runs && std::chrono::steady_clock::now() - start < 5s;) {
        std::this_thread::yield();
    }
    Jobs::SetWorkerCount(0);  // the first run has ended on the worker: its result and line are dropped
    EXPECT_TRUE(beforeTheFirst);
    EXPECT_THAT(kept, testing::ElementsAre("second"));
    EXPECT_EQ(world.log.Take("made by the second run"), 1);
    EXPECT_EQ(world.log.Take("made by the first run"), 0);
}

TEST(Jobs, AfterAWorkerWasPutAsideTheCompletingThreadRunsTheJobsAlone) {
    TestWorld world;
    Jobs::SetWorkerCount(2);
    // A worker kept off its core for a millisecond, as the system does when other programs hold every core.
    JobHandle late = Jobs::Schedule([] { std::this_thread::sleep_for(1ms); });
    late.Start();
    while (!late.IsCompleted()) std::this_thread::yield();
    // Batches long enough that a quiet pool would call a worker.
    std::vector<std::thread::id> ran(64);
    Jobs::Run(64, 1, [&](int i) {
        ran[i] = std::this_thread::get_id();
        for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < 50us;) {
        }
    });
    EXPECT_THAT(std::set(ran.begin(), ran.end()), testing::ElementsAre(std::this_thread::get_id()));
}

TEST(Jobs, AStartedJobGoesToTheWorkerThatWentIdleLast) {
    TestWorld world;
    Jobs::SetWorkerCount(4);
    // One job after another, each begun after the last has parked: the same worker, still warm, takes every one.
    // Calling the workers in the order they parked would hand them round all four.
    std::map<std::thread::id, int> runs;
    int onWorkers = 0;
    for (int job = 0; job < 24; ++job) {
        std::this_thread::sleep_for(5ms);
        std::atomic<bool> done = false;
        std::thread::id ran;
        JobHandle handle = Jobs::Schedule([&] { ran = std::this_thread::get_id(), done = true; });
        handle.Start();
        for (const auto start = std::chrono::steady_clock::now();
             !done && std::chrono::steady_clock::now() - start < 1s;) {
            std::this_thread::yield();
        }
        handle.Complete();
        if (ran != std::this_thread::get_id()) ++runs[ran], ++onWorkers;
    }
    ASSERT_GE(onWorkers, 12);
    const int most = std::ranges::max(runs | std::views::values);
    EXPECT_GE(most, onWorkers * 3 / 4) << runs.size() << " workers took the jobs";
}

/// One run of a worker called ahead, with a fresh pool: what went wrong, or nothing.
std::string CallAWorkerAhead() {
    TestWorld world;
    Jobs::SetWorkerCount(2);
    Jobs::Run(8, 1, [](int) {});  // makes the workers, which then park
    std::this_thread::sleep_for(5ms);
    const int64_t before = Jobs::WorkerCalls();
    Jobs::CallAhead();
    if (Jobs::WorkerCalls() != before + 1) return "calling ahead called no worker";
    // Started at once, the job goes to the worker already on its way, without another call.
    std::atomic<bool> ran = false;
    std::thread::id on;
    JobHandle job = Jobs::Schedule([&] { on = std::this_thread::get_id(), ran = true; });
    job.Start();
    for (const auto start = std::chrono::steady_clock::now(); !ran && std::chrono::steady_clock::now() - start < 1s;) {
        std::this_thread::yield();
    }
    job.Complete();
    if (on == std::this_thread::get_id()) return "the job started at once ran on the thread that completed it";
    if (Jobs::WorkerCalls() != before + 1) return "the job started at once called another worker";
    // Called ahead of a job that comes late, it waits a while and parks again: that job needs a call of its own.
    std::this_thread::sleep_for(1ms);
    Jobs::CallAhead();
    std::this_thread::sleep_for(5ms);
    JobHandle late = Jobs::Schedule([] {});
    late.Start();
    late.Complete();
    if (Jobs::WorkerCalls() != before + 3) return "the late job was not given a call of its own";
    return {};
}

TEST(Jobs, AWorkerCalledAheadTakesTheNextStartedJobAndParksAgainLater) {
    // On a loaded machine the system may keep a worker off its core for longer than these waits, or put one aside
    // while it works, after which the pool leaves jobs to the thread that completes them for a while. Each run starts
    // a fresh pool; a pool that calls ahead wrongly fails every run.
    std::string failure;
    for (int run = 0; run < 5; ++run) {
        failure = CallAWorkerAhead();
        if (failure.empty()) break;
    }
    EXPECT_EQ(failure, "");
}

TEST(Jobs, TheFrameThreadAndTheWorkersAskForShortSlicesAndTheThreadsTheyStartDoNot) {
    std::optional<std::chrono::microseconds> granted;
    std::thread([&] { ThreadSlice::Request(), granted = ThreadSlice::Current(); }).join();
    if (granted != ThreadSlice::wanted) GTEST_SKIP() << "this system gives no slice on request";
    TestWorld world;
    EXPECT_EQ(ThreadSlice::Current(), ThreadSlice::wanted);
    Jobs::SetWorkerCount(2);
    std::optional<std::chrono::microseconds> onWorker;
    for (int attempt = 0; attempt < 20 && !onWorker; ++attempt) {
        std::atomic<bool> done = false;
        std::optional<std::chrono::microseconds> slice;
        std::thread::id ran;
        JobHandle job =
            Jobs::Schedule([&] { slice = ThreadSlice::Current(), ran = std::this_thread::get_id(), done = true; });
        job.Start();
        for (const auto start = std::chrono::steady_clock::now();
             !done && std::chrono::steady_clock::now() - start < 1s;) {
            std::this_thread::yield();
        }
        job.Complete();
        if (ran != std::this_thread::get_id()) onWorker = slice;
    }
    ASSERT_TRUE(onWorker) << "no job reached a worker";
    EXPECT_EQ(onWorker, ThreadSlice::wanted);
    // Another library's thread, or another program's, keeps the system's own.
    std::optional<std::chrono::microseconds> started;
    std::thread([&] { started = ThreadSlice::Current(); }).join();
    EXPECT_NE(started, ThreadSlice::wanted);
}

TEST(Jobs, AFailureReachesWhoeverCompletes) {
    const auto fail = [](int i) { std::vector<int>(50).at(i) = 0; };
    EXPECT_THROW(Jobs::Run(100, 1, fail), std::out_of_range);
}

TEST(Jobs, UnloadingTheSceneFinishesThemBeforeTheirBuffersGo) {
    TestWorld world;
    const auto done = std::make_shared<std::atomic<int>>();
    Jobs::HoldForFrames(5);
    const Task<> task = world.Spawn<Worker>().Crunch(done);
    world.Step(3);
    EXPECT_EQ(*done, 0);
    world.LoadScene([] {});
    EXPECT_EQ(*done, 1000);
    EXPECT_TRUE(task.IsDone());
}

}  // namespace
}  // namespace rf
