/*
 * Checks, one step at a time, how a cut request settles on its targets: the shape finds
 * candidates, the id lists filter them, a limit drops distant moving objects, and dead references
 * are cleared from those that remain. The steps are called directly on small blocks, without
 * running a cut. The filters must keep the order of the incoming list, since results are compared
 * element by element.
 */
#include <gmock/gmock.h>

#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfParent.h"
#include "KerfWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using namespace DestructionTrigger;

TEST(DestructionTrigger, ListsFilterByInheritableIdSoFragmentsFollowTheirSource) {
    KerfWorld kerf;
    BoxObj& a = kerf.AddBlock({2, 2, 2}, 0.1f, {0, 0, 0});
    BoxObj& b = kerf.AddBlock({2, 2, 2}, 0.1f, {1, 0, 0});
    BoxObj& fragmentOfA = kerf.AddBlock({2, 2, 2}, 0.1f, {2, 0, 0});
    // Sharing the inheritable id is all that ties this block to its source; its own id stays
    // different.
    fragmentOfA.inheritableId = a.inheritableId;
    const std::vector<BoxObj*> hits{&a, &b, &fragmentOfA};
    struct Case {
        const char* name;
        bool useWhiteList;
        std::vector<int32_t> white, black, valid;
        std::vector<BoxObj*> kept;
    };
    // An empty list of valid ids sets no restriction, unlike an empty white list, which keeps
    // nothing. In the third case the black list holds the id of a, which the fragment shares, so
    // both go and b remains.
    const Case cases[] = {
        {"an empty white list keeps nothing", true, {}, {}, {}, {}},
        {"an empty black list keeps all", false, {}, {}, {}, {&a, &b, &fragmentOfA}},
        {"a black-listed source takes its fragment along", false, {}, {a.inheritableId}, {}, {&b}},
        {"a white-listed source brings its fragment", true, {a.inheritableId}, {}, {}, {&a, &fragmentOfA}},
        {"valid ids narrow what the lists keep", false, {}, {}, {b.inheritableId}, {&b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallerDataPtr request = KerfWorld::Sphere({}, 1);
        request->useWhiteList = c.useWhiteList;
        request->whiteListedIds = c.white;
        request->blackListedIds = c.black;
        EXPECT_EQ(GetTrueBoxArr(*request, hits, c.valid), c.kept);
    }
}

TEST(DestructionTrigger, TheDynamicLimitKeepsTheNearestMovingObjectsInListOrder) {
    KerfWorld kerf;
    const auto add = [&](float x, bool moves) {
        BoxObj& box = kerf.AddBlock({1, 1, 1}, 0.1f, {x, 0, 0});
        if (moves) box.connectionState = KerfManager::ConnectionStateEnum::Disconnected;
        return &box;
    };
    BoxObj* const at5 = add(5, true);
    BoxObj* const still1 = add(2, false);
    BoxObj* const at1 = add(1, true);
    BoxObj* const at3 = add(-3, true);
    BoxObj* const still2 = add(9, false);
    // Connected, yet it counts as moving, because isDynamic is enough by itself.
    at3->isDynamic = true, at3->connectionState = KerfManager::ConnectionStateEnum::Connected;
    const std::vector<BoxObj*> hits{at5, still1, at1, at3, still2};
    struct Case {
        int32_t limitOverride;
        std::function<int32_t()> budget;
        std::vector<BoxObj*> kept;
    };
    // The request is centred on the origin, so the moving objects lie at distances 1, 3 and 5. A
    // limit of 2 drops the one at 5, and the still objects stay whatever the limit. An override of
    // -1 defers to the budget, while 0 is a real limit that drops every moving object.
    const Case cases[] = {
        {2, nullptr, {still1, at1, at3, still2}},
        {0, nullptr, {still1, still2}},
        {3, nullptr, hits},
        {-1, nullptr, hits},  // No budget: no limit.
        {-1, [] { return 1; }, {still1, at1, still2}},
        {-1, [] { return KerfGlobalVars::IntInfinity; }, hits},
    };
    // The budget is shared state, so each case sets it, even to null, and does not inherit the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limitOverride);
        *dynamicTargetLimitPerCut = c.budget;
        CallerDataPtr request = KerfWorld::Sphere({}, 1);
        request->dynamicTargetLimitOverride = c.limitOverride;
        EXPECT_EQ(LimitDynamicTargets(*request, std::span<BoxObj* const>(hits)), c.kept);
    }
    EXPECT_FALSE(IsRuntimeDynamicTarget(nullptr));

    // A Connected object moves when its rigid-body parent's body is not kinematic.
    KerfParent& parent = SceneObject::Create("Parent").Add<KerfParent>();
    parent.rb = &parent.Owner().Add<Rigidbody>();
    still1->parentHolder = &parent;
    for (const bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic parent" : "moving parent");
        parent.rb->SetKinematic(kinematic);
        EXPECT_EQ(IsRuntimeDynamicTarget(still1), !kinematic);
    }
}

TEST(DestructionTrigger, HitBoxesAreThoseWhoseSubBoxesTheShapeMeets) {
    KerfWorld kerf;
    BoxObj& near = kerf.AddBlock({10, 10, 10}, 0.1f, {0, 0, 0});
    kerf.AddBlock({10, 10, 10}, 0.1f, {0.8f, 0, 0});  // Its cells are touched, its voxels are not.
    // The sphere covers x -0.8 to -0.4. The first block begins at -0.5 and is met; the second
    // begins at 0.3 and is not.
    const CallerDataPtr request = KerfWorld::Sphere({-0.6f, 0, 0}, 0.2f);
    EXPECT_THAT(GetHitBoxes(*request, false), testing::ElementsAre(&near));
    EXPECT_TRUE(GetHitBoxes(*request, true).empty());
}

TEST(DestructionTrigger, CleaningDropsWhatWasDestroyedFromTheTargetsLists) {
    KerfWorld kerf;
    BoxObj& target = kerf.AddBlock({1, 1, 1}, 0.1f, {});
    BoxObj& kept = kerf.AddBlock({1, 1, 1}, 0.1f, {1, 0, 0});
    BoxObj& gone = kerf.AddBlock({1, 1, 1}, 0.1f, {2, 0, 0});
    SceneObject& child = SceneObject::Create("Lamp");
    SceneObject& goneChild = SceneObject::Create("Sign");
    // The lists are filled while everything still exists, so the destruction below leaves empty
    // references inside them.
    target.wlAttachedBox = {Ref<BoxObj>(gone), Ref<BoxObj>(kept)};
    target.requiredBoxes = {Ref<BoxObj>(gone)};
    target.inheritChildDataList = {{Ref<SceneObject>(goneChild), {}, {}, {}}, {Ref<SceneObject>(child), {}, {}, {}}};
    // Destroyed at once, so that the references are already empty when the cleaning runs.
    gone.Owner().DestroyNow();
    goneChild.DestroyNow();
    const std::vector<BoxObj*> targets{&target};
    CleanNullFromBox(targets);
    EXPECT_THAT(target.wlAttachedBox, testing::ElementsAre(Ref<BoxObj>(kept)));
    EXPECT_TRUE(target.requiredBoxes.empty());
    ASSERT_EQ(target.inheritChildDataList.size(), 1u);
    EXPECT_EQ(target.inheritChildDataList[0].childTrans.Get(), &child);
    EXPECT_TRUE(target.wlAttachedBoxInheritId.empty()) << "ids are appended only when the lists are first built";
    // Each call appends the ids without clearing the list, so two calls leave the same id twice.
    target.BuildConnectionData(true);
    target.BuildConnectionData(true);
    EXPECT_THAT(target.wlAttachedBoxInheritId, testing::ElementsAre(kept.inheritableId, kept.inheritableId));
}

}  // namespace
}  // namespace rf
