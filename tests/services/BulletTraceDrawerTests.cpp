/*
 * Checks the bullet trace drawer at three levels. First, traces are added by hand and the
 * resulting line segments compared. Then an offscreen engine renders them and pixels are counted
 * by colour. Last, shots and hits are sent over the project's event bus, and the recorded traces
 * are read back. DebugConfig::ShowBulletTraces gates both drawing and recording, so the rendering
 * and recording tests set it themselves.
 */
#include <gmock/gmock.h>

#include "foundation/composition/ProjectInstaller.h"
#include "foundation/events/GameEvents.h"
#include "platform/console/CommandConsole.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Picture.h"
#include "platform/render/Video.h"
#include "platform/scene/Scenes.h"
#include "services/BulletTraceDrawer.h"
#include "services/DebugConfig.h"
#include "services/console/ConsoleCommands.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using Trace = BulletTraceDrawer::TraceEntry;

bool SameColor(const Color& a, const Color& b) {
    // The colour channels are compared within a tolerance, the alpha exactly.
    return Distance(a.Rgb(), b.Rgb()) < 1e-6f && a.a == b.a;
}

TEST(BulletTraceDrawer, AMissIsOneLineAndAHitAddsACrossAndItsNormal) {
    TestWorld world;
    BulletTraceDrawer& drawer = world.Spawn<BulletTraceDrawer>();
    drawer.AddTrace({0, 1, 0}, {0, 1, 9}, {0, 1, 9}, Vec3(0.0f), false);
    drawer.AddTrace({0, 1, 0}, {1, 2, 3}, {1, 2, 3}, {0, 0, -1}, true);
    // A miss yields one segment. A hit yields five: its line, three cross arms and the normal, so
    // six are expected here. Each arm is centred on the hit point, as x = 1 gives 0.96 to 1.04,
    // and the normal runs from z = 3 to 3 - 0.25 = 2.75.
    const struct {
        Vec3 from, to;
        Color color;
    } expected[] = {
        {{0, 1, 0}, {0, 1, 9}, {1.0f, 1.0f, 0.15f, 0.5f}},         // yellow, half seen through
        {{0, 1, 0}, {1, 2, 3}, {0.15f, 1.0f, 0.15f, 0.9f}},        // green
        {{0.96f, 2, 3}, {1.04f, 2, 3}, {1.0f, 0.2f, 0.2f, 1.0f}},  // red arms of 0.08 about the point
        {{1, 1.96f, 3}, {1, 2.04f, 3}, {1.0f, 0.2f, 0.2f, 1.0f}},
        {{1, 2, 2.96f}, {1, 2, 3.04f}, {1.0f, 0.2f, 0.2f, 1.0f}},
        {{1, 2, 3}, {1, 2, 2.75f}, {0.2f, 0.9f, 1.0f, 0.8f}},  // cyan normal, 0.25 long
    };
    const std::vector<BulletTraceDrawer::Segment> segments = drawer.Segments();
    // A fatal check, because the loop below indexes expected with the position in segments.
    ASSERT_EQ(segments.size(), std::size(expected));
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(segments[i].from, IsNear(expected[i].from, 1e-5f));
        EXPECT_THAT(segments[i].to, IsNear(expected[i].to, 1e-5f));
        EXPECT_TRUE(SameColor(segments[i].color, expected[i].color));
    }
    drawer.Clear();
    EXPECT_TRUE(drawer.Segments().empty());
}

/// An offscreen engine that draws every frame: a camera at the origin looking along +z, and a blue box 3 m ahead.
struct TraceView {
    TestWorld world{EngineOptions{.display = Display::Offscreen, .size = {64, 48}}};
    BulletTraceDrawer& drawer = world.Spawn<BulletTraceDrawer>();

