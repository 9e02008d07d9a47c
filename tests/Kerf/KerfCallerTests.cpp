/*
 * Checks how a KerfCaller turns its settings into a request record and what one Explode does with
 * it. The path under test runs from the caller's fields through BuildCallerData to the record,
 * then through collision, filtering and finally the cut or the store on each target. EventLog
 * makes that order visible as a list of names. The manager's `asyncDestruction` and `destroying`
 * flags decide between cutting at once and storing, so tests set both before Explode. The last
 * test covers the store itself, where AddCaller turns away a hit that resembles a stored one.
 */
#include <gmock/gmock.h>

#include "KerfWorld.h"
#include "platform/core/Application.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// Two rules act together: an angle is brought into the turn from 0 up to 360, and one very close
// to a whole degree becomes that degree. So -90 gives 270 and 720.5 gives 0.5, while 45.4 is too
// far from 45 to move. 359.9995 shows that they combine: it snaps to 360, which has to come out as
// 0.
TEST(KerfCaller, SnapsAnglesToWholeDegreesInTheirTurn) {
    const std::pair<float, float> cases[] = {{360, 0},       {-90, 270},     {89.9995f, 90}, {45.4f, 45.4f},
                                             {359.9995f, 0}, {720.5f, 0.5f}, {0, 0}};
    for (const auto& [angle, snapped] : cases) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(KerfCaller::SnapAngleToInt(angle), snapped, 1e-4f);
    }
    // The loop's tolerance of 1e-4 would also accept a value just short of 90, so the snap itself
    // needs this exact comparison.
    EXPECT_EQ(KerfCaller::SnapAngleToInt(89.9995f), 90.0f) << "exactly the whole degree";
}

// Each box bound is recorded 0.0001 larger than its setting, so 1 becomes 1.0001 and 3 becomes
// 3.0001. The y angle of 89.9995 is snapped before the quaternion is built, which is why it can
// equal Euler(0, 90, 0) exactly.
TEST(KerfCaller, ARecordSnapshotsTheCallersSettings) {
    KerfWorld kerf;
    KerfCaller& caller = kerf.AddCaller({1, 2, 3}, 0.5f);
    caller.boxBounds = {1, 2, 3};
    caller.boxRot = {0, 89.9995f, 0};
    caller.whiteListedIds = {4};
    const CallerDataPtr record = caller.BuildCallerData();
    // The caller keeps the very record it returns, so both pointers must be the same and not
    // merely hold equal values.
    EXPECT_EQ(record, caller.callerData);
    EXPECT_EQ(record->ogCaller.Get(), &caller);
    EXPECT_EQ(record->seed, 42u);
    EXPECT_EQ(record->dynamicTargetLimitOverride, -1);
    EXPECT_EQ(record->id, 0);
    EXPECT_EQ(record->radius, 0.5f);
    EXPECT_EQ(record->force, 1.5f);
    EXPECT_EQ(record->forceRange, Vec2(0.75f, 1.25f));
    EXPECT_TRUE(record->canSpawnDebris);
    EXPECT_FLOAT_EQ(record->boxBoundsX, 1.0001f);
    EXPECT_FLOAT_EQ(record->boxBoundsZ, 3.0001f);
    EXPECT_EQ(record->boxQuat, Euler(0, 90, 0));
    EXPECT_EQ(record->boxIRotY, -record->boxRotY);
    caller.whiteListedIds.push_back(5);
    EXPECT_THAT(record->whiteListedIds, testing::ElementsAre(4)) << "the record holds its own copy";
}

// With the caller turned 90 degrees about y, its own x axis points along world -z. The centre
// offset (1, 0, 0) ignores that turn, while the force offset follows it and lands at (0, 0, -1).
// Its x of 0 also shows that the force position starts from the caller and not from the shifted
// centre; otherwise x would be 1.
TEST(KerfCaller, TheCentreOffsetIsWorldWhileALocalForceOffsetTurnsWithTheCaller) {
    KerfWorld kerf;
    KerfCaller& caller = kerf.AddCaller({0, 0, 0}, 1);
    caller.Owner().SetRotation(Euler(0, 90, 0));
    caller.posOffset = {1, 0, 0};
    caller.canForceOffset = true;
    caller.forceOffset = {1, 0, 0};
    const CallerDataPtr local = caller.BuildCallerData();
    EXPECT_EQ(local->pos, Vec3(1, 0, 0));
    EXPECT_NEAR(local->forcePos.z, -1, 1e-6f);
    EXPECT_NEAR(local->forcePos.x, 0, 1e-6f);
    caller.worldForceOffset = true;
    EXPECT_EQ(caller.BuildCallerData()->forcePos, Vec3(1, 0, 0));
}

