/*
 * Tests small HUD pieces that react to events or animate a bar. For the event-driven ones, Bus
 * creates the piece, configures and injects it while its object is inactive, and then activates
 * it; from there the tests emit events and read active states or canvas groups. CustomFill and
 * HealthBar need no bus: they are initialised by an explicit Init call and then driven directly,
 * with the world run long enough for their animations to finish.
 */
#include <gmock/gmock.h>

#include "foundation/events/GameEvents.h"
#include "platform/injection/Container.h"
#include "ui/UiFixture.h"
#include "ui/hud/HealthBar.h"
#include "ui/hud/HudCrosshairController.h"
#include "ui/hud/HudFireSpawnIcon.h"
#include "ui/hud/HudVehicleHider.h"
#include "ui/hud/MobileInteractButton.h"

namespace rf {
namespace {

/// A bus in a container of its own, which each piece is injected from before its first frame.
struct Bus {
    Bus() { container.BindSingle<EventBus>(); }

    template <class T>
    T& Add(const std::string& name, const std::function<void(T&)>& configure = {}) {
        SceneObject& object = SceneObject::Create(name);
        // The object stays inactive until the piece has its fields and its container; activated
        // earlier, the piece would be enabled with no bus to subscribe to.
        object.SetActive(false);
        T& piece = object.AddWith<T>([&](T& t) {
            if (configure) configure(t);
        });
        piece.Inject(container);
        object.SetActive(true);
        return piece;
    }

    void Emit(const std::string& name, const EventPayload& payload = {}) {
        // The binding is single, so this resolves the same bus that the pieces were injected with.
        container.Resolve<EventBus>()->Emit(name, payload);
    }

