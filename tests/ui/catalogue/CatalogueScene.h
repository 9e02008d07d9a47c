/*
 * Sets up a small game around the catalogue window so that tests can click, open and inspect it.
 * Entry and Tool make items for the database that the constructor takes; the constructor then
 * loads a scene whose builder, Build, creates the objects and fills the public references.
 * TabTitles and Sections read the finished window back as plain text for comparison.
 */
#pragma once

#include "gameplay/catalogue/SpawnFixture.h"
#include "platform/canvas/Canvas.h"
#include "ui/catalogue/CatalogueViews.h"
#include "ui/catalogue/CatalogueWindowLayout.h"
#include "ui/catalogue/InventorySystem.h"
#include "ui/catalogue/InventoryUIController.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UITabGroup.h"
#include "ui/windows/UIWindow.h"

namespace rf {

/// A game scene with the catalogue window over a database made in code, the player's slots, a spawner and the
/// touch input.
class CatalogueScene {
public:
    // The body runs after all members exist, which Build needs, as it assigns references declared
    // after `world`. The registered builder keeps `this`, so that scene must not be loaded again
    // once this object is gone. The closing step gives the new objects one frame before a test
    // touches them.
    explicit CatalogueScene(std::shared_ptr<ItemDatabase> items) : database(std::move(items)) {
        Scenes::SetProject([](SceneObject& root) { root.Add<BusInstaller>(); });
        world.LoadScene([this] { Build(); });
        world.Step();
    }

    /// An entry of a category and a sub-category, with a crate for its template.
    static ItemPtr Entry(const std::string& key, const std::string& category, const std::string& sub = {}) {
        auto entry = std::make_shared<ItemDefinition>();
        entry->assetName = entry->key = key;
        entry->categoryId = category;
        entry->subCategoryId = sub;
        entry->prefab = SpawnWorld::Crate();
        return entry;
    }

    /// A tool entry whose template has its data and a recording tool.
    static ItemPtr Tool(const std::string& key, bool allowDuplicates) {
        // The template's builder holds this data by shared pointer, so it outlives the call, and
        // all tools made from the template share the one object.
        auto data = std::make_shared<BaseToolDataSO>();
        data->Prefab = Template::Make(key + "Model", [](SceneObject&) {});
        auto entry = std::make_shared<ItemDefinition>();
        entry->assetName = entry->key = key;
        entry->categoryId = "tools";
        entry->itemType = ItemType::Tool;
        entry->allowDuplicates = allowDuplicates;
        entry->prefab = Template::Make(key, [data](SceneObject& root) {
            root.AddWith<BaseTool>([&](BaseTool& tool) { tool.baseToolData = data; });
            root.Add<RecordingTool>();
        });
        return entry;
    }

    /// The titles of the tab buttons, in order.
    std::vector<std::string> TabTitles() const {
        std::vector<std::string> titles;
        for (const Ref<UIButton>& tab : catalogue.tabs->Tabs()) {
            titles.push_back(tab->Owner().Get<CategoryButtonView>()->title->Text());
        }
        return titles;
    }

    /// Each section's header and its tiles' keys, as "Header: a b".
    std::vector<std::string> Sections(const std::string& categoryId) const {
        // Walks the page's children as sections and theirs as tiles, so a child without the
        // expected view would be dereferenced as null. Each key brings its own leading space: a
        // section without tiles reads "Header:".
        std::vector<std::string> sections;
        for (const SceneObject* section : catalogue.system->Page(categoryId)->ContentRoot()->Owner().Children()) {
            const SubCategoryView& view = *section->Get<SubCategoryView>();
            std::string line = view.header->Text() + ":";
            for (const SceneObject* tile : view.ContentRoot()->Owner().Children()) {
                line += " " + tile->Get<ItemView>()->Item()->key;
            }
            sections.push_back(line);
        }
        return sections;
    }

    // Opening takes several frames; the second that follows is 60 of them at the default frame
    // time.
    void OpenAndSettle() {
        catalogue.controller->OpenInventory();
        world.Run(1s);
    }

    // Declared before the world, so the database is still held here while the world is torn down.
    std::shared_ptr<ItemDatabase> database;
    TestWorld world;
    CatalogueWindow catalogue;
    Ref<GameState> state;
    Ref<PlayerInventory> inventory;
    Ref<SpawnManager> spawner;
    Ref<MobileInputProvider> input;
    Ref<AdvertisementManager> adverts;

private:
    // The installer is added first and its references are filled in as their objects come into
    // being, the window's controller last. A new reference can be set only after its object is
    // created.
    void Build() {
        SceneObject& root = SceneObject::Create("Scene");
        SceneContextInstaller& installer = root.Add<SceneContextInstaller>();
        installer.sceneReferences = &root.Add<SceneReferences>();
        installer.inputService = &root.Add<InputService>();
        // The input service and the tests get the same provider, so a press sent through `input`
        // reaches the game as a touch would.
        installer.inputService->mobileInputProvider = input = &root.Add<MobileInputProvider>();
        installer.gameState = state = &root.Add<GameState>();
        installer.spawnManager = spawner = &root.Add<SpawnManager>();
        adverts = &SceneObject::Create("Adverts").Add<AdvertisementManager>();
        SceneObject& view = SceneObject::Create("View");
        installer.sceneReferences->MainCameraView = &view;
        SceneObject& player = SceneObject::Create("Player");
        SceneObject& holder = player.AddChild("ToolHolder");
        PlayerToolController& tools = player.Add<PlayerToolController>();
        // The controller and the holder are made beforehand, because the inventory's fields are
        // set in the callback and not after it has been added.
        inventory = &player.AddWith<PlayerInventory>([&](PlayerInventory& slots) {
            slots.toolController = &tools;
            slots.toolHolder = &holder;
        });
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.Add<Canvas>();
        catalogue = BuildCatalogueWindow(canvas, database);
        installer.inventoryUIController = catalogue.controller;
    }
};

}  // namespace rf
