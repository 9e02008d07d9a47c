/*
 * Plays the tool gun through a simulated player: the view is aimed, boxes are hung in its path,
 * the trigger is pressed and released, and the resulting joints, log lines and on-screen mode text
 * are checked. The gun holds a list of modes and passes the trigger to the active one. Mode 0
 * grabs, mode 1 welds two picked bodies, and mode 2 places a crate on the surface in view. A weld
 * takes two separate presses, so the tests release the trigger between them.
 */
#include "foundation/state/GameState.h"
#include "gameplay/tools/PhysicsToolFixture.h"
#include "gameplay/tools/PlacementTool.h"
#include "gameplay/tools/WeldTool.h"
#include "platform/canvas/Label.h"
#include "platform/core/Time.h"

namespace rf {
namespace {

/// A mode entry that is no tool.
class Gadget final : public Component {};

// Gives "(hidden)" both when the label reference is empty and when its object is switched off, so
// a test cannot tell the two apart.
std::string Shown(const PhysicsToolWorld& tools) {
    const Label* const label = tools.references->CurrentToolText.Get();
    return label && label->Owner().IsActive() ? label->Text() : "(hidden)";
}

TEST(ToolGun, ModesCycleBothWaysUnlessInteractionIsBlockedAndTheLabelNamesThem) {
    PhysicsToolWorld tools;
    EXPECT_EQ(Shown(tools), "(hidden)") << "the physics gun shows no mode";
    tools.inventory->SelectSlot(1);
    tools.Step();
    ToolGun& gun = tools.Toolgun();
    EXPECT_EQ(Shown(tools), "PhysTool");
    std::vector<int> changes;
    gun.OnToolChanged.Subscribe([&](int index, IPlayerTool*) { changes.push_back(index); });
    // The three modes wrap both ways: from 0 the gun goes forward to 1, 2 and back to 0, then one
    // step back from 0 lands on 2.
    for (const auto& [next, shown] :
         {std::pair{true, "WeldTool"}, {true, "PlacementTool"}, {true, "PhysTool"}, {false, "PlacementTool"}}) {
        (next ? tools.tools.nextMode : tools.tools.prevMode) = true;
        tools.Step();
        EXPECT_EQ(Shown(tools), shown);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0, 2}));

    GameState& state = *SceneObject::FindAny<GameState>();
    // While the token is held, the request for the next mode leaves the index at 2, where the loop
    // ended.
    LockToken lock = state.LockInteraction();
    tools.tools.nextMode = true;
    tools.Step();
    EXPECT_EQ(gun.CurrentIndex(), 2);
    state.UnlockInteraction(lock);

    tools.inventory->SelectSlot(0);
    tools.Step();
    EXPECT_EQ(Shown(tools), "(hidden)");
}

TEST(ToolGun, AModeThatIsNoToolTakesNoOperationsButIsNamed) {
    PhysicsToolWorld tools;
    ToolGun& gun = tools.UseToolgun(0);
    // The gun already has modes 0 to 2, so the gadget becomes index 3.
    gun._toolModes.push_back(&gun.Owner().Add<Gadget>());
    gun.SwitchToMode(3);
    EXPECT_EQ(gun.ActiveTool(), nullptr);
    EXPECT_EQ(Shown(tools), "Gadget");
    // The box gives a grab something to catch. Without it the last check would hold even if the
    // trigger still reached the grabbing mode.
    tools.HangBox(2.0f, 5.0f);
    tools.Trigger(true);
    EXPECT_FALSE(tools.Slot(1).Get<PhysTool>()->IsGrabbing());
}

/// Two boxes side by side ahead of the view, the first to be welded to the second.
struct WeldPair {
    // Both references point at bodies owned by the scene, so a pair must not outlive the world it
    // was made in.
    Rigidbody& child;
    Rigidbody& host;
};

// Welds by two full presses: the first picks the child, the second picks the host and makes the
// joint. The joint sits on the child and points at the host. The weld mode is left active, which
// the cancel test relies on.
WeldPair WeldAhead(PhysicsToolWorld& tools) {
    tools.UseToolgun(1);
    Rigidbody& child = tools.HangBox(2.0f, 4.0f);
    tools.Trigger(true);
    tools.Trigger(false);
    // Selected, the child moves aside; the host takes its place in the view.
    child.Owner().SetPosition(child.Owner().Position() + tools.View().Right() * 0.4f);
    Rigidbody& host = tools.HangBox(2.0f, 8.0f);
    tools.Trigger(true);
    tools.Trigger(false);
    return {child, host};
}

TEST(WeldTool, TwoWeldedCratesLiftAsOne) {
    PhysicsToolWorld tools;
    const auto [child, host] = WeldAhead(tools);
    const FixedJoint* const weld = child.Owner().Get<FixedJoint>();
    ASSERT_NE(weld, nullptr);
    EXPECT_EQ(weld->connectedBody.Get(), &host);
    // Both boxes carry the same name, so the message cannot show which is the child; the joint
    // check above does that.
    EXPECT_EQ(tools.world.log.Take("HeldBox welded (joint) to HeldBox"), 1);

    tools.Toolgun().SwitchToMode(0);
    tools.Trigger(true);
    ASSERT_EQ(tools.Slot(1).Get<PhysTool>()->Held(), &host);
    // The child's place is taken in the host's own space, so it stays the same however the host
    // moves or turns, as long as the weld is stiff.
    const Vec3 apart = host.Owner().InverseTransformPoint(child.Owner().Position());
    const float childStart = child.Owner().Position().y;
    tools.Turn({0.0f, 25.0f}, 30);
    tools.Run(1s);
    EXPECT_GT(child.Owner().Position().y, childStart + 0.5f) << "the child came up with the host";
    EXPECT_LT(Distance(host.Owner().InverseTransformPoint(child.Owner().Position()), apart), 0.02f);
    EXPECT_EQ(child.Mass(), 4.0f);
    EXPECT_EQ(host.Mass(), 8.0f);
}

