/*
 * Checks how debug lines age: a line without a duration lasts one frame, a timed one until its
 * time runs out.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/DebugDraw.h"

namespace rf {
namespace {

TEST(DebugDraw, LinesShowForTheirDurationAndThenGo) {
    RenderFixture fixture;
    const Color32 yellow{255, 255, 0, 255};
    DebugDraw::Line({-2.0f, 0.0f, 4.0f}, {2.0f, 0.0f, 4.0f}, Color::Hex(0xffff00));
    DebugDraw::Box(Bounds::FromCenter({0.0f, 0.0f, 4.0f}, Vec3(1.0f)), Color::Hex(0xffff00), 0.1f);
    // One for the line and twelve for the edges of the box.
    EXPECT_EQ(DebugDraw::LineCount(), 13u);
    EXPECT_GT(CountPixels(fixture.Frame(), yellow, 60), 40);
    EXPECT_EQ(DebugDraw::LineCount(), 12u) << "the line of no duration lasted one frame";
    fixture.world.Run(0.2s);
    EXPECT_EQ(DebugDraw::LineCount(), 0u);
    EXPECT_EQ(CountPixels(fixture.Frame(), yellow, 60), 0);
}

TEST(DebugDraw, LinesThatAreNotFiniteAreDropped) {
    TestWorld world;
    // Not-a-number in one component is enough to reject the ray.
    DebugDraw::Ray(Vec3(0.0f), Vec3(std::nanf(""), 0.0f, 0.0f));
    EXPECT_EQ(DebugDraw::LineCount(), 0u);
}

}  // namespace
}  // namespace rf
