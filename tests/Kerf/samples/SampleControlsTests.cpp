/*
 * Plays the sample controls as a player would: input events are posted, a TestWorld is stepped so
 * that components can act on them, and then positions, angles, speeds or the time scale are read
 * back. Input, Time and Physics are reached through static calls and not through the world, so
 * what a test changes there is undone by hand where it matters. Some gravity gun tests click on a
 * real crate, while others write heldRb directly to reach the holding state without aiming.
 */
#include <gtest/gtest.h>

#include "Kerf/samples/GravityGun.h"
#include "Kerf/samples/KerfFreeCam.h"
#include "Kerf/samples/SampleWalker.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

// Posts a single press or release. The key counts as held over later steps until its release is
// posted, so every press needs one.
void Hold(Key key, bool down) {
    Input::Post(KeyEvent{key, down});
}

TEST(SampleWalker, StandsStillOutsideNormalTimeAndClampsItsPitch) {
    TestWorld world;
    SceneObject& body = SceneObject::Create("Walker");
    SceneObject& camera = body.AddChild("Camera", {0, 0.8f, 0});
    auto& walker = body.AddWith<Kerf::PlayerMovement>([&](Kerf::PlayerMovement& w) { w.cameraTransform = &camera; });
    world.Step(2);

    Time::SetScale(0.05f);
    Hold(Key::W, true);
    const Vec3 start = body.Position();
    world.Step(30);
    EXPECT_FLOAT_EQ(body.Position().z, start.z) << "slow motion freezes the walker";

    Time::SetScale(1.0f);
    // W is still held from the slow-motion part, so the key that moved nothing at scale 0.05 must
    // now carry the walker more than one unit.
    world.Step(30);
    EXPECT_GT(body.Position().z, start.z + 1.0f);
    Hold(Key::W, false);

    for (int i = 0; i < 5; ++i) {
        Input::Post(MouseLookEvent{{0, 5000}});
        world.Step();
    }
    EXPECT_FLOAT_EQ(walker.xRotation, -90.0f);
}

struct FreeCamMove {
    std::vector<Key> keys;
    float expectedDistance;  ///< In metres a second at the default speed of 6.
};

TEST(KerfFreeCam, NormalisesOnlyMovesLongerThanOne) {
    // W, D and E together make a move about 1.73 long, which is cut to 1 and so covers 6 metres
    // and not 10.4. Shift triples the speed, 6 * 3 = 18, and control divides it by three, 6 / 3 =
    // 2.
    const std::vector<FreeCamMove> cases = {
        {{Key::W}, 6.0f},
        {{Key::W, Key::D, Key::E}, 6.0f},
        {{Key::W, Key::LeftShift}, 18.0f},
        {{Key::Q, Key::LeftControl}, 2.0f},
    };
    for (const FreeCamMove& move : cases) {
        TestWorld world;
        KerfFreeCam& cam = world.Spawn<KerfFreeCam>();
        world.Step();
        for (const Key key : move.keys) Hold(key, true);
        const Vec3 start = cam.Owner().Position();
        // Sixty steps make one second, so the distance covered equals the speed.
        world.Step(60);
        EXPECT_NEAR(Distance(cam.Owner().Position(), start), move.expectedDistance, 0.05f);
        for (const Key key : move.keys) Hold(key, false);
        world.Step();
    }
}

