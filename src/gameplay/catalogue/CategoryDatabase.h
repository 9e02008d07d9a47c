#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rf {

class JsonObject;
struct Sprite;

/// The catalogue's categories and their sub-categories, with the names and the order that the window shows them in.
/// Read from "catalogue/CategoryDatabase.json".
class CategoryDatabase {
public:
    struct CategoryEntry {
        std::string id;
        std::string displayName;  ///< The id is shown when empty.
        int32_t order = 0;        ///< Lower first.
        std::shared_ptr<const Sprite> icon;

        const std::string& ShownName() const { return displayName.empty() ? id : displayName; }
        void Read(JsonObject& json);
    };

    struct SubCategoryEntry {
        std::string id;
        std::string mainCategoryId;  ///< For authoring only: the window does not check it.
        std::string displayName;     ///< The id is shown when empty.
        int32_t order = 0;           ///< Lower first.

        const std::string& ShownName() const { return displayName.empty() ? id : displayName; }
        void Read(JsonObject& json);
    };

    std::vector<CategoryEntry> categories;
    std::vector<SubCategoryEntry> subCategories;

    /// The first of each id, or null.
    const CategoryEntry* FindCategory(std::string_view id) const;
    const SubCategoryEntry* FindSubCategory(std::string_view id) const;

    void Read(JsonObject& json);
};

}  // namespace rf
