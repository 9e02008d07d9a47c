/*
 * Checks the preview that cuts objects while the application is not playing, and the way back from
 * it. RunEditorPreview works through `callerVisualizerDataList`, and disabling the manager
 * restores the voxels and empties that list.
 */
#include <gmock/gmock.h>

#include "KerfWorld.h"
#include "platform/core/Application.h"

namespace rf {
namespace {

// Adding up volumes gives the voxel count as long as the sub-boxes do not overlap.
int64_t Voxels(const BoxObj& box) {
    int64_t count = 0;
    for (const SubBox& sub : box.allSubList) count += sub.Volume();
    return count;
}

TEST(KerfManager, APreviewShowsTheIslandsAndDisablingGivesTheVoxelsBack) {
    KerfWorld kerf;
    // The cut has to be finished when RunEditorPreview returns, since the voxels are counted
    // straight after it.
    kerf.manager->asyncDestruction = false;
    BoxObj& wall = kerf.AddBlock({20, 10, 2}, 0.1f, {0, 0, 0});
    CallerDataPtr request = KerfWorld::Sphere({0, 0, 0}, 0.35f);
    request->canPrintMs = true;
    kerf.manager->callerVisualizerDataList.push_back({request, {Ref<BoxObj>(wall)}});
    Application::SetPlaying(false);
    kerf.manager->RunEditorPreview();
    Application::SetPlaying(true);
    EXPECT_LT(Voxels(wall), 400) << "the preview cut a hole";
    EXPECT_GT(Voxels(wall), 0);
    EXPECT_EQ(kerf.world.log.Take("[Kerf] Main Island Amount: 1 | Debris Island Amount: 0"), 1);
    EXPECT_FALSE(KerfManager::kerfDebugObjs->empty());
    EXPECT_EQ(KerfManager::kerfDebugObjs->front().color, KerfGlobalVars::fragDebugColors[0]);

    kerf.manager->SetEnabled(false);
    // The wall started as one block of 20 x 10 x 2 = 400 voxels, and it comes back as a single
    // sub-box, not as the pieces left by the cut.
    EXPECT_EQ(Voxels(wall), 400);
    ASSERT_EQ(wall.allSubList.size(), 1u);
    EXPECT_EQ(wall.allSubList[0].quadEnd, 0) << "face ranges are cleared in the snapshot";
    EXPECT_TRUE(kerf.manager->callerVisualizerDataList.empty());
}

TEST(KerfManager, PreviewRunsOnlyWhileNotPlaying) {
    KerfWorld kerf;
    BoxObj& wall = kerf.AddBlock({20, 10, 2}, 0.1f, {0, 0, 0});
    kerf.manager->callerVisualizerDataList.push_back({KerfWorld::Sphere({0, 0, 0}, 0.35f), {Ref<BoxObj>(wall)}});
    // The request is set up as in the test above but playing stays on, so the call must leave all
    // 400 voxels alone.
    kerf.manager->RunEditorPreview();
    EXPECT_EQ(Voxels(wall), 400);
}

TEST(KerfManager, IslandColoursFollowThePaletteThenTheGoldenAngle) {
    EXPECT_EQ(KerfManager::GetColorForGroup(0), Color(0, 0, 1));
    EXPECT_EQ(KerfManager::GetColorForGroup(14), Color(1, 0.85f, 0));
    // Group 14 still comes from the palette and 15 is the first computed colour: 15 x 0.618034 =
    // 9.27051, whose fraction 0.27051 is the hue.
    const float hue = 15 * 0.618034f;
    EXPECT_EQ(KerfManager::GetColorForGroup(15), Color::FromHsv(hue - std::floor(hue), 0.5f, 1));
    EXPECT_NE(KerfManager::GetColorForGroup(16), KerfManager::GetColorForGroup(15));
}

}  // namespace
}  // namespace rf