TEST(KerfFreeCam, KeepsPitchAndSpeedWithinLimits) {
    TestWorld world;
    SceneObject& object = SceneObject::Create("Cam");
    object.SetRotation(Euler(-30.0f, 10.0f, 0.0f));  // Looking up: 330 as an angle in [0, 360).
    KerfFreeCam& cam = object.Add<KerfFreeCam>();
    world.Step();
    EXPECT_NEAR(cam._pitch, -30.0f, 0.01f) << "a camera looking up does not snap down";

    Input::Post(MouseButtonEvent{MouseButton::Right, true});
    world.Step();
    for (int i = 0; i < 3; ++i) {
        Input::Post(MouseLookEvent{{0, 10000}});
        world.Step();
    }
    EXPECT_FLOAT_EQ(cam._pitch, -89.0f);
    Input::Post(MouseButtonEvent{MouseButton::Right, false});

    // Runs the speed up to exactly 100 and then down to 0.5, which also shows that it can leave
    // the upper limit again.
    for (int i = 0; i < 300; ++i) {
        Input::Post(WheelEvent{3});
        world.Step();
    }
    EXPECT_FLOAT_EQ(cam.moveSpeed, 100.0f);
    for (int i = 0; i < 300; ++i) {
        Input::Post(WheelEvent{-3});
        world.Step();
    }
    EXPECT_FLOAT_EQ(cam.moveSpeed, 0.5f);
}

TEST(DebugTools, TogglesSlowMotionAndPause) {
    TestWorld world;
    world.Spawn<DebugTools>();
    world.Step();
    // One full tap. The release gets a step of its own, so that the next tap of the same key is a
    // new press and not a key still held.
    const auto press = [&](Key key) {
        Hold(key, true);
        world.Step();
        Hold(key, false);
        world.Step();
    };
    press(Key::T);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.05f);
    press(Key::T);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
    press(Key::G);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.0f);
    // This tap is handled while the scale is 0, so reading the key must not depend on scaled time
    // passing, or a pause could never be ended.
    press(Key::G);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
}

TEST(GravityGun, BeamBowsAgainstGravityOrBelowTheGun) {
    TestWorld world;
    GravityGun& gun = world.Spawn<Camera>().Owner().Add<GravityGun>();
    gun.jitterAmplitude = 0;
    const Vec3 start(0, 0, 0), end(0, 0, 10);
    const std::vector<Vec3> bowed = gun.BeamPoints(start, end, 0.0f);
    ASSERT_EQ(bowed.size(), 24u);
    EXPECT_EQ(bowed.front(), start);
    EXPECT_NEAR(Distance(bowed.back(), end), 0.0f, 1e-5f);
    // Index 12 is one of the two middle points of the 24, where the bow is easiest to see.
    EXPECT_GT(bowed[12].y, 0.5f) << "under gravity the beam rises in the middle";

    Physics::SetGravity(Vec3(0.0f));
    gun.Owner().SetRotation(Euler(0, 0, 90));  // The gun's up is world -x.
    const std::vector<Vec3> weightless = gun.BeamPoints(start, end, 0.0f);
    EXPECT_GT(weightless[12].x, 0.5f) << "without gravity it bows along the gun's down";
    // Gravity is global, so the usual value is put back for whatever runs next.
    Physics::SetGravity(Vec3(0, -9.81f, 0));
}

TEST(GravityGun, SpinsUpInFourSecondsAndDownInTwo) {
    TestWorld world;
    SceneObject& gunObject = SceneObject::Create("Gun");
    gunObject.Add<Camera>();
    SceneObject& spinner = gunObject.AddChild("Spinner");
    GravityGun& gun = gunObject.AddWith<GravityGun>([&](GravityGun& g) { g.spinner = &spinner; });
    Rigidbody& body = world.Spawn<Rigidbody>();
    world.Step();
    gun.heldRb = &body;
    // Reaching 720 in 4 seconds is 180 a second: a steady climb stands near 702 after 3.9 seconds
    // and is held at the limit by 4.1.
    world.Run(std::chrono::milliseconds(3900));
    EXPECT_LT(gun.currentSpinSpeed, 720.0f);
    world.Run(std::chrono::milliseconds(200));
    EXPECT_FLOAT_EQ(gun.currentSpinSpeed, 720.0f);
    gun.heldRb = nullptr;
    // Slowing down takes half the time, 360 a second: about 36 is left after 1.9 seconds, and
    // after 2.1 the speed rests at zero without going negative.
    world.Run(std::chrono::milliseconds(1900));
    EXPECT_GT(gun.currentSpinSpeed, 0.0f);
    world.Run(std::chrono::milliseconds(200));
    EXPECT_FLOAT_EQ(gun.currentSpinSpeed, 0.0f);
}

