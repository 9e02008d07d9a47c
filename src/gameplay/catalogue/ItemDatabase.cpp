/*
 * Loads the catalogue's entries and indexes them by id and by key. Read fills the list, then
 * builds both maps, which share ownership of the definitions with it.
 */
#include "gameplay/catalogue/ItemDatabase.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

/// The name of a data asset, or null; a name without its file is logged and read as null.
template <class T>
std::shared_ptr<const T> ReadOptionalAsset(const JsonValue& json, std::string_view what) {
    if (json.IsNull()) return nullptr;
    const std::string name = json.AsString();
    // Checked before the asset is read, so a missing file ends here as a null.
    if (!Assets::Exists(name + ".json")) {
        Log::Error("[ItemDatabase] The {} '{}' has no file; it is left out.", what, name);
        return nullptr;
    }
    std::shared_ptr<const T> asset;
    ReadJson(json, asset);
    return asset;
}

}  // namespace

ItemPtr ItemDatabase::GetById(int32_t id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

ItemPtr ItemDatabase::GetByKey(std::string_view key) const {
    // The map hashes std::string only, so the view is copied for the search.
    const auto found = _byKey.find(std::string(key));
    return found == _byKey.end() ? nullptr : found->second;
}

void ItemDatabase::BuildLookups() {
    _byId.clear();
    _byKey.clear();
    for (const ItemPtr& item : items) {
        if (!item) continue;
        _byId[item->id] = item;
        // Entries without a key are found by id alone; indexed, they would replace one another
        // under the empty key.
        if (!item->key.empty()) _byKey[item->key] = item;
    }
}

void ItemDatabase::Read(JsonObject& json) {
    if (const auto value = json.Take("categoryDatabase")) {
        categoryDatabase = ReadOptionalAsset<CategoryDatabase>(*value, "category database");
    }
    // Cleared even when "items" is absent, so a repeated read keeps no old entries.
    items.clear();
    if (const auto value = json.Take("items")) {
        for (const JsonValue& element : value->AsArray())
            items.push_back(ReadOptionalAsset<ItemDefinition>(element, "item"));
    }
    BuildLookups();
}

}  // namespace rf
