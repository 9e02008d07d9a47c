#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/catalogue/CategoryDatabase.h"
#include "gameplay/catalogue/ItemDefinition.h"

namespace rf {

using ItemPtr = std::shared_ptr<const ItemDefinition>;

/// Every entry of the game's catalogue, in authored order, with lookups by id and by key.
/// Read from "catalogue/ItemDatabase.json": `Assets::Load<ItemDatabase>(ItemDatabase::assetPath)`.
class ItemDatabase {
public:
    static constexpr std::string_view assetPath = "catalogue/ItemDatabase";

    std::shared_ptr<const rf::CategoryDatabase> categoryDatabase;
    std::vector<ItemPtr> items;  ///< May hold empty slots, which the lookups skip.

    /// Null while the lookups are not built, or for an unknown value. Keys match exactly, case and all.
    ItemPtr GetById(int32_t id) const;
    ItemPtr GetByKey(std::string_view key) const;

    /// Makes both lookups anew from `items`; a later entry with the same id or key replaces the earlier one.
    /// Loading does this; call it again after editing `items`.
    void BuildLookups();

    /// An entry that names a missing file is logged and left out, so that one lost entry costs only itself.
    void Read(JsonObject& json);

private:
    std::unordered_map<int32_t, ItemPtr> _byId;
    std::unordered_map<std::string, ItemPtr> _byKey;
};

}  // namespace rf