// Explode turns the listed objects into ids. The ids come out as b, then a, the reverse of the
// list, and the destroyed object gives no id and loses its entry, leaving two of three references.
TEST(KerfCaller, ResolvesItsObjectListsIntoIdsOnce) {
    KerfWorld kerf;
    BoxObj& a = kerf.AddBlock({1, 1, 1}, 0.1f, {});
    BoxObj& b = kerf.AddBlock({1, 1, 1}, 0.1f, {1, 0, 0});
    BoxObj& gone = kerf.AddBlock({1, 1, 1}, 0.1f, {2, 0, 0});
    KerfCaller& caller = kerf.AddCaller({}, 1);
    caller.blackListedObjs = {Ref<BoxObj>(a), Ref<BoxObj>(gone), Ref<BoxObj>(b)};
    // Destroyed at once and not at the end of a frame, so that the reference is already dead when
    // the first Explode reads the list.
    gone.Owner().DestroyNow();
    caller.Explode();
    // The second call meets the same list again and must not append the ids a second time.
    caller.Explode();
    EXPECT_THAT(caller.blackListedIds, testing::ElementsAre(b.inheritableId, a.inheritableId));
    EXPECT_EQ(caller.blackListedObjs.size(), 2u);
}

// Records every event of one caller and its targets by name, in order.
struct EventLog {
    std::vector<std::string> names;

    // The handlers capture `this`, so the log has to stay at its address for as long as the
    // watched events can be raised. Sizes and unique ids are written into the names, which lets
    // one list comparison check order, counts and targets together.
    void Watch(KerfCaller& caller, const std::vector<BoxObj*>& boxes) {
        caller.OnShootStart.Subscribe([this](const CallerDataPtr&) { names.push_back("OnShootStart"); });
        caller.OnCollisionDetected.Subscribe([this](const KerfCaller::BoxList& hits) {
            names.push_back("OnCollisionDetected " + std::to_string(hits.size()));
        });
        caller.OnTargetsFiltered.Subscribe([this](const KerfCaller::BoxList& targets) {
            names.push_back("OnTargetsFiltered " + std::to_string(targets.size()));
        });
        caller.OnFindHitBoxes.Subscribe([this](const KerfCaller::BoxList& hits, const CallerDataPtr&) {
            names.push_back("OnFindHitBoxes " + std::to_string(hits.size()));
        });
        caller.OnObjectDestroyed.Subscribe([this](BoxObj* box, const CallerDataPtr&) {
            names.push_back("OnObjectDestroyed " + std::to_string(box->uniqueId));
        });
        // OnHit belongs to the voxel object and not to the caller, so a box left out of `boxes`
        // leaves no OnHit entry in the log.
        for (BoxObj* const box : boxes) {
            box->OnHit.Subscribe([this](BoxObj* hit, const CallerDataPtr&) {
                names.push_back("OnHit " + std::to_string(hit->uniqueId));
            });
        }
    }
};

// The blocks are 0.4 m wide and stand side by side, and the sphere spans x from -0.3 to 0.7. It
// therefore reaches all three, `listed` by its last 0.1 m.
TEST(KerfCaller, ASynchronousRequestRaisesItsEventsInOrderAndCutsTheTargets) {
    KerfWorld kerf;
    kerf.manager->asyncDestruction = false;
    kerf.manager->destroying = true;  // A running destruction does not hold a synchronous one back.
    BoxObj& first = kerf.AddBlock({4, 4, 4}, 0.1f, {0, 0, 0});
    BoxObj& second = kerf.AddBlock({4, 4, 4}, 0.1f, {0.4f, 0, 0});
    BoxObj& listed = kerf.AddBlock({4, 4, 4}, 0.1f, {-0.4f, 0, 0});
    KerfCaller& caller = kerf.AddCaller({0.2f, 0, 0}, 0.5f);
    // The black list works on `inheritableId`, whereas the log names objects by `uniqueId`.
    caller.blackListedIds = {listed.inheritableId};
    EventLog log;
    log.Watch(caller, {&first, &second, &listed});
    caller.Explode();
    // The filter reduces 3 hits to 2 targets, yet OnFindHitBoxes still reports all 3, the excluded
    // one included. After that each target is finished before the next begins: its OnHit is
    // followed by its own OnObjectDestroyed.
    EXPECT_THAT(log.names,
                testing::ElementsAre("OnShootStart", "OnCollisionDetected 3", "OnTargetsFiltered 2", "OnFindHitBoxes 3",
                                     "OnHit 1", "OnObjectDestroyed 1", "OnHit 2", "OnObjectDestroyed 2"));
    EXPECT_TRUE(first.queuedCallers.empty());
}

