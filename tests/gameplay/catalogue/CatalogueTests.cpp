/*
 * Checks the item catalogue at two levels: small databases and JSON texts made in the tests, and
 * the authored asset files. The first kind pins down the lookup rules, the parsing errors and the
 * averaging of icon colours. The second walks through the shipped entries and compares them with
 * the lists of names kept here, so adding or renaming an item means changing those lists too.
 * Problems that loading tolerates are counted through the test world's log, while malformed fields
 * are expected to throw.
 */
#include <gmock/gmock.h>

#include <set>

#include "gameplay/catalogue/ItemDatabase.h"
#include "gameplay/tools/BaseToolDataSO.h"
#include "platform/canvas/CanvasTexture.h"
#include "platform/core/Assets.h"
#include "platform/core/Json.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

// Fills a default-constructed record, so a field absent from the text keeps its default. The file
// name is only a label for error messages; nothing is opened under it.
template <class T>
T ParseAs(std::string_view text, const std::string& file) {
    T record;
    JsonValue::Parse(text, file, [&](const JsonValue& json) { ReadJson(json, record); });
    return record;
}

std::shared_ptr<ItemDefinition> Entry(int id, std::string key) {
    auto entry = std::make_shared<ItemDefinition>();
    entry->id = id;
    entry->key = std::move(key);
    return entry;
}

TEST(ItemDatabase, LookupsFindTheLastEntryOfAnIdOrKeyExactly) {
    ItemDatabase database;
    // The first entry shares its key with the second and its id with the last, so once the lookups
    // are built neither its id nor its key leads to it. The null in the list must be passed over.
    const auto first = Entry(1, "crate"), second = Entry(2, "crate"), unnamed = Entry(3, ""),
               renumbered = Entry(1, "bomb");
    database.items = {first, nullptr, second, unnamed, renumbered};
    EXPECT_EQ(database.GetById(1), nullptr) << "nothing before the lookups are built";
    database.BuildLookups();

    EXPECT_EQ(database.GetByKey("crate"), second);
    EXPECT_EQ(database.GetByKey("Crate"), nullptr);
    EXPECT_EQ(database.GetById(3), unnamed);
    EXPECT_EQ(database.GetByKey(""), nullptr) << "an empty key is found by id only";
    EXPECT_EQ(database.GetById(1), renumbered);
    EXPECT_EQ(database.GetByKey("bomb"), renumbered);
    EXPECT_EQ(database.GetById(4), nullptr);
}

TEST(ItemDatabase, TheAuthoredCatalogueHoldsEveryEntryInItsCategories) {
    TestWorld world;
    const auto database = Assets::Load<ItemDatabase>(ItemDatabase::assetPath);
    // The templates come with the code that owns them, and none is registered here.
    EXPECT_EQ(world.log.Take("no template is named"), static_cast<int>(database->items.size()));
    ASSERT_TRUE(database->categoryDatabase);
    const CategoryDatabase& categories = *database->categoryDatabase;

    const std::set<std::string> tools{"pistol", "rifle", "carbine", "shotgun", "launcher",
                                      "hammer", "blade", "grenade", "physgun", "toolgun"};
    const std::set<std::string> others{"bomb",   "crate",   "barrel", "showcase", "stone_block",
                                       "pillar", "barrier", "tyres",  "target",   "wall",
                                       "tower",  "house",   "car",    "npc",      "ragdoll"};
    std::set<int> ids;
    for (const ItemPtr& item : database->items) {
        ASSERT_TRUE(item);
        SCOPED_TRACE(item->key);
        EXPECT_EQ(item->assetName, item->key);
        EXPECT_TRUE(ids.insert(item->id).second) << "ids are unique";
        // A lookup returns the last entry with a key, so this also fails for the earlier of two
        // items that share one.
        EXPECT_EQ(database->GetByKey(item->key), item);
        // Compares two truth values, so it catches a tool that is marked as something else as well
        // as another item that is marked as a tool.
        EXPECT_EQ(item->itemType == ItemType::Tool, tools.contains(item->key));
        EXPECT_TRUE(tools.contains(item->key) || others.contains(item->key));
        const auto* category = categories.FindCategory(item->categoryId);
        ASSERT_TRUE(category);
        EXPECT_FALSE(category->ShownName().empty());
        if (!item->subCategoryId.empty()) {
            const auto* sub = categories.FindSubCategory(item->subCategoryId);
            ASSERT_TRUE(sub);
            EXPECT_EQ(sub->mainCategoryId, item->categoryId);
        }
    }
    // Closes the proof: each key is known and none occurs twice, so a matching count of 10 + 15 =
    // 25 means that no listed name is missing from the catalogue.
    EXPECT_EQ(database->items.size(), tools.size() + others.size());
    for (const std::string& tool : tools) {
        SCOPED_TRACE(tool);
        const auto data = Assets::Load<BaseToolDataSO>("tools/" + tool);
        // The tool data names a template of its own, so each load adds exactly one message, apart
        // from those counted for the items above.
        EXPECT_EQ(world.log.Take("BaseToolDataSO '" + tool + "': no template is named '" + tool + "'"), 1);
        EXPECT_LT(data->CameraRecoilSettings.RecoilX, 0.0f) << "every use turns the view up";
    }
    EXPECT_EQ(database->GetByKey("rifle")->crosshairType, CrosshairType::Rifle);
    EXPECT_EQ(database->GetByKey("shotgun")->crosshairType, CrosshairType::Shotgun);
}

