/*
 * Checks hovering, pressing and ray queries in a small scene with a view at the origin. One object
 * carries the interaction manager, the raycast manager and the services they are bound to, and a
 * scripted input replaces the real player provider. Each frame steps the world and then ends the
 * input frame, while a listener on the scene's event bus records the hover and interact events.
 * Tests place box colliders ahead of the view, move or turn the view, and compare the recorded
 * events with what the interactables noted themselves.
 */
#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "foundation/input/InputService.h"
#include "foundation/interaction/InteractionManager.h"
#include "foundation/interaction/RaycastManager.h"
#include "foundation/state/GameState.h"
#include "platform/injection/Container.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scenes.h"
#include "support/ScriptedInput.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

struct Door : Component, IInteractable {
    std::vector<std::string> usedBy;
    // Keeps the interactor's name for each use, so both the number of uses and the user can be
    // checked.
    void OnInteract(SceneObject& interactor) override { usedBy.push_back(interactor.name); }
    bool CanInteract(SceneObject&) override { return true; }
};

struct Binder : Installer {
    Ref<SceneReferences> references;
    Ref<InputService> input;
    Ref<GameState> state;
    void InstallBindings(Container& container) override {
        container.BindInstance<SceneReferences>(references);
        container.BindInstance<InputService>(input);
        container.BindInstance<GameState>(state);
        // The container holds one bus, so the test resolves the same bus that the services send
        // to.
        container.BindSingle<EventBus>();
    }
};

/// A view at the origin looking along +z, and the events that the services send.
struct InteractionTest : testing::Test {
    InteractionTest() {
        world.LoadScene([this] {
            SceneObject& root = SceneObject::Create("Services");
            Binder& binder = root.Add<Binder>();
            binder.references = &root.Add<SceneReferences>();
            binder.input = &root.Add<InputService>();
            binder.state = &root.Add<GameState>();
            view = &SceneObject::Create("View");
            binder.references->MainCameraView = view;
            manager = &root.Add<InteractionManager>();
            raycasts = &root.Add<RaycastManager>();
        });
        // The input service has no mobile provider in this scene and says so; those lines are
        // expected and are taken out of the log.
        world.log.Take("[InputService]");
        // Has to follow the scene load, because the service exists only from then on.
        SceneObject::FindAny<InputService>()->Player().SetProvider(&input);
        bus = Scenes::CurrentContainer().Resolve<EventBus>();
        bus->Subscribe(GameEvents::OnInteractableHoverChanged, &listener, &Listener::Hover);
        bus->Subscribe(GameEvents::OnInteract, &listener, &Listener::Interact);
    }

    /// A door of two panels, side by side, `distance` ahead.
    Door& AddDoor(float distance) {
        SceneObject& door = SceneObject::Create("Door");
        door.SetPosition({0.0f, 0.0f, distance});
        // The panels are 1 wide and centred at -0.5 and 0.5, so they meet at x = 0 and cover -1 to
        // 1. The colliders sit on the children and the Door on their parent, so a hit on either
        // panel has to lead up to the same interactable.
        for (const float x : {-0.5f, 0.5f}) {
            door.AddChild("Panel", {x, 0.0f, 0.0f}).Add<BoxCollider>().SetSize({1.0f, 2.0f, 0.1f});
        }
        return door.Add<Door>();
    }

    // A press has to be set before this call: the step reads it and EndFrame then drops it, so it
    // lasts one frame.
    void Frame() {
        world.Step();
        input.EndFrame();
    }

    struct Listener : Object {
        // Payloads are copied into the lists, so earlier events can still be compared after later
        // frames.
        std::vector<InteractableHoverData> hovers;
        std::vector<InteractData> interacts;
        void Hover(const EventPayload& payload) { hovers.push_back(*PayloadAs<InteractableHoverData>(payload)); }
        void Interact(const EventPayload& payload) { interacts.push_back(*PayloadAs<InteractData>(payload)); }
    } listener;

    TestWorld world;
    ScriptedInput input;
    Ref<SceneObject> view;
    Ref<InteractionManager> manager;
    Ref<RaycastManager> raycasts;
    Ref<EventBus> bus;
};