// The events up to OnFindHitBoxes are raised as usual, but no OnHit or OnObjectDestroyed follows,
// because the request only waits in each target's `queuedCallers`.
TEST(KerfCaller, WhileAnAsynchronousCutRunsTheRequestIsStoredOnItsTargets) {
    KerfWorld kerf;
    kerf.manager->asyncDestruction = true;
    kerf.manager->destroying = true;
    BoxObj& first = kerf.AddBlock({4, 4, 4}, 0.1f, {0, 0, 0});
    BoxObj& second = kerf.AddBlock({4, 4, 4}, 0.1f, {0.4f, 0, 0});
    KerfCaller& caller = kerf.AddCaller({0.2f, 0, 0}, 0.5f);
    EventLog log;
    log.Watch(caller, {&first, &second});
    caller.Explode();
    EXPECT_THAT(log.names, testing::ElementsAre("OnShootStart", "OnCollisionDetected 2", "OnTargetsFiltered 2",
                                                "OnFindHitBoxes 2"));
    ASSERT_EQ(first.queuedCallers.size(), 1u);
    ASSERT_EQ(second.queuedCallers.size(), 1u);
    EXPECT_EQ(first.queuedCallers[0]->callerData, second.queuedCallers[0]->callerData) << "one shared record";
    // Queue ids are counted across objects, not per object: the first entry of `second` gets 1
    // because `first` has taken 0.
    EXPECT_EQ(first.queuedCallers[0]->queueId, 0);
    EXPECT_EQ(second.queuedCallers[0]->queueId, 1);
    // The hit is stored in the object's own space. This object stands unturned at the origin, so
    // the numbers equal the world position.
    EXPECT_EQ(first.queuedCallers[0]->localPos, Vec3(0.2f, 0, 0));
}

TEST(KerfCaller, OutsidePlayNothingHappens) {
    KerfWorld kerf;
    KerfCaller& caller = kerf.AddCaller({}, 1);
    EventLog log;
    log.Watch(caller, {});
    // The playing state is shared by the whole application, so it is put back right after the
    // call. Explode has to leave before OnShootStart, hence the empty log.
    Application::SetPlaying(false);
    caller.Explode();
    Application::SetPlaying(true);
    EXPECT_EQ(kerf.world.log.Take("[Kerf] Kerf is disabled in Edit mode. Please enter Play mode to run it."), 1);
    EXPECT_TRUE(log.names.empty());
}

// One frame is enough for the caller to take over scale and rotation, without any Explode. The
// rotation of -90 degrees is read back as 270.
TEST(KerfCaller, TakesItsBoxFromItsTransformEveryFrame) {
    KerfWorld kerf;
    KerfCaller& caller = kerf.AddCaller({}, 1);
    caller.boxMode = caller.boxBoundsFromTrans = caller.rotFromTrans = true;
    caller.Owner().SetLocalScale({1, 2, 3});
    caller.Owner().SetRotation(Euler(0, -90, 0));
    kerf.world.Step();
    EXPECT_EQ(caller.boxBounds, Vec3(1, 2, 3));
    EXPECT_NEAR(caller.boxRot.y, 270, 1e-3f);
}

TEST(BoxObj, AStoredHitIsSkippedWhenALikeOneIsStoredAlready) {
    KerfWorld kerf;
    BoxObj& box = kerf.AddBlock({10, 10, 10}, 0.1f, {}, Euler(0, 30, 0));
    ASSERT_TRUE(box.AddCaller(KerfWorld::Sphere({0.1f, 0, 0}, 0.5f)));
    struct Case {
        const char* name;
        CallerDataPtr request;
        bool stored;
    };
    const Case cases[] = {
        {"a sphere within half a voxel", KerfWorld::Sphere({0.14f, 0, 0}, 0.54f), false},
        {"a sphere half a voxel away", KerfWorld::Sphere({0.1f, 0.05f, 0}, 0.5f), true},
        {"a sphere of another size", KerfWorld::Sphere({0.1f, 0, 0}, 0.6f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored case stays in the object, so the later cases are compared with it as well as
        // with the first sphere.
        EXPECT_EQ(box.AddCaller(c.request), c.stored);
    }
    BoxObj& other = kerf.AddBlock({10, 10, 10}, 0.1f, {3, 0, 0});
    ASSERT_TRUE(other.AddCaller(KerfWorld::Box({3, 0, 0}, Vec3(0.5f), Euler(0, 10, 0))));
    // Size and angle both have leeway for boxes: 0.04 m and 1 degree off is still the same hit.
    // Below, 6 degrees alone or 0.1 m on a single axis is enough to make it a new one.
    EXPECT_FALSE(other.AddCaller(KerfWorld::Box({3, 0, 0}, Vec3(0.54f), Euler(0, 11, 0))));
    EXPECT_TRUE(other.AddCaller(KerfWorld::Box({3, 0, 0}, Vec3(0.5f), Euler(0, 16, 0)))) << "turned too far";
    EXPECT_TRUE(other.AddCaller(KerfWorld::Box({3, 0, 0}, Vec3(0.5f, 0.6f, 0.5f), Euler(0, 10, 0))));
}

}  // namespace
}  // namespace rf