TEST(GravityGun, ThrowsWithItsOwnMultiplierOrOne) {
    for (const bool armed : {false, true}) {
        TestWorld world;
        GravityGun& gun = world.Spawn<Camera>().Owner().Add<GravityGun>();
        Rigidbody& body = world.Spawn<Rigidbody>();
        body.SetMass(2.0f);
        // Turned off by hand, as for a held body, so that the check below passes only if Throw
        // turns gravity back on.
        body.SetUseGravity(false);
        KerfRb* cutter = nullptr;
        if (armed) {
            cutter = &body.Owner().Add<KerfRb>();
            cutter->throwForceMultiplier = 2.0f;
        }
        world.Step();
        gun.heldRb = &body;
        gun.Throw();
        world.Step();
        // One step after the throw the speed along z is 600 physics steps' worth, or 600 * 2 =
        // 1200 with the multiplier of 2. Gravity pulls along y and leaves z alone.
        EXPECT_NEAR(body.Velocity().z, (armed ? 1200.0f : 600.0f) * Time::physicsStep, 0.01f);
        EXPECT_TRUE(body.UsesGravity());
        EXPECT_FALSE(gun.heldRb);
        if (cutter) {
            EXPECT_TRUE(cutter->canCut);
        }
    }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(GravityGun, LetsGoOfAParkedBodyWithItsGravityAndDampingBack) {
    TestWorld world;
    GravityGun& gun = world.Spawn<Camera>().Owner().Add<GravityGun>();
    SceneObject& crate = SceneObject::Create("Crate");
    crate.SetPosition({0, 0, 3});
    crate.Add<BoxCollider>();
    Rigidbody& body = crate.Add<Rigidbody>();
    body.SetLinearDamping(0.3f);
    world.Step();
    Input::Post(MouseMoveEvent{Vec2(Screen::Size()) * 0.5f});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    world.Step();
    // No step runs after this release is posted, so the hold checked below is ended by
    // ReleaseIfHolding and not by the mouse button.
    Input::Post(MouseButtonEvent{MouseButton::Left, false});
    ASSERT_EQ(gun.heldRb.Get(), &body);
    EXPECT_FALSE(body.UsesGravity());

    GravityGun::ReleaseIfHolding(body);
    EXPECT_EQ(gun.heldRb.Get(), nullptr);
    EXPECT_TRUE(body.UsesGravity());
    EXPECT_FLOAT_EQ(body.LinearDamping(), 0.3f);
    EXPECT_FLOAT_EQ(body.AngularDamping(), 0.05f);
}

TEST(GravityGun, GrabsNothingInEmptySpaceOrWithoutABody) {
    TestWorld world;
    GravityGun& gun = world.Spawn<Camera>().Owner().Add<GravityGun>();
    SceneObject& wall = SceneObject::Create("Static wall");
    wall.SetPosition({3, 0, 3});
    wall.Add<BoxCollider>();
    world.Step();
    // The first point looks straight ahead into nothing, the second far to the right, towards a
    // wall that has a collider but no Rigidbody.
    for (const Vec2& at : {Vec2(0.5f, 0.5f), Vec2(0.95f, 0.5f)}) {
        Input::Post(MouseMoveEvent{Vec2(Screen::Size()) * at});
        Input::Post(MouseButtonEvent{MouseButton::Left, true});
        world.Step();
        Input::Post(MouseButtonEvent{MouseButton::Left, false});
        world.Step();
        EXPECT_EQ(gun.heldRb.Get(), nullptr);
    }
}

}  // namespace
}  // namespace rf