    TraceView() {
        // This setting is static and outlives the view, so the destructor turns it off again for
        // the tests that follow.
        Video::SetRasteriseAlways(true);
        Lighting::Scene().fog = false;
        Camera& camera = world.Spawn<Camera>();
        camera.Owner().tag = "MainCamera";
        camera.clearFlags = ClearFlags::SolidColor;
        camera.background = colors::black;
        SceneObject& box = SceneObject::Create("Box");
        box.SetPosition({0.0f, 0.0f, 3.0f});
        box.Add<MeshFilter>().mesh = DecalProjector::Cube();
        MaterialPtr blue = Material::Create("Rubblefield/Unlit");
        blue->SetColor("_Color", {0.0f, 0.0f, 1.0f});
        box.Add<MeshRenderer>().SetMaterial(blue);
    }
    ~TraceView() { Video::SetRasteriseAlways(false); }

    /// Pixels of the next frame that are mostly green, and those that are mostly blue.
    std::pair<int, int> GreenAndBlue() {
        // A frame is drawn first, so the counts reflect the switch and traces as they stand at the
        // call.
        world.Step();
        const Picture image = Screenshot::Capture();
        const auto count = [&](auto test) { return int(std::ranges::count_if(image.pixels, test)); };
        // The two tests cannot both match one pixel. The line's 0.9 alpha lets a little of the
        // blue box through, which the limit of 150 on blue allows for. The normal's full blue
        // keeps it out of the green count.
        return {count([](Color32 p) { return p.g > 200 && p.b < 150; }),
                count([](Color32 p) { return p.b > 200 && p.g < 100; })};
    }
};

TEST(BulletTraceDrawer, TheLinesShowThroughWhatStandsInFrontWhileSwitchedOn) {
    TraceView view;
    DebugConfig::ShowBulletTraces = true;
    EXPECT_EQ(view.GreenAndBlue().first, 0);
    EXPECT_EQ(BulletTraceDrawer::LineMaterial(), nullptr) << "nothing to draw makes no material";

    // Wholly behind the box, as the camera sees it.
    view.drawer.AddTrace({-1, 0, 5}, {1, 0, 5}, {0, 0, 5}, {0, 0, -1}, true);
    DebugConfig::ShowBulletTraces = false;
    // The trace is already stored here, so the absence of green comes from the switch alone. The
    // blue count shows that the frame was really rendered.
    const auto [hiddenGreen, blue] = view.GreenAndBlue();
    EXPECT_EQ(hiddenGreen, 0);
    EXPECT_GT(blue, 20) << "the box is there";
    EXPECT_EQ(BulletTraceDrawer::LineMaterial(), nullptr);

    DebugConfig::ShowBulletTraces = true;
    // The same trace appears without being added again: the switch hides traces but does not
    // discard them. The material is made only once there is something to draw.
    EXPECT_GT(view.GreenAndBlue().first, 10);
    EXPECT_NE(BulletTraceDrawer::LineMaterial(), nullptr);
}

/// The game's project, with the drawer on its object, and a scene with the console's commands.
struct RecordedShots : testing::Test {
    RecordedShots() {
        RegisterConsoleCommands();
        Scenes::SetProject([](SceneObject& root) {
            // The right side of an assignment is evaluated first, so the drawer is already on the
            // object when the installer is added.
            root.Add<ProjectInstaller>()._bulletTraceDrawer = &root.Add<BulletTraceDrawer>();
        });
        world.LoadScene([] { SceneObject::Create("Scene").Add<ConsoleCommands>(); });
        rifle = &SceneObject::Create("Rifle");
        DebugConfig::ShowBulletTraces = true;
    }

    EventBus& Bus() { return *Scenes::ProjectContainer().Resolve<EventBus>(); }
    BulletTraceDrawer& Drawer() { return *Scenes::ProjectContainer().Resolve<BulletTraceDrawer>(); }

    void Shoot(const Vec3& origin, const Vec3& direction) {
        Bus().Emit(GameEvents::OnShoot, ShootData{origin, direction, rifle});
    }
    // The last argument names who fired. It ties a hit to that object's latest shot and so gives
    // the trace its start.
    void Hit(const Vec3& point, const Vec3& normal, SceneObject* by) {
        Bus().Emit(GameEvents::OnRaycastHit, RaycastHitData{point, normal, nullptr, 10.0f, by});
    }

    TestWorld world;
    SceneObject* rifle = nullptr;
};

