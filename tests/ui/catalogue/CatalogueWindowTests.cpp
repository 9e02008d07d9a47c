/*
 * Tests the catalogue window together with the inventory, spawner and game state behind it. Each
 * test builds its own scene over a small database, acts through the catalogue's system, its
 * controller or the touch input, and runs frames until the window has settled before it looks at
 * the outcome. Expected complaints are taken from the log, which both counts them and keeps them
 * from being reported as errors when the world ends.
 */
#include <gmock/gmock.h>

#include "ui/catalogue/CatalogueScene.h"

namespace rf {
namespace {

using ::testing::ElementsAre;

// The categories are listed out of their `order`, so a window that kept the list's order would
// fail the tab test. BuildLookups comes last, after the categories and items are in place.
std::shared_ptr<ItemDatabase> Database(std::vector<ItemPtr> items) {
    auto categories = std::make_shared<CategoryDatabase>();
    categories->categories = {{.id = "tools", .displayName = "Tools", .order = 1},
                              {.id = "weapons", .displayName = "Weapons", .order = 0},
                              {.id = "vehicles", .displayName = "Vehicles", .order = 2}};
    // "a" and "B" tie on order, so the id decides: 'B' sorts before 'a' by character code, though
    // neither a case-blind comparison nor the display names would put it first. The sub-category
    // with an empty name has to show its id, and its -1 puts it ahead of both.
    categories->subCategories = {{.id = "a", .displayName = "Lower", .order = 0},
                                 {.id = "B", .displayName = "Upper", .order = 0},
                                 {.id = "first", .displayName = "", .order = -1}};
    auto database = std::make_shared<ItemDatabase>();
    database->categoryDatabase = categories;
    database->items = std::move(items);
    database->BuildLookups();
    return database;
}

using Scene = CatalogueScene;

TEST(Catalogue, TabsFollowTheCategoriesInUseAndSectionsTheirSubCategories) {
    // Besides ordinary entries this holds a null, an entry with an empty category and one with an
    // unknown sub-category. The first two must be passed over without a tab or a tile; the third
    // must still be shown.
    Scene scene(Database({Scene::Entry("zz", "zeta"), Scene::Entry("w1", "weapons", "a"), nullptr,
                          Scene::Entry("w2", "weapons"), Scene::Entry("w3", "weapons", "B"),
                          Scene::Entry("w4", "weapons", "unknown"), Scene::Entry("w5", "weapons", "a"),
                          Scene::Entry("w6", "weapons", "first"), Scene::Entry("t1", "tools"),
                          Scene::Entry("al", "alpha"), Scene::Entry("hidden", "")}));
    // The unknown categories come last, by id, with the raw id as title; a category that no entry uses has no tab.
    EXPECT_THAT(scene.TabTitles(), ElementsAre("Weapons", "Tools", "alpha", "zeta"));
    EXPECT_EQ(scene.catalogue.system->CategoryOrder(), (std::vector<std::string>{"weapons", "tools", "alpha", "zeta"}));
    // w2 has no sub-category and leads under the category's own title. The known sub-categories
    // follow by order and then id, and the unknown one comes last. w1 and w5 share a section
    // although other entries stand between them.
    EXPECT_THAT(scene.Sections("weapons"),
                ElementsAre("Weapons: w2", "first: w6", "Upper: w3", "Lower: w1 w5", "unknown: w4"));
    EXPECT_THAT(scene.Sections("zeta"), ElementsAre("zeta: zz"));
    // Nothing has been chosen yet, so the first tab is the selected one.
    EXPECT_EQ(scene.catalogue.system->SelectedCategoryId(), "weapons");
    scene.catalogue.system->ShowCategory("alpha");
    scene.world.Run(1s);
    // Showing a category by id must move the tab group too: weapons is 0, tools 1, alpha 2.
    EXPECT_EQ(scene.catalogue.tabs->CurrentIndex(), 2);
    EXPECT_EQ(scene.catalogue.system->SelectedCategoryId(), "alpha");
}

TEST(Catalogue, AnObjectsTileStartsItsPreviewAndClosesTheWindow) {
    Scene scene(Database({Scene::Entry("crate", "props"), Scene::Entry("broken", "props")}));
    ItemPtr broken = scene.database->items[1];
    // The template is taken away after the window has been built, so the failure is met at the
    // click and not while the tiles are made.
    std::const_pointer_cast<ItemDefinition>(broken)->prefab = nullptr;
    scene.OpenAndSettle();
    scene.catalogue.system->OnItemClicked(broken);
    EXPECT_EQ(scene.world.log.Take("Item prefab is null"), 1);
    // Time passes before the check, or a window that had wrongly begun to close could still count
    // as open.
    scene.world.Run(1s);
    EXPECT_TRUE(scene.catalogue.window->IsOpen());
    scene.catalogue.system->OnItemClicked(scene.database->items[0]);
    scene.world.Run(1s);
    EXPECT_FALSE(scene.catalogue.window->IsOpen());
    EXPECT_TRUE(scene.spawner->IsPreviewing());
    // Closing ends the window's hold on the game even though the preview goes on.
    EXPECT_FALSE(scene.state->IsUIMode());
    EXPECT_FALSE(scene.state->IsInteractionBlocked());
}

TEST(Catalogue, AToolIsEquippedOnceUnlessItAllowsCopiesAndEveryNewCopyCounts) {
    for (const bool duplicates : {false, true}) {
        SCOPED_TRACE(duplicates);
        Scene scene(Database({Scene::Tool("pistol", duplicates), Scene::Tool("hammer", false)}));
        const ItemPtr pistol = scene.database->items[0];
        // These two clicks reach the system with the window still closed and fill slots 0 and 1,
        // which leaves the hammer in hand. The third comes with it open, to show that choosing a
        // tool closes it.
        scene.catalogue.system->OnItemClicked(pistol);
        scene.catalogue.system->OnItemClicked(scene.database->items[1]);
        scene.OpenAndSettle();
        scene.catalogue.system->OnItemClicked(pistol);
        scene.world.Run(1s);
        EXPECT_FALSE(scene.catalogue.window->IsOpen());
        // Without copies the second pistol click goes back to slot 0 and leaves 2 slots and a
        // count of 2. With copies it adds slot 2, makes it current and raises the count to 3.
        EXPECT_EQ(scene.inventory->Slots().size(), duplicates ? 3u : 2u);
        EXPECT_EQ(scene.inventory->CurrentSlotIndex(), duplicates ? 2 : 0);
        EXPECT_EQ(scene.adverts->spawnedObjects, duplicates ? 3 : 2);
    }
}

TEST(Catalogue, AToolWithoutItsPartsLeavesTheWindowOpen) {
    // Each item lacks a different part: a template without the tool component, a component without
    // its data, and no template at all. The casts are needed because Tool returns pointers to
    // const.
    auto noTool = std::const_pointer_cast<ItemDefinition>(Scene::Tool("plain", false));
    noTool->prefab = Template::Make("plain", [](SceneObject&) {});
    auto noData = std::const_pointer_cast<ItemDefinition>(Scene::Tool("bare", false));
    noData->prefab = Template::Make("bare", [](SceneObject& root) { root.Add<BaseTool>(); });
    auto noPrefab = std::const_pointer_cast<ItemDefinition>(Scene::Tool("none", false));
    noPrefab->prefab = nullptr;
    Scene scene(Database({noTool, noData, noPrefab}));
    scene.OpenAndSettle();
    // The first element spells out the pair's type, from which the list's type is deduced; the
    // other two convert to it.
    for (const auto& [item, message] : {std::pair{ItemPtr(noTool), "Tool doesn't have a BaseTool Component"},
                                        {ItemPtr(noData), "Tool bare has no BaseToolDataSO assigned"},
                                        {ItemPtr(noPrefab), "Tool prefab is null"}}) {
        scene.catalogue.system->OnItemClicked(item);
        // Exactly one message per click shows that the item was refused at its own check and did
        // not run on into another.
        EXPECT_EQ(scene.world.log.Take(message), 1) << message;
    }
    scene.world.Run(1s);
    EXPECT_TRUE(scene.catalogue.window->IsOpen());
    EXPECT_TRUE(scene.inventory->Slots().empty());
}

TEST(Catalogue, ThePressTogglesTheWindowOnlyWhileGameInputIsFree) {
    Scene scene(Database({Scene::Entry("crate", "props")}));
    // The token stands for this one lock and is what releases it. The blocks checked at the end
    // are therefore the open window's own.
    LockToken paused = scene.state->LockGameInput();
    scene.input->OnInventoryDown();
    scene.world.Run(1s);
    EXPECT_FALSE(scene.catalogue.window->IsOpen());
    scene.state->UnlockGameInput(paused);
    scene.input->OnInventoryDown();
    scene.world.Run(1s);
    EXPECT_TRUE(scene.catalogue.window->IsOpen());
    EXPECT_TRUE(scene.state->IsUIMode());
    EXPECT_TRUE(scene.state->IsInteractionBlocked());
}

TEST(Catalogue, ToggledAgainWhileOpeningItStillHandsBackEveryLock) {
    Scene scene(Database({Scene::Entry("crate", "props")}));
    scene.input->OnInventoryDown();
    // A frame between the presses lets the first be handled, so the second arrives about 1/60 s
    // into the opening. The window is expected to end up open regardless.
    scene.world.Step();
    scene.input->OnInventoryDown();
    scene.world.Step();
    scene.world.Run(1s);
    EXPECT_TRUE(scene.catalogue.window->IsOpen());
    // One close has to undo whatever both presses took. Had the second press added a lock of its
    // own, UI mode or the interaction block would remain after the window is gone.
    scene.catalogue.controller->CloseInventory();
    scene.world.Run(1s);
    EXPECT_FALSE(scene.catalogue.window->IsOpen());
    EXPECT_FALSE(scene.state->IsUIMode());
    EXPECT_FALSE(scene.state->IsInteractionBlocked());
}

}  // namespace
}  // namespace rf
