/*
 * Reads the categories and sub-categories from JSON and finds them by id. The lookups walk the
 * lists in their stored order and compare ids exactly, so no index has to be rebuilt after an
 * edit.
 */
#include "gameplay/catalogue/CategoryDatabase.h"

#include <algorithm>

#include "platform/core/Json.h"

namespace rf {

void CategoryDatabase::CategoryEntry::Read(JsonObject& json) {
    json.Required("id", id);
    json.Field("displayName", displayName);
    json.Field("order", order);
}

void CategoryDatabase::SubCategoryEntry::Read(JsonObject& json) {
    json.Required("id", id);
    json.Field("mainCategoryId", mainCategoryId);
    json.Field("displayName", displayName);
    json.Field("order", order);
}

void CategoryDatabase::Read(JsonObject& json) {
    json.Field("categories", categories);
    json.Field("subCategories", subCategories);
}

const CategoryDatabase::CategoryEntry* CategoryDatabase::FindCategory(std::string_view id) const {
    const auto found = std::ranges::find(categories, id, &CategoryEntry::id);
    // Points into the vector itself, so adding or removing entries may leave the pointer dangling;
    // look the entry up again after such a change.
    return found == categories.end() ? nullptr : &*found;
}

const CategoryDatabase::SubCategoryEntry* CategoryDatabase::FindSubCategory(std::string_view id) const {
    const auto found = std::ranges::find(subCategories, id, &SubCategoryEntry::id);
    return found == subCategories.end() ? nullptr : &*found;
}

}  // namespace rf