TEST_F(RecordedShots, HitsAreDrawnFromTheShotAndAShotThatHitNothingAlongItsDirection) {
    const Vec3 muzzle{0, 1.5f, 0};
    // Both hits belong to this shot and start at the muzzle, so the shot leaves no miss of its
    // own.
    Shoot(muzzle, axis::forward);
    Hit({0, 1.5f, 4}, axis::back, rifle);
    Hit({0, 1.5f, 6}, axis::back, rifle);  // through the first wall, into the next
    Shoot(muzzle, axis::right);
    // A new shot from the same rifle closes the one before it. The shot to the right had struck
    // nothing, so it is recorded as a miss here, ahead of the bomb's hit.
    Shoot(muzzle, axis::left);
    SceneObject& bomb = SceneObject::Create("Bomb");
    Hit({5, 0, 5}, axis::up, &bomb);
    // No later shot closes the one to the left, so the update does, which puts it last.
    world.Step();

    const Vec3 far = muzzle + axis::right * BulletTraceDrawer::MissLength;
    const Vec3 farLeft = muzzle + axis::left * BulletTraceDrawer::MissLength;
    const struct {
        Vec3 start, end;
        bool hit;
    } expected[] = {
        {muzzle, {0, 1.5f, 4}, true}, {muzzle, {0, 1.5f, 6}, true},
        {muzzle, far, false},         {{5, 0, 5}, {5, 0, 5}, true},  // a ray of no shot: only where it struck
        {muzzle, farLeft, false},                                    // ended with the update
    };
    const std::span<const Trace> traces = Drawer().Traces();
    ASSERT_EQ(traces.size(), std::size(expected));
    for (size_t i = 0; i < traces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(traces[i].Start, IsNear(expected[i].start, 1e-4f));
        // The tolerance is looser than for the start, since a miss ends a whole MissLength away.
        EXPECT_THAT(traces[i].End, IsNear(expected[i].end, 1e-3f));
        EXPECT_EQ(traces[i].IsHit, expected[i].hit);
        if (expected[i].hit) {
            EXPECT_EQ(traces[i].HitPoint, traces[i].End);
        }
    }
    EXPECT_EQ(traces[1].HitNormal, axis::back);
}

TEST_F(RecordedShots, NothingIsRecordedWhileSwitchedOffAndTheConsoleOrANewSceneClearsTheRest) {
    DebugConfig::ShowBulletTraces = false;
    Shoot({}, axis::forward);
    Hit({0, 0, 3}, axis::back, rifle);
    world.Step();
    EXPECT_TRUE(Drawer().Traces().empty());

    DebugConfig::ShowBulletTraces = true;
    Shoot({}, axis::forward);
    // A shot without a hit becomes a trace only when the update closes it.
    world.Step();
    EXPECT_EQ(Drawer().Traces().size(), 1u);
    CommandConsole::RunAndReport("tracers_clear");
    EXPECT_TRUE(Drawer().Traces().empty());

    // A hit is recorded as it arrives, so there is a trace to clear without a step. The drawer
    // sits on the project's object and outlives the scene, so the load has to empty it.
    Hit({0, 0, 3}, axis::back, rifle);
    Scenes::LoadNow(Scenes::ActiveName());
    EXPECT_TRUE(Drawer().Traces().empty()) << "the points were the old scene's";
}

TEST_F(RecordedShots, OnlyTheLatestTracesAreKept) {
    const size_t kept = BulletTraceDrawer::MaxRecordedTraces;
    // The x coordinate numbers the hits from 0 to kept + 4. The five oldest, 0 to 4, are dropped,
    // so the list runs from 5 to kept + 4, oldest first.
    for (size_t i = 0; i < kept + 5; ++i) Hit({float(i), 0, 0}, axis::up, rifle);
    const std::span<const Trace> traces = Drawer().Traces();
    ASSERT_EQ(traces.size(), kept);
    EXPECT_EQ(traces.front().HitPoint.x, 5.0f);
    EXPECT_EQ(traces.back().HitPoint.x, float(kept + 4));
}

}  // namespace
}  // namespace rf