TEST(ItemDefinition, ReadsItsFieldsAndNamesTheFileAndKeyOfAFault) {
    TestWorld world;
    // Registered before parsing, because the "prefab" field is resolved by name while the text is
    // read.
    const TemplatePtr crate = Template::Register("test_crate", [](SceneObject&) {});
    const auto item = ParseAs<ItemDefinition>(
        R"({"id": 7, "key": "crate", "itemType": "Tool", "crosshairType": "Shotgun", "prefab": "test_crate",
            "iconAverageColor": "#ff0000", "spawnPositionOffset": [0, 0.5, 0]})",
        "catalogue/items/crate.json");
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(item.itemType, ItemType::Tool);
    EXPECT_EQ(item.crosshairType, CrosshairType::Shotgun);
    EXPECT_EQ(item.prefab, crate);
    EXPECT_EQ(item.iconAverageColor, colors::red);
    EXPECT_EQ(item.spawnPositionOffset, Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(ItemDefinition().iconAverageColor, colors::white);

    // Three kinds of fault: a field that doesn't exist, a value of the wrong type and an unknown
    // enum name. Each is paired with the key that the error has to mention.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"id": 1, "colour": "#fff"})", "colour"},
        {R"({"id": "one"})", "id"},
        {R"({"itemType": "Weapon"})", "itemType"},
    };
    for (const auto& [text, key] : faults) {
        SCOPED_TRACE(text);
        try {
            ParseAs<ItemDefinition>(text, "catalogue/items/broken.json");
            // Reached only if parsing did not throw. An exception of another type isn't caught
            // here and fails the test as well.
            ADD_FAILURE() << "read without complaint";
        } catch (const AssetError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("catalogue/items/broken.json"));
            EXPECT_THAT(error.what(), testing::HasSubstr(key));
        }
    }
}

TEST(ItemDatabase, AMissingEntryOrTemplateIsLoggedAndLeftOut) {
    TestWorld world;
    // The list mixes a path without a file, a null and the authored crate. The null passes without
    // a message of its own being expected, and the missing category database doesn't stop the
    // items from being read.
    const auto database = ParseAs<ItemDatabase>(
        R"({"categoryDatabase": "catalogue/NoSuchCategories", "items": ["catalogue/items/no_such_item", null,
            "catalogue/items/crate"]})",
        "catalogue/TestDatabase.json");
    EXPECT_EQ(world.log.Take("[ItemDatabase] The item 'catalogue/items/no_such_item' has no file"), 1);
    EXPECT_EQ(world.log.Take("[ItemDatabase] The category database"), 1);
    EXPECT_EQ(world.log.Take("[Catalogue] ItemDefinition 'crate': no template is named 'crate'"), 1);
    // Entries that can't be loaded stay as null slots, so the crate keeps index 2. It is found by
    // key without a call to BuildLookups, so reading the database has already built the lookups.
    ASSERT_EQ(database.items.size(), 3u);
    EXPECT_EQ(database.items[0], nullptr);
    EXPECT_EQ(database.GetByKey("crate"), database.items[2]);
    EXPECT_EQ(database.items[2]->prefab, nullptr);
}

TEST(ItemDefinition, TheIconsAverageColourCountsOnlyPixelsThatShow) {
    // Lays the pixels out as a single row, as wide as their number.
    const auto texture = [](std::vector<Color32> pixels) {
        return CanvasTexture::FromPixels("icon", {static_cast<int>(pixels.size()), 1}, pixels);
    };
    const struct {
        const char* name;
        std::shared_ptr<CanvasTexture> icon;
        Color expected;
    } cases[] = {
        {"no texture", nullptr, colors::white},
        {"no pixels", CanvasTexture::Named("icon", {0, 0}), colors::white},
        {"all transparent", texture({{255, 0, 0, 0}, {0, 0, 255, 25}}), colors::white},
        {"alpha 0.1 counts, below it not",
         texture({{255, 0, 0, 26}, {0, 0, 255, 255}, {0, 255, 0, 25}}),
         {0.5f, 0.0f, 0.5f, 1.0f}},
        {"alpha is ignored", texture({{51, 102, 153, 128}}), {0.2f, 0.4f, 0.6f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Color average = AverageIconColor(c.icon.get());
        EXPECT_NEAR(average.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(average.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(average.b, c.expected.b, 1e-6f);
        EXPECT_EQ(average.a, 1.0f);
    }
}

}  // namespace
}  // namespace rf