    Container container;
};

constexpr CrosshairType Default{0}, Rifle{1}, Shotgun{2};

TEST(HudCrosshairController, ShowsTheExactCrosshairElseTheDefaultElseNone) {
    struct Case {
        const char* name;
        std::vector<CrosshairType> entries;
        // An index into entries, which is also the index of the object created for that entry.
        int shown;  ///< The entry that shows for a shotgun, or -1.
    };
    // With duplicates the last entry of a type wins: for Shotgun, Default, Shotgun, Default the
    // shown one is index 2, not 0.
    const Case cases[] = {{"exact", {Default, Shotgun}, 1},
                          {"default", {Default, Rifle}, 0},
                          {"none", {Rifle}, -1},
                          {"last of each", {Shotgun, Default, Shotgun, Default}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Bus bus;
        std::vector<SceneObject*> objects;
        bus.Add<HudCrosshairController>("Crosshairs", [&](auto& h) {
            for (const CrosshairType type : c.entries) {
                objects.push_back(&SceneObject::Create("crosshair"));
                h.crosshairs.push_back({type, objects.back()});
            }
            // An entry without an object must be passed over. Since later entries win, counting it
            // would take the place of the real Default at index 0 in the "default" case and show
            // nothing.
            h.crosshairs.push_back({Default, nullptr});
        });
        world.Step();
        // All crosshairs start hidden, before any tool event arrives.
        for (SceneObject* object : objects) EXPECT_FALSE(object->IsActiveSelf());
        auto shotgun = std::make_shared<ItemDefinition>();
        shotgun->crosshairType = Shotgun;
        bus.Emit(GameEvents::OnToolSelected, ToolEventData{.item = shotgun});
        // For -1 no index matches, so this demands that every crosshair stays hidden.
        for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->IsActiveSelf(), int(i) == c.shown);
        bus.Emit(GameEvents::OnToolDeselected, ToolEventData{});
        for (SceneObject* object : objects) EXPECT_FALSE(object->IsActiveSelf());
    }
}

TEST(HudPieces, FollowTheBusOnlyWhileEnabled) {
    TestWorld world;
    Bus bus;
    SceneObject& shoot = SceneObject::Create("shoot");
    SceneObject& spawn = SceneObject::Create("spawn");
    HudFireSpawnIcon& icon = bus.Add<HudFireSpawnIcon>("Fire", [&](auto& i) {
        i.shootIcon = &shoot;
        i.spawnIcon = &spawn;
    });
    EXPECT_TRUE(shoot.IsActiveSelf());
    EXPECT_FALSE(spawn.IsActiveSelf());
    bus.Emit(GameEvents::OnPlacementPreviewChanged, true);
    EXPECT_FALSE(shoot.IsActiveSelf());
    EXPECT_TRUE(spawn.IsActiveSelf());
    bus.Emit(GameEvents::OnPlacementPreviewChanged, false);
    EXPECT_TRUE(shoot.IsActiveSelf());
    // The preview event that follows would swap the icons if the piece were still subscribed; the
    // shoot icon has to stay.
    icon.SetEnabled(false);
    bus.Emit(GameEvents::OnPlacementPreviewChanged, true);
    EXPECT_TRUE(shoot.IsActiveSelf());

    CanvasGroup& driving = SceneObject::Create("Controls").Add<CanvasGroup>();
    bus.Add<HudVehicleHider>("Hider", [&](auto& h) { h.canvasGroup = &driving; });
    EXPECT_EQ(driving.Alpha(), 1.0f);
    bus.Emit(GameEvents::OnVehicleEnter);
    EXPECT_EQ(driving.Alpha(), 0.0f);
    // An invisible group that still blocked raycasts would swallow touches meant for whatever lies
    // beneath it.
    EXPECT_FALSE(driving.blocksRaycasts);
    bus.Emit(GameEvents::OnVehicleExit);
    EXPECT_EQ(driving.Alpha(), 1.0f);
    EXPECT_TRUE(driving.interactable);

    SceneObject& interactObject = SceneObject::Create("Interact");
    CanvasGroup& interact = interactObject.Add<CanvasGroup>();
    // The group sits on another object than the button, so hiding it leaves the button itself
    // enabled and listening.
    MobileInteractButton& button =
        bus.Add<MobileInteractButton>("Interact button", [&](auto& b) { b.canvasGroup = &interact; });
    EXPECT_EQ(interact.Alpha(), 0.0f);
    // The flag alone decides: the button shows even though the payload names no interactable.
    bus.Emit(GameEvents::OnInteractableHoverChanged, InteractableHoverData{nullptr, true});
    EXPECT_EQ(interact.Alpha(), 1.0f);
    // Hover changes are missed while the button is disabled, so on return it starts hidden instead
    // of trusting the last state it saw.
    button.SetEnabled(false);
    button.SetEnabled(true);
    EXPECT_EQ(interact.Alpha(), 0.0f);
    bus.Emit(GameEvents::OnInteractableHoverChanged, InteractableHoverData{nullptr, false});
    EXPECT_FALSE(interact.blocksRaycasts);
}

TEST(CustomFill, ClampsItsTargetAndStartsNothingForTheSameValue) {
    UiFixture ui;
    RectTransform& rect = ui.Add("fill", {0, 0}, {100, 100}, {200, 20});
    CustomFill& fill = rect.Owner().AddWith<CustomFill>([&](CustomFill& f) { f.fillRect = &rect; });
    // Init takes the width at that moment, 200, as the full size and then empties the bar; the
    // height stays at 20.
    fill.Init();
    EXPECT_EQ(fill.maxFillSize, 200.0f);
    EXPECT_EQ(rect.Size().x, 0.0f);
    EXPECT_EQ(rect.Size().y, 20.0f);
    // The target is clamped to 1 before it is compared, so 1.4 and the 1.0 below are the same
    // target and the second call must not start another tween.
    fill.Fill(1.4f, 0.2f);
    const int running = Tweens::ActiveCount();
    fill.Fill(1.0f, 0.2f);
    EXPECT_EQ(Tweens::ActiveCount(), running);
    ui.world.Run(0.3s);
    EXPECT_EQ(rect.Size().x, 200.0f);
    // A duration of zero applies at once, without a run of the world, and -1 is clamped to 0.
    fill.Fill(-1.0f, 0.0f);
    EXPECT_EQ(rect.Size().x, 0.0f);
}

TEST(HealthBar, ShowsAgainAfterItWasHidden) {
    UiFixture ui;
    SceneObject& owner = SceneObject::Create("Health");
    SceneObject& main = owner.AddChild("Bar");
    HealthBar& bar = owner.AddWith<HealthBar>([&](HealthBar& b) { b.mainBar = &main; });
    bar.Init();
    // Init leaves the owner itself inactive, so showing the bar has to bring back the owner as
    // well as the main bar.
    EXPECT_FALSE(owner.IsActiveSelf());
    bar.EnableHpBar(true);
    ui.world.Run(0.1s);
    EXPECT_TRUE(main.IsActive());
    EXPECT_EQ(main.LocalScale(), Vec3(1.0f));
    bar.EnableHpBar(false);
    ui.world.Run(0.1s);
    EXPECT_FALSE(main.IsActiveSelf());
    bar.EnableHpBar(true);
    ui.world.Run(0.1s);
    EXPECT_TRUE(main.IsActive());
    // Whatever hiding does to the scale has to be undone, or the second showing would leave the
    // bar active but the wrong size.
    EXPECT_EQ(main.LocalScale(), Vec3(1.0f));
}

}  // namespace
}  // namespace rf
