#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/catalogue/CategoryDatabase.h"
#include "gameplay/catalogue/ItemDatabase.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/Template.h"

namespace rf {

class CategoryView;
class InventoryUIController;
class SceneReferences;
class SpawnManager;
class UITabGroup;

/// The catalogue window's contents: a tab for each category that holds entries, and on its page a titled section
/// for each sub-category, of tiles. Built once, when created. A tile's click starts a placement preview of an object
/// or equips a tool, and closes the window.
class InventorySystem : public Component {
public:
    std::shared_ptr<const rf::ItemDatabase> itemDatabase;
    Ref<RectTransform> categoryButtonsRoot;
    Ref<RectTransform> categoriesRoot;
    Ref<UITabGroup> categoryTabGroup;  ///< Optional; switches the pages.
    TemplatePtr categoryButtonPrefab;  ///< Its root carries a CategoryButtonView.
    TemplatePtr categoryPrefab;        ///< A CategoryView.
    TemplatePtr subCategoryPrefab;     ///< A SubCategoryView.
    TemplatePtr itemPrefab;            ///< An ItemView.

    const std::shared_ptr<const rf::ItemDatabase>& ItemDatabase() const { return itemDatabase; }

    /// Nothing for an empty or unshown id.
    void ShowCategory(const std::string& categoryId);

    /// The shown category ids, in tab order, and the page of the one shown now.
    const std::vector<std::string>& CategoryOrder() const { return _categoryOrder; }
    const std::string& SelectedCategoryId() const { return _selectedCategoryId; }
    CategoryView* Page(const std::string& categoryId) const;

    /// What a tile's click does.
    void OnItemClicked(const ItemPtr& item);

    void Inject(Container& container) override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void BuildLookups();
    void BuildPages();
    void FillPage(CategoryView& page, const std::string& categoryId);
    std::string SectionHeader(const std::string& categoryId, const std::string& groupId) const;
    void BuildTabButtons();
    void OnTabGroupChanged(int index);
    void RebuildLayout(const std::string& categoryId) const;
    void EquipTool(const ItemPtr& item);
    void CloseWindow() const;

    std::unordered_map<std::string, CategoryDatabase::CategoryEntry> _catById;
    std::unordered_map<std::string, CategoryDatabase::SubCategoryEntry> _subById;
    std::unordered_map<std::string, Ref<CategoryView>> _categoryViews;
    std::vector<std::string> _categoryOrder;
    std::string _selectedCategoryId;
    Ref<SpawnManager> _spawnManager;
    Ref<InventoryUIController> _inventoryUIController;
    Ref<SceneReferences> _sceneReferences;
};

}  // namespace rf
