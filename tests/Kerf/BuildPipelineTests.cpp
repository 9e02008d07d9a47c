/*
 * Drives the build pipeline's steps one at a time: the delays for returning fallen islands, the
 * building of an object from an island, and the creation of debris in batches. The island and
 * debris tests first add an anchored source object and step the world, then pass its box data and
 * hand-written islands to the pipeline, so no real cut is needed. Debris creation is a task that
 * goes on across frames, so its test keeps the world running until the task is done.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CutFixture.h"
#include "Kerf/pipelines/BuildPipeline.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "RunFixture.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

TEST(BuildPipeline, ReturnDelaysSpreadOverTheDurationInAFixedOrder) {
    RunWorld run;
    run.manager->canReturnFallenIslands = true;
    run.manager->returnFallenIslandDelay = 4;
    run.manager->returnFallenIslandDura = 15;
    std::vector<float> delays = BuildPipeline::CalculateReturnDelays(3, false);
    EXPECT_EQ(delays, BuildPipeline::CalculateReturnDelays(3, false)) << "the same count, the same order";
    // The delays come in a mixed order, so they are sorted before comparing. Three islands share
    // 15 seconds in slots of 5, starting after the delay of 4: 4, 9 and 14.
    std::ranges::sort(delays);
    EXPECT_EQ(delays, (std::vector<float>{4, 9, 14}));
    run.manager->canReturnFallenIslands = false;
    EXPECT_TRUE(BuildPipeline::CalculateReturnDelays(3, false).empty());
}

TEST(BuildPipeline, AnIslandIsRebasedToItsOwnCorner) {
    RunWorld run;
    BoxObj& source = run.Add({12, 4, 4}, {0, 5, 0}, KerfManager::ConnectionStateEnum::Anchored);
    run.world.Step(2);
    const auto data = BuildPipeline::BuildCreateBoxData({&source});
    using MeshBuildPipeline::QuadRect;
    // Replaces the source's quads with one known rectangle, so that its shift can be checked by
    // hand.
    data[0]->QuadRects = std::make_shared<std::vector<QuadRect>>(std::vector<QuadRect>{{1, 10, 12, 0, 2}});
    // Together the two boxes span x 4 to 9, y 0 to 4 and z 0 to 2. The corner is thus (4, 0, 0),
    // which takes the minX values 4 and 6 to 0 and 2, and the centre is (6.5, 2, 1).
    std::vector<SubBox> island{{4, 0, 0, 9, 2, 2, 48, 0, 1}, {6, 2, 0, 9, 4, 2, 48, 1, 1}};
    const BuildPipeline::SubIslandPosAndSizeData bounds = BuildPipeline::GetListSubObjPosAndSize(island, *data[0]);
    BoxObj* const built =
        BuildPipeline::BuildBaseBoxObj(*data[0], island, bounds, false, *run.Caller().BuildCallerData(), 0, false);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->minXOffset, 4);
    EXPECT_EQ(built->allSubList[0].minX, 0);
    EXPECT_EQ(built->allSubList[1].minX, 2);
    // Shifting by the x corner instead would turn the 10 into 6.
    EXPECT_EQ(built->quadRects[0].minU, 10) << "a PosX face moves by the island's z corner, which is 0";
    EXPECT_EQ(built->totalColors, 1);
    // The island keeps its world place: its centre is where its voxels were.
    const Vec3 expected = CutWorld::World(source, Vec3(6.5f, 2, 1));
    EXPECT_NEAR(Distance(built->Owner().Position(), expected), 0.0f, 1e-4f);
}

TEST(BuildPipeline, DebrisComesInBatchesOfTheFrameLimit) {
    struct Case {
        int perFrame;
        std::vector<float> progress;
    };
    // The 400 cubes at 150 a frame make batches ending at 150, 300 and 400, hence 0.375, 0.75 and
    // 1. A limit of 0 means no splitting: everything comes in one batch.
    for (const Case& c : {Case{150, {0.375f, 0.75f, 1.0f}}, Case{0, {1.0f}}}) {
        SCOPED_TRACE(c.perFrame);
        RunWorld run;
        run.manager->maxDebrisPerFrame = c.perFrame;
        BoxObj& source = run.Add({20, 20, 1}, {0, 5, 0}, KerfManager::ConnectionStateEnum::Anchored);
        run.world.Step(2);
        // One list of cubes for the one source box, which also yields the single record checked at
        // the end.
        BuildPipeline::IslandSubs islands(1);
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) islands[0].push_back({{x, y, 0, x + 1, y + 1, 1, 48, 0, 6}});
        std::vector<float> progress;
        std::vector<int64_t> frames;
        const BuildPipeline::BatchCallback batch = [&](const auto&, const auto& cubes, float p) {
            progress.push_back(p);
            frames.push_back(Time::FrameCount());
            EXPECT_FALSE(cubes.empty());
        };
        const auto task = BuildPipeline::CreateDebris(BuildPipeline::BuildCreateBoxData({&source}), islands,
                                                      run.Caller().BuildCallerData(), batch, nullptr, nullptr);
        ASSERT_TRUE(run.world.RunUntil([&] { return task.IsDone(); }, 5s));
        EXPECT_EQ(progress, c.progress);
        for (size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i], frames[i - 1]) << "a frame apart";
        const auto records = task.Result();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(records[0]->CreatedKerfs.empty()) << "pieces of one box are cubes, not voxel objects";
    }
}

}  // namespace
}  // namespace rf
