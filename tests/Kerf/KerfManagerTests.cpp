/*
 * Checks how a wait on a job ends, which pass timings reach the log, and when sub-boxes may be
 * joined. The job tests hold the workers back for longer than the frames that are stepped, so a
 * finished job there has been completed by the wait and not by time passing. The merge test
 * compares exact box lists, order included.
 */
#include <gmock/gmock.h>

#include "CutFixture.h"

namespace rf {
namespace {

TEST(KerfManager, AJobWaitIsForcedAfterItsFrameLimit) {
    CutWorld cut;
    Jobs::HoldForFrames(10);
    std::vector<int> values(1000);
    // The hold of ten frames outlasts the five steps taken below.
    JobHandle job = Jobs::ParallelFor(1000, 10, [&](int i) { values[i] = i; });
    const auto wait = [&]() -> Task<int> {
        co_await KerfManager::WaitJobComplete(job, false, 3);
        co_return static_cast<int>(Time::FrameCount());
    };
    const int64_t start = Time::FrameCount();
    const Task<int> waited = wait();
    cut.world.Step(5);
    ASSERT_TRUE(waited.IsDone());
    EXPECT_EQ(waited.Result() - start, 3);
    EXPECT_EQ(values[999], 999);

    // Only five of the ten held frames have passed, so the synchronous wait must finish this job
    // without a step.
    JobHandle now = Jobs::ParallelFor(1000, 10, [&](int i) { values[i] = -i; });
    const auto syncWait = [&]() -> Task<> { co_await KerfManager::WaitJobComplete(now, true, -1); };
    EXPECT_TRUE(syncWait().IsDone());
    EXPECT_EQ(values[999], -999);
}

TEST(KerfManager, PrintsOnlyPassesOfAMillisecondOrMore) {
    CutWorld cut;
    Stopwatch stopwatch;
    KerfManager::PrintPassMs(stopwatch, "Quick");
    Time::AdvanceManualClock(0.012);
    KerfManager::PrintPassMs(stopwatch, "Slow");
    EXPECT_EQ(cut.world.log.Take("[Kerf] Quick"), 0);
    EXPECT_EQ(cut.world.log.Take("[Kerf] Slow: 12 ms"), 1);
}

TEST(SubMerge, JoinsBoxesOfOneSlabIntoRectangles) {
    using DestructionPipeline::SubMerge;
    const std::vector<SubBox> row{{0, 0, 0, 2, 1, 1, 3}, {2, 0, 0, 4, 1, 1, 5}};
    // The seventh values, 3 and 5, differ and are no obstacle: the joined box carries 0 instead.
    EXPECT_EQ(SubMerge(row), (std::vector<SubBox>{{0, 0, 0, 4, 1, 1, 0}}));
    const std::vector<SubBox> slabs{{0, 0, 0, 2, 1, 1}, {2, 0, 0, 4, 1, 2}};
    EXPECT_EQ(SubMerge(slabs).size(), 2u);
    // An L shape: the x widths are 3 and 1, so a join along y would not be a rectangle.
    const std::vector<SubBox> ell{{0, 0, 0, 3, 1, 1}, {0, 1, 0, 1, 2, 1}};
    EXPECT_EQ(SubMerge(ell), (std::vector<SubBox>{{0, 0, 0, 3, 1, 1, 0}, {0, 1, 0, 1, 2, 1, 0}}));
}

}  // namespace
}  // namespace rf
