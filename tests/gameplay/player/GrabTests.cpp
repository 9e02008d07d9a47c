/*
 * Checks how the player picks up, carries and lets go of physics bodies. A body is placed in the
 * line of sight, grab and release are given as scripted input, and each takes effect in the
 * following step. What matters throughout is the body's own state: the grab changes its kinematic
 * flag and damping, and letting go by either route has to put them right again.
 */
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/SpawnHold.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace rf {
namespace {

/// A box hanging in the view's line, `distance` ahead of it.
Rigidbody& HangBox(PlayerWorld& player, float distance, bool kinematic = true) {
    SceneObject& box = SceneObject::Create("Box");
    // The box is 0.4 m wide, so adding half of that puts its near face, not its centre, at
    // `distance`: for 3.8 the centre lies at 4.0.
    box.SetPosition(player.View().Position() + player.View().Forward() * (distance + 0.2f));
    box.Add<BoxCollider>().SetSize(Vec3(0.4f));
    Rigidbody& body = box.Add<Rigidbody>();
    body.SetKinematic(kinematic);
    body.SetMass(5.0f);
    return body;
}

// Takes the flag by reference, so the same helper serves both the press and the release.
void Press(PlayerWorld& player, bool& flag) {
    flag = true;
    player.Step();
}

TEST(PlayerGrab, TheHoldIsKeptBetweenOneAndFiveMetres) {
    for (const auto& [distance, held] : {std::pair{0.5f, 1.0f}, {3.8f, 3.8f}}) {
        SCOPED_TRACE(distance);
        PlayerWorld player;
        // Steps before the box is hung, because `HangBox` reads the view's position and direction
        // at that moment.
        player.Step();
        Rigidbody& box = HangBox(player, distance);
        Press(player, player.scripted.grabPressed);
        ASSERT_EQ(player.grab->Held(), &box);
        EXPECT_NEAR(player.grab->HoldDistance(), held, 1e-3f);
        // Ten notches overshoot the limit either way, so exact values are expected. The second
        // round starts from 5 and has to cross the whole range to reach 1.
        for (const auto& [notches, clamped] : {std::pair{10.0f, 5.0f}, {-10.0f, 1.0f}}) {
            Input::Post(WheelEvent{notches});
            player.Step();
            EXPECT_EQ(player.grab->HoldDistance(), clamped);
        }
    }
}

TEST(PlayerGrab, AKinematicBodyIsDynamicWhileHeldAndRestoredOnRelease) {
    PlayerWorld player;
    player.Step();
    Rigidbody& box = HangBox(player, 2.0f);
    // A damping that differs from both zero and the held value of 3 shows that release restores
    // what was there and does not just reset it.
    box.SetLinearDamping(0.1f);
    Press(player, player.scripted.grabPressed);
    EXPECT_FALSE(box.IsKinematic());
    EXPECT_EQ(box.LinearDamping(), 3.0f);
    EXPECT_EQ(box.AngularDamping(), 5.0f);
    Press(player, player.scripted.grabReleased);
    EXPECT_EQ(player.grab->Held(), nullptr);
    EXPECT_TRUE(box.IsKinematic());
    EXPECT_EQ(box.LinearDamping(), 0.1f);
    // The joint is looked for one step after the release, later than the body's other state.
    player.Step();
    EXPECT_EQ(box.Owner().Get<Joint>(), nullptr);
}

TEST(PlayerGrab, ABodyGrabbedDuringItsSpawnHoldEndsUpDynamic) {
    PlayerWorld player;
    player.Step();
    Rigidbody& box = HangBox(player, 2.0f);
    SpawnHold::Begin(box);
    Press(player, player.scripted.grabPressed);
    // The hold ends while the player carries the body.
    SpawnHold::End(box);
    // The box was kinematic when it was grabbed and becomes dynamic while carried. Restoring the
    // state found at the grab would freeze it again, so the release has to respect the end of the
    // hold.
    box.SetKinematic(false);
    player.Step();
    Press(player, player.scripted.grabReleased);
    EXPECT_FALSE(box.IsKinematic());
}

TEST(PlayerGrab, ParkingTheHeldBodyLetsGoAndRestoresIt) {
    PlayerWorld player;
    player.Step();
    Rigidbody& box = HangBox(player, 2.0f);
    // Hangs on the same line but further away, so the grab takes the nearer box and this one
    // serves as a body that is not held.
    Rigidbody& other = HangBox(player, 9.0f);
    Press(player, player.scripted.grabPressed);
    PlayerGrab::ReleaseIfHolding(other);
    EXPECT_EQ(player.grab->Held(), &box);
    // Lets go without a release press, yet has to restore the kinematic flag just as a press does.
    PlayerGrab::ReleaseIfHolding(box);
    EXPECT_EQ(player.grab->Held(), nullptr);
    EXPECT_TRUE(box.IsKinematic());
    player.Step();
    EXPECT_EQ(box.Owner().Get<Joint>(), nullptr);
}

TEST(PlayerGrab, CarriesTheCrateAlongAndDropsItOnRelease) {
    PlayerWorld player;
    SceneObject& crate = player.Find("Crate");
    // The crate lies 2.5 m ahead on the floor: look down at it.
    const Vec3 toCrate = crate.Position() - player.View().Position();
    // The drop over the distance ahead gives the angle, and a negative look pitches down: a drop
    // of 1 m over 2.5 m would need -21.8. Only y and z enter, so the crate has to lie straight
    // ahead.
    player.scripted.look = {0.0f, -glm::degrees(std::atan2(-toCrate.y, toCrate.z))};
    player.Step();
    player.scripted.look = {};
    Press(player, player.scripted.grabPressed);
    ASSERT_EQ(player.grab->Held(), crate.Get<Rigidbody>());

    // Back away, then turn half round: the crate keeps up with the hand.
    player.scripted.move = {0, -1};
    player.Run(1s);
    player.scripted.move = {};
    // Thirty frames of 6 degrees make the half turn, spread out so that the crate can follow.
    for (int frame = 0; frame < 30; ++frame) {
        player.scripted.look = {6.0f, 0.0f};
        player.Step();
    }
    player.scripted.look = {};
    player.Run(1s);
    // The spring holds the grabbed point; 6 kg sag 0.24 m on it.
    const Vec3 grabbed = crate.TransformPoint(crate.Get<ConfigurableJoint>()->anchor);
    EXPECT_LT(Distance(grabbed, player.grab->Hand()->Position()), 0.3f);
    EXPECT_LT(crate.Position().z, -2.0f) << "it came along";

    Press(player, player.scripted.grabReleased);
    player.Run(2s);
    EXPECT_NEAR(crate.Position().y, 0.3f, 0.02f) << "dropped, it lies on the floor";
    EXPECT_EQ(crate.Get<Rigidbody>()->LinearDamping(), 0.0f);
}

}  // namespace
}  // namespace rf
