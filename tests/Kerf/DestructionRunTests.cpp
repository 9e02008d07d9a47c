#include <gtest/gtest.h>

#include "Kerf/runtime/KerfParent.h"
#include "RunFixture.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using State = KerfManager::ConnectionStateEnum;

TEST(DestructionRun, AShotMakesAHoleThroughTheWallAndTheRestStands) {
    RunWorld run;
    BoxObj& footing = run.AddFooting({60, 2, 10}, {0, 0, 0});
    BoxObj& wall = run.AddWall({40, 30, 4}, footing, {0, 1.5f, 0});
    run.world.Step(3);
    const int32_t wallId = wall.uniqueId;
    const Ray through{{0, 1.5f, -3}, {0, 0, 1}};
    ASSERT_TRUE(Physics::Raycast(through, 10.0f)) << "the wall stands in the way";
    run.Cut({0, 1.5f, 0}, 0.5f);
    run.world.Step(3);
    EXPECT_TRUE(wall.pooled || wall.uniqueId != wallId) << "the cut object went back to the pool";
    EXPECT_GE(RunWorld::LiveBoxes().size(), 2u) << "the footing and what is left of the wall";
    const auto hit = Physics::Raycast(through, 10.0f);
    EXPECT_FALSE(hit && hit->distance < 4.0f) << "the ray passes through the hole";
    const auto beside = Physics::Raycast({{1.2f, 1.5f, -3}, {0, 0, 1}}, 10.0f);
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->distance, 2.8f, 0.01f) << "what remains is where it was";
    run.world.Run(1s);
    for (BoxObj* box : RunWorld::LiveBoxes()) {
        if (box->connectionState == State::Anchored) continue;
        EXPECT_NEAR(box->Owner().Position().y, 1.5f, 0.5f) << "the wall did not fall";
    }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(DestructionRun, ATowerCutAtItsFootFallsAndCanBeCutWhereItLies) {
    RunWorld run;
    BoxObj& footing = run.AddFooting({20, 2, 20}, {0, 0, 0});
    run.AddWall({6, 40, 6}, footing, {0, 2.0f, 0});
    run.world.Step(3);
    run.Caller().boxMode = true;
    run.Caller().boxBounds = {2.0f, 0.4f, 2.0f};
    run.Cut({0, 0.5f, 0}, 0.0f);
    run.world.Run(3s);
    std::vector<BoxObj*> fallen;
    for (BoxObj* box : RunWorld::LiveBoxes()) {
        if (box->Owner().Position().y > 0.8f) fallen.push_back(box);
    }
    ASSERT_FALSE(fallen.empty());
    BoxObj& top = *fallen.front();
    EXPECT_EQ(top.connectionState, KerfManager::ConnectionStateEnum::Disconnected);
    EXPECT_TRUE(top.isDynamic) << "a fallen piece follows its pose in the world grid";
    EXPECT_TRUE(top.parentHolder);
    EXPECT_LT(top.Owner().Position().y, 2.3f) << "it fell";

    run.Caller().boxMode = false;
    const int32_t before = top.uniqueId;
    const Vec3 where = top.centerPos;
    run.Cut(where, 0.3f);
    run.world.Step(3);
    EXPECT_TRUE(top.pooled || top.uniqueId != before) << "the fallen piece was cut where it lies";
}

}  // namespace
}  // namespace rf
