/*
 * Tests how a scene is wired together, along with the small helpers that go with it. For the
 * wiring, a project builder is registered first, then a scene is loaded and stepped, and a
 * consumer component shows what the containers handed to it. The other tests stand alone: a
 * dictionary kept as lists with a lookup over them, the search for a singleton, layers set down a
 * hierarchy, and the test for a pointer over the interface.
 */
#include "foundation/composition/LayerUtils.h"
#include "foundation/composition/ProjectInstaller.h"
#include "foundation/composition/SceneContextInstaller.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/composition/SingletonObject.h"
#include "foundation/composition/UDictionary.h"
#include "foundation/composition/UIUtils.h"
#include "foundation/events/EventBus.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/settings/SettingsService.h"
#include "foundation/state/GameState.h"
#include "platform/canvas/CanvasFixture.h"
#include "platform/console/CommandConsole.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Takes what a game component takes.
struct Consumer : Component {
    // These start empty and are filled in Inject. The settings service is built with the project
    // and the game state with the scene, so one Fill call has to reach both levels. Neither
    // builder adds an event bus as a component.
    Ref<EventBus> bus;
    Ref<GameState> state;
    Ref<SettingsService> settings;
    void Inject(Container& container) override { container.Fill(bus, state, settings); }
};

// The settings service is the one component handed to the project's installer; everything else the
// tests supply belongs to the scene.
void BuildProject(SceneObject& root) {
    root.Add<ProjectInstaller>()._settingsService = &root.Add<SettingsService>();
}

/// A game scene, with or without a mobile provider.
void BuildScene(bool withMobile) {
    // Installer and services share one object, and the installer learns of each service through
    // its pointers. Without a mobile provider that pointer stays unset, which the input service
    // reports.
    SceneObject& root = SceneObject::Create("Scene");
    SceneContextInstaller& installer = root.Add<SceneContextInstaller>();
    installer.sceneReferences = &root.Add<SceneReferences>();
    installer.inputService = &root.Add<InputService>();
    if (withMobile) installer.inputService->mobileInputProvider = &root.Add<MobileInputProvider>();
    installer.gameState = &root.Add<GameState>();
    installer._brindleConsole = &root.Add<CommandConsole>();
    root.Add<Consumer>();
}

TEST(Composition, TheInstallersFillBothContainers) {
    TestWorld world;
    // Registered before the first load, since the scene's consumer needs the project's settings
    // service.
    Scenes::SetProject(BuildProject);
    for (const bool withMobile : {true, false}) {
        SCOPED_TRACE(withMobile);
        // The flag is captured by value, so the builder does not depend on the loop variable when
        // it runs.
        world.LoadScene([=] { BuildScene(withMobile); });
        world.Step();
        Container& scene = Scenes::CurrentContainer();
        const Consumer* consumer = SceneObject::FindAny<Consumer>();
        EXPECT_TRUE(consumer->bus && consumer->state && consumer->settings);
        EXPECT_EQ(consumer->settings.Get(), SettingsService::Instance());
        EXPECT_EQ(scene.TryResolve<MobileInputProvider>() != nullptr, withMobile);
        EXPECT_TRUE(scene.TryResolve<SceneReferences>() && scene.TryResolve<CommandConsole>());
    }
    // Two scenes were loaded, but only the one without a provider logs the warning.
    EXPECT_EQ(world.log.Take("[InputService] MobileInputProvider is not assigned"), 1);
}

TEST(Composition, ThePlayersReferencesAreEmptyUntilItsInjection) {
    TestWorld world;
    SceneReferences& references = world.Spawn<SceneReferences>();
    EXPECT_FALSE(references.PlayerObject || references.PlayerCameraLook);
}