TEST_F(InteractionTest, HoverChangesAreReportedOnceAndPressesReachTheHoveredObject) {
    Door& door = AddDoor(2.0f);
    Frame();
    ASSERT_EQ(listener.hovers.size(), 1u);
    EXPECT_EQ(listener.hovers[0].Target.Get(), &door);
    EXPECT_TRUE(listener.hovers[0].IsHovered);

    // From one panel to the other of the same door: nothing new.
    view->SetPosition({0.4f, 0.0f, 0.0f});
    Frame();
    view->SetPosition({-0.4f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(listener.hovers.size(), 1u);

    input.interact = true;
    Frame();
    // The interactor is the object that owns the manager, here "Services".
    EXPECT_EQ(door.usedBy, std::vector<std::string>{"Services"});
    ASSERT_EQ(listener.interacts.size(), 1u);
    // The interact event names the door's scene object, whereas the hover event above names the
    // interactable component.
    EXPECT_EQ(listener.interacts[0].Target.Get(), &door.Owner());
    EXPECT_EQ(listener.interacts[0].Interactor.Get(), &manager->Owner());

    // Turning a quarter to the side leaves nothing ahead, which is reported as one event with an
    // empty target.
    view->SetRotation(Euler(0.0f, 90.0f, 0.0f));
    Frame();
    ASSERT_EQ(listener.hovers.size(), 2u);
    EXPECT_FALSE(listener.hovers[1].Target || listener.hovers[1].IsHovered);
}

TEST_F(InteractionTest, BeyondReachNothingIsHovered) {
    // Doors 2.0 away are hovered in the other tests, so the reach ends somewhere between the two
    // distances.
    AddDoor(3.5f);
    Frame();
    EXPECT_TRUE(listener.hovers.empty());
}

TEST_F(InteractionTest, ABlockOrTheSwitchDropsTheHoverButTheContextStillTakesPresses) {
    // Runs the same steps twice, first blocking through a game input lock and then through the
    // manager's own switch.
    for (const bool viaLock : {true, false}) {
        SCOPED_TRACE(viaLock);
        // The fixture is shared by both passes, so old events have to go before the exact counts
        // below.
        listener.hovers.clear();
        Door& door = AddDoor(2.0f);
        // Gets no collider here, so no ray can find it; it becomes the hover through the context
        // alone.
        Door& vehicle = world.Spawn<Door>();
        Frame();
        GameState& state = *SceneObject::FindAny<GameState>();
        LockToken token;
        if (viaLock) {
            token = state.LockGameInput();
        } else {
            manager->SetCanInteract(false);
        }
        Frame();
        // The first event is the door's hover and the second its loss.
        ASSERT_EQ(listener.hovers.size(), 2u);
        EXPECT_FALSE(listener.hovers[1].IsHovered);
        input.interact = true;
        Frame();
        EXPECT_TRUE(door.usedBy.empty());

        manager->SetContext(&vehicle);
        Frame();
        EXPECT_EQ(listener.hovers.back().Target.Get(), &vehicle) << "the vehicle one sits in is the hover";
        input.interact = true;
        Frame();
        EXPECT_EQ(vehicle.usedBy.size(), 1u);
        EXPECT_TRUE(listener.interacts.empty()) << "the context is served without an event";

        // Clearing with an object that is not the current context changes nothing, so one
        // interactable cannot end another's context.
        manager->ClearContext(&door);
        EXPECT_EQ(manager->Context(), &vehicle);
        manager->ClearContext(&vehicle);
        // Both releases run in both passes: in the second the token is still a default one, and in
        // the first the switch was never turned off.
        state.UnlockGameInput(token);
        manager->SetCanInteract(true);
        // The next pass adds its own door at the same spot, so this one has to go first; the extra
        // frame lets the manager notice.
        door.Owner().DestroyNow();
        Frame();
    }
}

/// What a vehicle's interactable does: in, it becomes the context and switches interaction off; out, the reverse.
struct Seat : Component, IInteractable {
    Ref<InteractionManager> manager;
    bool inside = false;
    // Runs while the manager handles the press. Switching interaction off drops the hover at once,
    // so the event sent afterwards has no target.
    void OnInteract(SceneObject&) override {
        inside = !inside;
        manager->SetCanInteract(!inside);
        inside ? manager->SetContext(this) : manager->ClearContext(this);
    }
    bool CanInteract(SceneObject&) override { return true; }
};

TEST_F(InteractionTest, GettingIntoAVehicleNamesNoTargetAndTheNextPressGetsOut) {
    Door& door = AddDoor(2.0f);
    Seat& seat = door.Owner().Add<Seat>();
    // Destroys the Door component and not its owner: the panels stay, and the seat on the same
    // object answers the press.
    door.Destroy();
    seat.manager = manager;
    Frame();
    input.interact = true;
    Frame();
    ASSERT_TRUE(seat.inside);
    ASSERT_EQ(listener.interacts.size(), 1u);
    EXPECT_FALSE(listener.interacts[0].Target) << "getting in cleared the hover";
    // A frame without a press, which also shows that the press that got in does not get out again.
    Frame();
    EXPECT_EQ(manager->Hovered(), &seat) << "inside, the vehicle is the hover";
    input.interact = true;
    Frame();
    EXPECT_FALSE(seat.inside);
    // Getting out goes through the context, which sends no event, so the count stays at one.
    EXPECT_EQ(listener.interacts.size(), 1u);
}

TEST_F(InteractionTest, TheForwardRayReachesAHundredMetresAndAMissPointsTwentyAhead) {
    SceneObject& far = SceneObject::Create("Far");
    far.SetPosition({0.0f, 0.0f, 60.0f});
    far.Add<BoxCollider>();
    SceneObject* transform = nullptr;
    RaycastHit hit;
    Vec3 point;
    // A length of 0 selects the default range instead of an empty ray. The box is centred at 60
    // and its near face is at 59.5.
    EXPECT_TRUE(raycasts->GetForwardHit(transform, hit, point, 0.0f));
    EXPECT_EQ(transform, &far);
    EXPECT_NEAR(point.z, 59.5f, 1e-4f);
    // The box is now out of range. The object from the earlier hit is reset to null, and the point
    // lies 20 ahead although the ray was 30 long.
    EXPECT_FALSE(raycasts->GetForwardHit(transform, hit, point, 30.0f));
    EXPECT_EQ(transform, nullptr);
    EXPECT_EQ(point, Vec3(0.0f, 0.0f, 20.0f));
}

TEST_F(InteractionTest, LineOfSightLooksPastTheIgnoredHierarchyToTheNearestOther) {
    // The root stays at the origin and the collider sits on a child at depth z, 0.2 thick. The
    // wall at 1 thus has its near face at 0.9, and hits land on the child and not on the root.
    auto wall = [](const char* name, float z) -> SceneObject& {
        SceneObject& root = SceneObject::Create(name);
        root.AddChild("Part", {0.0f, 0.0f, z}).Add<BoxCollider>().SetSize({2.0f, 2.0f, 0.2f});
        return root;
    };
    SceneObject& shooter = wall("Shooter", 1.0f);
    SceneObject& target = wall("Target", 3.0f);
    const Vec3 aim(0.0f, 0.0f, 3.0f);
    // The end point is half a millimetre from the start, and so short a line counts as clear
    // although it reaches no wall.
    EXPECT_TRUE(raycasts->HasLineOfSight({}, Vec3(0.0f, 0.0f, 0.0005f), target, nullptr));
    // Nothing is ignored here, so the shooter's own wall at 1 blocks the way to the target at 3.
    EXPECT_FALSE(raycasts->HasLineOfSight({}, aim, target, nullptr));
    // The colliding children can be passed in place of their roots, both as the target and as the
    // ignored object.
    EXPECT_TRUE(raycasts->HasLineOfSight({}, aim, *target.Children()[0], shooter.Children()[0]));
    SceneObject& cover = wall("Cover", 2.0f);
    EXPECT_FALSE(raycasts->HasLineOfSight({}, aim, target, &shooter));

    RaycastHit hit;
    SceneObject* struck = nullptr;
    // With the shooter ignored, the cover at 2 comes before the target at 3. The struck object is
    // the child that holds the collider.
    EXPECT_TRUE(raycasts->GetHitBetween({}, axis::forward * 7.0f, hit, struck, &shooter, 10.0f));
    EXPECT_EQ(struck, cover.Children()[0]);
    cover.DestroyNow();
    target.DestroyNow();
    // Only the ignored shooter is left on the line, so this is a miss and the struck object from
    // the call before is cleared.
    EXPECT_FALSE(raycasts->GetHitBetween({}, axis::forward, hit, struck, &shooter, 10.0f));
    EXPECT_EQ(struck, nullptr);
}

}  // namespace
}  // namespace rf
