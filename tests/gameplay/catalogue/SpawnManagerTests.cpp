/*
 * Plays through the life of a placement preview in SpawnWorld: an entry starts a ghost, the ghost
 * follows the view, and fire places the object or Escape drops it. The event log, the recording
 * tool and the advert counter show what the rest of the game gets to see of it. Further tests
 * spawn directly or through console commands, and check when a new body is held still. Most steps
 * depend on frame timing, so the order of posting input and stepping the world matters.
 */
#include <gmock/gmock.h>

#include "foundation/input/KeyboardMouseInputProvider.h"
#include "gameplay/catalogue/PlacementPreviewBuilder.h"
#include "gameplay/catalogue/SpawnFixture.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/console/CommandRegistry.h"
#include "platform/input/Input.h"

namespace rf {
namespace {

using ::testing::ElementsAre;

TEST(SpawnManager, TheGhostGlidesToTheEntrysDistanceOrTheSpawnersOwn) {
    // An entry distance of 0 means that the spawner's own 2.5 m applies. With 4, the ghost still
    // starts at 2.5 m and moves outwards.
    for (const float distance : {0.0f, 4.0f}) {
        SCOPED_TRACE(distance);
        SpawnWorld scene;
        auto entry = scene.Entry("crate");
        entry->spawnPreviewDistance = distance;
        scene.spawner->BeginPlacementPreview(entry.get());
        const SceneObject& ghost = *scene.spawner->PreviewInstance();
        EXPECT_EQ(ghost.name, "crate_Preview");
        EXPECT_TRUE(NearlyEqual(ghost.Position(), scene.ViewPoint(2.5f)));
        scene.world.Step(2);
        if (distance > 0.0f) {
            const float along = Distance(ghost.Position(), scene.ViewPoint(0.0f));
            // Two frames in, the ghost has to be between start and goal, with a margin at both
            // ends, so neither a jump to 4 m nor a standstill passes.
            EXPECT_GT(along, 2.6f);
            EXPECT_LT(along, 3.9f);
        }
        scene.world.Run(1s);
        EXPECT_NEAR(Distance(ghost.Position(), scene.ViewPoint(0.0f)), distance > 0.0f ? distance : 2.5f, 1e-3f);
        EXPECT_THAT(scene.events->previews, ElementsAre(true));
    }
}

TEST(SpawnManager, TheGhostTurnsWithTheViewsHeadingAndKeepsItLookingStraightDown) {
    SpawnWorld scene;
    auto entry = scene.Entry("crate");
    entry->spawnRotationOffset = {0.0f, 90.0f, 0.0f};
    scene.spawner->BeginPlacementPreview(entry.get());
    scene.view->SetRotation(Euler(30.0f, 45.0f, 0.0f));
    scene.world.Step();
    const SceneObject& ghost = *scene.spawner->PreviewInstance();
    // The view's heading of 45 degrees plus the entry's 90 give 135. The view's pitch of 30 is not
    // passed on.
    EXPECT_NEAR(EulerAngles(ghost.Rotation()).y, 135.0f, 1e-3f);
    scene.view->SetRotation(Euler(90.0f, 45.0f, 0.0f));
    scene.world.Step();
    // Looking straight down, the view direction has no level part to take a heading from. The
    // heading then adds nothing and the entry's 90 degrees remain, with the ghost still upright.
    EXPECT_NEAR(EulerAngles(ghost.Rotation()).y, 90.0f, 1e-3f);
    EXPECT_NEAR(EulerAngles(ghost.Rotation()).x, 0.0f, 1e-3f);
}

TEST(SpawnManager, FirePlacesTheObjectAtTheGhostLiftedByTheOffsetAndEndsThePreview) {
    SpawnWorld scene;
    auto entry = scene.Entry("crate");
    entry->spawnPositionOffset = {0.0f, 0.5f, 0.0f};
    scene.spawner->BeginPlacementPreview(entry.get());
    // Gives the ghost time to settle, so that the expected place below is exact.
    scene.world.Run(1s);
    scene.PressFire();
    scene.world.Step();
    EXPECT_FALSE(scene.spawner->IsPreviewing());
    std::vector<SceneObject*> crates;
    for (SceneObject* object : SceneObject::TopLevel()) {
        // The exact name tells the placed object from a ghost, which would be called
        // "crate_Preview".
        if (object->name == "crate") crates.push_back(object);
    }
    ASSERT_EQ(crates.size(), 1u);
    // The view point at 2.5 m is (0, 1.6, 2.5), so the crate belongs at (0, 2.1, 2.5). It hasn't
    // begun to fall, because its voxel object isn't ready and the body is held.
    EXPECT_TRUE(NearlyEqual(crates[0]->Position(), scene.ViewPoint(2.5f) + Vec3(0.0f, 0.5f, 0.0f)));
    EXPECT_THAT(scene.events->spawned, ElementsAre("crate"));
    EXPECT_THAT(scene.events->previews, ElementsAre(true, false));
    EXPECT_EQ(scene.adverts->spawnedObjects, 1);
}

TEST(SpawnManager, EscapeEndsThePreviewAndTheToolsWakeATenthOfASecondLater) {
    SpawnWorld scene;
    auto entry = scene.Entry("crate");
    scene.spawner->BeginPlacementPreview(entry.get());
    scene.world.Step();
    Input::Post(KeyEvent{Key::Escape, true});
    scene.world.Step();
    Input::Post(KeyEvent{Key::Escape, false});
    EXPECT_FALSE(scene.spawner->IsPreviewing());
    EXPECT_EQ(SceneObject::Find("crate_Preview"), nullptr);
    EXPECT_THAT(scene.events->previews, ElementsAre(true, false));
    // The waits add up: the first press comes about 0.05 s after the cancel and must not reach the
    // tool, the second comes more than 0.15 s after it and must.
    for (const auto& [wait, reaches] : {std::pair{0.05s, false}, {0.1s, true}}) {
        scene.world.Run(wait);
        // Empties the record, so that the count below covers this press alone.
        scene.tool->Take();
        scene.PressFire();
        scene.world.Step();
        EXPECT_EQ(std::ranges::count(scene.tool->Take(), "PrimaryDown"), reaches ? 1 : 0);
    }
}

TEST(SpawnManager, ANewPreviewDuringTheDelayKeepsTheToolsBlocked) {
    SpawnWorld scene;
    auto entry = scene.Entry("crate");
    scene.spawner->BeginPlacementPreview(entry.get());
    scene.spawner->CancelPlacementPreview();
    scene.spawner->BeginPlacementPreview(entry.get());
    // Longer than the tenth of a second after which the cancelled preview would have freed the
    // tools. That pending release must not unblock them under the new preview.
    scene.world.Run(0.3s);
    EXPECT_TRUE(scene.spawner->IsPreviewing());
    EXPECT_TRUE(scene.tools->IsToolBlocked());
}

TEST(SpawnManager, AGhostKeepsOnlyItsPicture) {
    SpawnWorld scene;
    auto entry = scene.Entry("crate");
    scene.spawner->previewLayer = 7;
    scene.spawner->BeginPlacementPreview(entry.get());
    scene.world.Run(0.5s);
    const SceneObject& ghost = *scene.spawner->PreviewInstance();
    // Inactive children are searched too, so a part that was merely switched off would still be
    // found.
    EXPECT_EQ(ghost.GetInChildren<Rigidbody>(Inactive::Include), nullptr);
    EXPECT_EQ(ghost.GetInChildren<Collider>(Inactive::Include), nullptr);
    EXPECT_EQ(ghost.GetInChildren<BoxObj>(Inactive::Include), nullptr);
    // SpawnWorld sets both counters to zero after its first step. A sum of zero after half a
    // second shows that the template's behaviour was neither created nor updated in the ghost.
    EXPECT_EQ(CallbackCounter::created + CallbackCounter::updates, 0);
    const MeshRenderer* const renderer = ghost.GetInChildren<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shadowCasting, ShadowCasting::Off);
    EXPECT_NEAR(renderer->Block().GetVector("_Color").w, 0.45f, 1e-6f);
    // The layer has to reach the children as well, since the mesh sits on the child and not on the
    // root.
    EXPECT_EQ(ghost.FindChild("Box")->Layer(), 7);
}

TEST(SpawnManager, AVoxelObjectIsHeldKinematicUntilItsCollidersAreReady) {
    SpawnWorld scene;
    SceneObject& crate = *scene.spawner->SpawnAtPosition(SpawnWorld::Crate(), {0.0f, 2.0f, 3.0f}, {});
    Rigidbody& body = *crate.Get<Rigidbody>();
    BoxCollider& collider = *crate.GetInChildren<BoxCollider>();
    // Together with the voxel object that isn't ready, this gives the body nothing to rest on,
    // which is the state the spawner has to bridge.
    collider.SetEnabled(false);
    EXPECT_TRUE(body.IsKinematic());
    int steps = 0;
    // Counts physics steps instead of frames, because the release is measured in them. The count
    // lives in the test, and the component only points to it.
    struct StepCounter final : Component {
        int* steps;
        void OnPhysicsStep() override { ++*steps; }
    };
    crate.AddWith<StepCounter>([&](StepCounter& counter) { counter.steps = &steps; });
    int releasedAt = -1;
    while (steps < 30) {
        // Ten steps pass without a collider first, so a hold that merely times out early would
        // show up as a release before step 11.
        if (steps == 10) {
            crate.GetInChildren<BoxObj>()->ready = true;
            collider.SetEnabled(true);
        }
        scene.world.Step();
        if (releasedAt < 0 && !body.IsKinematic()) releasedAt = steps;
    }
    // Still -1 if the body was never released, which fails here. The upper bound allows only a few
    // steps between ready colliders and the release.
    EXPECT_GE(releasedAt, 11);
    EXPECT_LE(releasedAt, 13);
    // A released body has to fall from its 2 m, so being no longer kinematic isn't enough.
    EXPECT_LT(crate.Position().y, 2.0f);
}

TEST(SpawnManager, ABodyWithItsOwnColliderIsNotHeld) {
    SpawnWorld scene;
    TemplatePtr supported = Template::Make("supported", [](SceneObject& root) {
        root.Add<Rigidbody>().SetMass(1.0f);
        // This collider sits on the body's own object and can carry it at once, so the unready
        // voxel child is no reason to wait.
        root.Add<SphereCollider>();
        root.AddChild("Box").Add<BoxObj>();
    });
    EXPECT_FALSE(scene.spawner->SpawnAtPosition(supported, {0, 3, 0}, {})->Get<Rigidbody>()->IsKinematic());
}

TEST(SpawnManager, ConsoleCommandsAnswerByKeyAndCountEverySpawn) {
    SpawnWorld scene;
    auto database = std::make_shared<ItemDatabase>();
    database->items = {scene.Entry("crate"), scene.Entry("empty", nullptr), scene.Entry("barrel")};
    // Needed before the commands can find anything by key, as the lookups stay empty until they
    // are built.
    database->BuildLookups();
    const auto run = [](std::string_view line) { return std::get<std::string>(CommandRegistry::Invoke(line)); };
    RegisterSpawnCommands();
    // Both commands are tried before the spawner has a database, and each answers with its own
    // message instead of failing.
    EXPECT_EQ(run("spawn crate"), "Error: ItemDatabase not found.");
    EXPECT_EQ(run("spawn_list"), "Error: ItemDatabase not assigned on SpawnManager.");
    scene.spawner->itemDatabase = database;
    EXPECT_EQ(run("spawn Crate"), "Unknown key 'Crate'. Use 'spawn_list' to see available items.");
    EXPECT_EQ(run("spawn empty"), "Item 'empty name' has no prefab assigned.");
    EXPECT_EQ(run("spawn crate"), "Spawned 'crate name'");
    // The entry without a prefab is left out, since it couldn't be spawned. Keys are padded so
    // that the names line up in one column.
    EXPECT_EQ(run("spawn_list"),
              "Spawnable items:\n"
              "   crate                    crate name\n"
              "   barrel                   barrel name\n");
    // A console spawn raises the advert counter but sends no OnItemSpawned event, unlike placing
    // by hand. Of the spawn commands above only one succeeded, so the counter is 1.
    EXPECT_TRUE(scene.events->spawned.empty());
    EXPECT_EQ(scene.adverts->spawnedObjects, 1);
}

// With the keyboard, fire is the mouse button, and a click that lands on a window is the window's.
TEST(SpawnManager, AMouseClickOnAWindowPlacesNothing) {
    SpawnWorld scene;
    KeyboardMouseInputProvider keyboard(Key::Q, Key::E, Key::R);
    scene.inputService->Player().SetProvider(&keyboard);
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<Canvas>();
    RectTransform& panel = canvas.AddChild("Panel").Add<RectTransform>();
    panel.Place({0.0f, 0.0f}, {200.0f, 200.0f}, {400.0f, 400.0f});
    panel.Owner().Add<Image>();
    auto entry = scene.Entry("crate");
    scene.spawner->BeginPlacementPreview(entry.get());
    // The first point lies on the panel, so the click places nothing and the preview goes on. That
    // same preview is then placed by the second click, which lands outside the panel.
    for (const auto& [point, places] : {std::pair{Vec2(100, 100), false}, {Vec2(1000, 600), true}}) {
        Input::Post(MouseMoveEvent{point});
        Input::Post(MouseButtonEvent{MouseButton::Left, true});
        scene.world.Step();
        Input::Post(MouseButtonEvent{MouseButton::Left, false});
        // A frame with the button up separates the two clicks, so the second is a new press.
        scene.world.Step();
        EXPECT_EQ(scene.spawner->IsPreviewing(), !places);
    }
}

}  // namespace
}  // namespace rf