TEST(WeldTool, TheSameObjectTwiceCancelsAndAChildIsWeldedOnlyOnce) {
    PhysicsToolWorld tools;
    const auto [child, host] = WeldAhead(tools);
    WeldTool& weld = *tools.Slot(1).Get<WeldTool>();
    // The host goes behind the child on the line of view, so the next press meets the child first.
    host.Owner().SetPosition(tools.Ahead(5.0f));
    child.Owner().SetPosition(tools.Ahead(2.2f));
    tools.Trigger(true);
    tools.Trigger(false);
    ASSERT_EQ(weld.FirstTarget(), child.Owner().Get<PhysicalBehaviour>());
    tools.Trigger(true);
    tools.Trigger(false);
    EXPECT_EQ(weld.FirstTarget(), nullptr) << "pressed on it again";

    tools.Trigger(true);
    tools.Trigger(false);
    // The child is selected again and then moved out of the view, so that the next press falls on
    // the third box. As the child already has a joint, that press drops the selection and adds
    // none.
    child.Owner().SetPosition(child.Owner().Position() + tools.View().Right() * 2.0f);
    Rigidbody& third = tools.HangBox(2.0f, 1.0f);
    tools.Trigger(true);
    EXPECT_EQ(weld.FirstTarget(), nullptr);
    EXPECT_EQ(child.Owner().GetAll<FixedJoint>().size(), 1u);
    EXPECT_EQ(third.Owner().Get<Joint>(), nullptr);
    EXPECT_EQ(tools.world.log.Take("welded (joint)"), 1) << "only the first weld";
}

/// A cart that rolls on: its body on the root, its deck a collider of a child, as on a voxel prop.
class Cart final : public Component {
public:
    // Moves the body by speed times step, which comes to 1 m/s along x. It needs a Rigidbody on
    // the same object, since the pointer is used unchecked.
    void OnPhysicsStep() override {
        Rigidbody& body = *Owner().Get<Rigidbody>();
        body.MovePosition(body.Position() + Vec3(1.0f, 0.0f, 0.0f) * Time::physicsStep);
    }
};

TEST(PlacementTool, APlacedObjectStandsOnTheSurfaceAndMovesWithItsBody) {
    PhysicsToolWorld tools;
    tools.Turn({0.0f, -50.0f}, 2);
    SceneObject& cart = SceneObject::Create("Cart");
    const Vec3 below = tools.Ahead(1.5f);
    // The deck is 0.4 high and centred on the cart, so a cart at y = 0.2 has its top at 0.4, the
    // height expected of the crate.
    cart.SetPosition({below.x, 0.2f, below.z});
    cart.Add<Rigidbody>().SetKinematic(true);
    SceneObject& deck = cart.AddChild("Deck");
    deck.Add<BoxCollider>().SetSize({2.0f, 0.4f, 2.0f});
    cart.Add<Cart>();
    tools.UseToolgun(2);
    tools.Trigger(true);

    SceneObject* const placed = SceneObject::Find("toolgun_crate");
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->Position().y, 0.4f, 1e-3f) << "on the deck's top";
    EXPECT_LT(Angle(placed->Up(), axis::up), 0.5f);
    // The view points steeply down, so its forward is flattened before it is compared with the
    // upright crate's heading.
    Vec3 along = tools.View().Forward();
    along.y = 0.0f;
    EXPECT_LT(Angle(placed->Forward(), Normalized(along)), 0.5f) << "facing away from the player";
    // The ray meets the deck, a child without a body; the joint must still find the body on the
    // root.
    EXPECT_EQ(placed->Get<FixedJoint>()->connectedBody.Get(), cart.Get<Rigidbody>());

    const Vec3 onCart = cart.InverseTransformPoint(placed->Position());
    tools.Run(2s);
    // Two seconds at 1 m/s carry the cart about 2 m, so 1.5 m proves that it moved before the
    // crate's drift is judged.
    EXPECT_GT(cart.Position().x, below.x + 1.5f);
    EXPECT_LT(Distance(cart.InverseTransformPoint(placed->Position()), onCart), 0.03f);
}

TEST(PlacementTool, OnTheGroundTheObjectIsHeldByTheWorldAndAMissPlacesNothing) {
    PhysicsToolWorld tools;
    tools.Turn({0.0f, -60.0f}, 2);
    tools.UseToolgun(2);
    tools.Trigger(true);
    SceneObject* const placed = SceneObject::Find("toolgun_crate");
    ASSERT_NE(placed, nullptr);
    // The joint exists but names no body, which ties the crate to the world itself.
    EXPECT_EQ(placed->Get<FixedJoint>()->connectedBody.Get(), nullptr);
    tools.Trigger(false);
    // The first crate has to go, or the search by name at the end would find it and hide a wrongly
    // placed second one.
    placed->Destroy();
    tools.Turn({0.0f, 80.0f}, 2);  // at the sky
    tools.Trigger(true);
    tools.Step();
    EXPECT_EQ(SceneObject::Find("toolgun_crate"), nullptr);
}

}  // namespace
}  // namespace rf
