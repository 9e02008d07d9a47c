/*
 * Checks the switch that moves a figure's parts to a layer which does not collide with itself
 * while they move fast against each other. `Rig` builds three bodies and a toggler over them; the
 * tests set velocities directly and call `Tick`, without stepping the world, so the speeds
 * compared are exactly those written. The outcome is read both from the toggler and from the
 * layers of the parts.
 */
#include "content/GameLayers.h"
#include "gameplay/characters/PhysicalSegment.h"
#include "gameplay/characters/RagdollSelfCollisionToggler.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A floating root with two parts, on the ragdoll layer, and the switch over them.
struct Rig {
    TestWorld world;
    std::vector<PhysicalSegment*> parts;
    std::unique_ptr<RagdollSelfCollisionToggler> toggler;

    explicit Rig(bool withRoot = true, bool debug = false) {
        // Without gravity, the velocities the tests set are the only motion.
        Physics::SetGravity({});
        for (const char* name : {"Root", "Arm", "Leg"}) {
            SceneObject& object = SceneObject::Create(name);
            object.SetLayer(layer::ragdoll);
            // The child starts on the same layer, so `AllOn` can show that a switch reaches below
            // the part itself.
            object.AddChild("Hand").SetLayer(layer::ragdoll);
            object.Add<BoxCollider>();
            auto& segment = object.Add<PhysicalSegment>();
            segment.rigidbody = object.Add<Rigidbody>();
            parts.push_back(&segment);
        }
        toggler = std::make_unique<RagdollSelfCollisionToggler>(parts, withRoot ? parts[0]->Body() : nullptr,
                                                                layer::ragdollSelfOff, 10.0f, 6.0f, debug);
    }

    /// Sets the arm's speed against the root's and evaluates.
    bool TickAt(float relativeSpeed) {
        // The root moves too, so the difference must count: at 9.9 the arm's own speed is 10.9,
        // which would trip the limit of 10 if it were taken alone. The leg stays at rest, only 1
        // m/s from the root.
        parts[0]->Body()->SetVelocity({1, 0, 0});
        parts[1]->Body()->SetVelocity({1 + relativeSpeed, 0, 0});
        toggler->Tick();
        return toggler->Disabled();
    }

    bool AllOn(int layer) const {
        return std::ranges::all_of(parts, [&](const PhysicalSegment* part) {
            return part->Owner().Layer() == layer && part->Owner().FindChild("Hand")->Layer() == layer;
        });
    }
};

TEST(RagdollSelfCollisionToggler, SwitchesOffAtTenAndOnAtSixMetresASecond) {
    Rig rig;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(layer::ragdollSelfOff, layer::ragdollSelfOff));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(layer::ragdoll, layer::ragdollSelfOff));
    // One rig runs through the whole sequence, so order matters. A speed of 8 stays off because 10
    // came before it, while 9 stays on because 6 did; between the limits the last state holds.
    const std::pair<float, bool> sequence[] = {{0, false},   {9.9f, false}, {10.0f, true}, {8, true},
                                               {6.1f, true}, {6.0f, false}, {9, false}};
    for (const auto& [speed, off] : sequence) {
        SCOPED_TRACE(speed);
        EXPECT_EQ(rig.TickAt(speed), off);
        EXPECT_TRUE(rig.AllOn(off ? layer::ragdollSelfOff : layer::ragdoll));
    }
}

TEST(RagdollSelfCollisionToggler, WithoutARootThePartsOwnSpeedsCountAndDebugLogsTheSwitch) {
    Rig rig(false, true);
    // With a null root the leg's own 12.34 m/s is compared with the limit, and the log shows it
    // with one decimal.
    rig.parts[2]->Body()->SetVelocity({0, 12.34f, 0});
    rig.toggler->Tick();
    EXPECT_TRUE(rig.toggler->Disabled());
    EXPECT_EQ(rig.world.log.Take("[SelfCollision] OFF relSpeed=12.3"), 1);
}

TEST(RagdollSelfCollisionToggler, ANegativeLayerLeavesItIdle) {
    Rig rig;
    rig.toggler =
        std::make_unique<RagdollSelfCollisionToggler>(rig.parts, rig.parts[0]->Body(), -1, 10.0f, 6.0f, false);
    // A speed of 50 is far above the limit of 10, so only the layer of -1 can be what holds the
    // switch back.
    EXPECT_FALSE(rig.TickAt(50));
    EXPECT_TRUE(rig.AllOn(layer::ragdoll));
}

}  // namespace
}  // namespace rf