TEST(UDictionary, TheFirstOfADuplicatedKeyWins) {
    // The lists keep all four pairs, so Count is 4, while the lookup holds only a and b: the
    // second a loses to the first and the empty key is left out.
    UDictionary<std::string, int> map({"a", "b", "a", ""}, {1, 2, 3, 4});
    EXPECT_FALSE(map.Cached());
    EXPECT_EQ(map["a"], 1);
    EXPECT_EQ(map.Count(), 4u);
    EXPECT_EQ(std::ranges::distance(map), 2) << "the empty key is skipped";
    EXPECT_THROW(map[""], std::out_of_range);

    // Only the first pair of the key leaves the lists, so the value 3 of the second a stays there,
    // but the lookup is not refilled from it.
    map.Remove("a");
    EXPECT_FALSE(map.ContainsKey("a")) << "although a later duplicate remains in the lists";
    EXPECT_THAT(map.Values(), testing::ElementsAre(2, 3, 4));
    // Set replaces the value of a key that exists and adds one that does not.
    map.Set("b", 20);
    map.Set("c", 30);
    int value = 0;
    EXPECT_TRUE(map.TryGetValue("c", value) && value == 30 && map["b"] == 20);
    map.Clear();
    EXPECT_EQ(map.Count() + map.Dictionary().size(), 0u);
}

TEST(UDictionary, AddBeforeTheLookupKeepsTheFirstValue) {
    UDictionary<int, std::string> map;
    // Nothing has been read yet, so both pairs go into the lists and the duplicate is settled only
    // when the map is read.
    map.Add(1, "one");
    map.Add(1, "uno");
    EXPECT_EQ(map.Count(), 2u);
    EXPECT_EQ(map[1], "one");
    std::vector<std::pair<int, std::string>> copy(2);
    // Only the one distinct key is copied, although Count is 2, so it fits in the last place of
    // the vector. Starting at 2 leaves no room and throws.
    map.CopyTo(copy, 1);
    EXPECT_EQ(copy[1].second, "one");
    EXPECT_THROW(map.CopyTo(copy, 2), std::out_of_range);
}

struct Harness : SingletonObject<Harness> {};

TEST(Helpers, ASingletonIsFoundOnceAndItsAbsenceLoggedEachTime) {
    TestWorld world;
    // A failed search is not remembered: each call logs its own line, and an instance spawned
    // later is still found.
    EXPECT_EQ(Harness::Instance(), nullptr);
    EXPECT_EQ(Harness::Instance(), nullptr);
    EXPECT_EQ(world.log.Take("An instance of Harness is needed in the scene, but there is none."), 2);
    Harness& harness = world.Spawn<Harness>();
    EXPECT_EQ(Harness::Instance(), &harness);
}

TEST(Helpers, LayersAreSetOnEveryDescendant) {
    TestWorld world;
    SceneObject& root = SceneObject::Create("root");
    SceneObject& hidden = root.AddChild("hidden");
    // An inactive object in the middle must stop the walk neither at itself nor at the child below
    // it.
    hidden.SetActive(false);
    SceneObject& deep = hidden.AddChild("deep");
    LayerUtils::SetLayerRecursively(&root, 5);
    // A null root is accepted and changes nothing; the three objects at layer 5 still add up to
    // 15.
    LayerUtils::SetLayerRecursively(nullptr, 5);
    EXPECT_EQ(root.Layer() + hidden.Layer() + deep.Layer(), 15);
}

TEST(Helpers, ThePointerIsOverTheInterfaceOnlyWhereSomethingTakesIt) {
    CanvasFixture ui;
    ui.AddImage("button", {500, 500}, {200, 200});
    Image& label = ui.AddImage("label", {1200, 500}, {200, 200});
    // The label is drawn but takes no pointer, so a point on it counts as off the interface, just
    // like the empty spot at 900, 900.
    label.raycastTarget = false;
    ui.world.Step();
    const std::pair<Vec2, bool> cases[] = {{{500, 500}, true}, {{1200, 500}, false}, {{900, 900}, false}};
    for (const auto& [at, over] : cases) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        Input::Post(MouseMoveEvent{at});
        // The posted move takes effect in the next step, so the question comes after it.
        ui.world.Step();
        EXPECT_EQ(UIUtils::IsPointerOverUIObject(), over);
    }
}

}  // namespace
}  // namespace rf
