// Building the catalogue's tabs, pages, sections and tiles from the item database.
#include "ui/catalogue/InventorySystem.h"

#include <algorithm>

#include "foundation/composition/SceneReferences.h"
#include "gameplay/catalogue/SpawnManager.h"
#include "platform/canvas/Canvas.h"
#include "platform/injection/Container.h"
#include "ui/catalogue/CatalogueViews.h"
#include "ui/catalogue/InventoryUIController.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UITabGroup.h"

namespace rf {
namespace {

// Sort rank for an id that has no entry in the category database. Such ids come after the entries
// whose order is below 9999, and the tie among them is settled by id.
constexpr int32_t unknownOrder = 9999;

void DestroyChildren(RectTransform& root) {
    // The loop walks a copy of the child list, so it stays valid even if destroying a child alters
    // the original.
    for (SceneObject* child : std::vector(root.Owner().Children())) child->Destroy();
}

/// An instance of `prefab` under `parent`, with the view that its root carries, or null.
template <class View>
View* InstantiateView(const TemplatePtr& prefab, RectTransform& parent) {
    SceneObject& object = prefab->Instantiate({.parent = &parent.Owner()});
    return object.Get<View>();
}

}  // namespace

void InventorySystem::Inject(Container& container) {
    _spawnManager = container.TryResolve<SpawnManager>();
    _inventoryUIController = container.TryResolve<InventoryUIController>();
    _sceneReferences = container.TryResolve<SceneReferences>();
}

// The build order matters. BuildPages takes its names and ranks from the lookups, and
// BuildTabButtons needs both the tab order and the pages that BuildPages leaves behind.
// Subscribing comes before the first selection, so that a change reported by SelectInstant is not
// missed. Without an item or category database nothing is subscribed or built.
void InventorySystem::OnCreated() {
    if (!itemDatabase || !itemDatabase->categoryDatabase) return;
    if (UITabGroup* const tabs = categoryTabGroup) {
        tabs->OnTabChanged.Subscribe(this, [this](int index) { OnTabGroupChanged(index); });
    }
    BuildLookups();
    BuildPages();
    BuildTabButtons();
    if (_categoryOrder.empty()) return;
    if (UITabGroup* const tabs = categoryTabGroup) {
        tabs->SelectInstant(0);
    } else {
        // With no tab group the pages are switched here. The selected id is still empty at this
        // point, so the repeat check in ShowCategory does not stop the first page from showing.
        ShowCategory(_categoryOrder.front());
    }
}

void InventorySystem::OnDestroy() {
    if (UITabGroup* const tabs = categoryTabGroup) tabs->OnTabChanged.UnsubscribeAll(this);
}

void InventorySystem::BuildLookups() {
    _catById.clear();
    _subById.clear();
    const CategoryDatabase& categories = *itemDatabase->categoryDatabase;
    for (const auto& entry : categories.categories) {
        // Entries without an id are left out, since an empty id means "none" to the rest of the
        // class. Of two entries with the same id, the later one wins.
        if (!entry.id.empty()) _catById[entry.id] = entry;
    }
    for (const auto& entry : categories.subCategories) {
        if (!entry.id.empty()) _subById[entry.id] = entry;
    }
}

// Pages follow from the items, not from the list of categories: a category that no item names gets
// no page. If a root or prefab is unset, _categoryOrder stays empty and OnCreated has nothing to
// select.
void InventorySystem::BuildPages() {
    if (!categoriesRoot || !categoryPrefab || !subCategoryPrefab || !itemPrefab) return;
    DestroyChildren(*categoriesRoot);
    _categoryViews.clear();
    _categoryOrder.clear();
    std::vector<CategoryDatabase::CategoryEntry> shown;
    for (const ItemPtr& item : itemDatabase->items) {
        if (!item || item->categoryId.empty()) continue;
        const std::string& id = item->categoryId;
        // Each category id is taken once, however many items share it.
        if (std::ranges::any_of(shown, [&](const auto& entry) { return entry.id == id; })) continue;
        const auto known = _catById.find(id);
        // An id that the database does not list still gets a page. Items in an unlisted "garden"
        // give an entry named "garden" with order 9999, placed by that rank.
        shown.push_back(known != _catById.end()
                            ? known->second
                            : CategoryDatabase::CategoryEntry{.id = id, .displayName = id, .order = unknownOrder});
        shown.back().id = id;
    }
    // Lower order first, then id: "b" with order 2, "a" with order 2 and "c" with order 1 come out
    // as c, a, b.
    std::ranges::stable_sort(
        shown, [](const auto& a, const auto& b) { return a.order != b.order ? a.order < b.order : a.id < b.id; });
    for (const auto& entry : shown) {
        CategoryView* const page = InstantiateView<CategoryView>(categoryPrefab, *categoriesRoot);
        // An instance without a CategoryView enters neither the map nor the order, so each id in
        // _categoryOrder has a page.
        if (!page) continue;
        page->Owner().Get<RectTransform>()->Stretch();
        _categoryViews[entry.id] = page;
        _categoryOrder.push_back(entry.id);
        FillPage(*page, entry.id);
    }
}

void InventorySystem::FillPage(CategoryView& page, const std::string& categoryId) {
    RectTransform* const content = page.ContentRoot();
    if (!content) return;
    DestroyChildren(*content);
    // Items without a sub-category gather under the empty key. Within a group the items keep their
    // database order.
    std::map<std::string, std::vector<ItemPtr>> groups;
    for (const ItemPtr& item : itemDatabase->items) {
        if (item && item->categoryId == categoryId) groups[item->subCategoryId].push_back(item);
    }
    std::vector<std::string> order;
    order.reserve(groups.size());
    for (const auto& [id, items] : groups) order.push_back(id);
    const auto rank = [this](const std::string& id) {
        const auto found = _subById.find(id);
        return found == _subById.end() ? unknownOrder : found->second.order;
    };
    // The group without a sub-category leads, then come the others by rank and then by id. With
    // "lamps" at order 3, "chairs" at order 1 and an unlisted "misc", the page reads: untitled
    // group, chairs, lamps, misc.
    std::ranges::sort(order, [&](const std::string& a, const std::string& b) {
        if (a.empty() != b.empty()) return a.empty();
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    for (const std::string& groupId : order) {
        SubCategoryView* const section = InstantiateView<SubCategoryView>(subCategoryPrefab, *content);
        if (!section) continue;
        section->SetHeader(SectionHeader(categoryId, groupId));
        if (RectTransform* const tiles = section->ContentRoot()) {
            for (const ItemPtr& item : groups[groupId]) {
                if (ItemView* const tile = InstantiateView<ItemView>(itemPrefab, *tiles)) {
                    tile->Bind(item, [this](const ItemPtr& clicked) { OnItemClicked(clicked); });
                }
            }
        }
        // Activated once the header and tiles are in place, which also shows a section whose
        // template is kept inactive.
        section->Owner().SetActive(true);
    }
}

// The group without a sub-category borrows its category's name. An id missing from the lookups is
// shown as it stands.
std::string InventorySystem::SectionHeader(const std::string& categoryId, const std::string& groupId) const {
    if (groupId.empty()) {
        const auto category = _catById.find(categoryId);
        return category == _catById.end() ? categoryId : category->second.ShownName();
    }
    const auto sub = _subById.find(groupId);
    return sub == _subById.end() ? groupId : sub->second.ShownName();
}

void InventorySystem::BuildTabButtons() {
    if (!categoryButtonsRoot || !categoryButtonPrefab) return;
    DestroyChildren(*categoryButtonsRoot);
    UITabGroup* const tabs = categoryTabGroup;
    // Old tabs go first: tabs left in front of the new ones would shift the indexes that
    // OnTabGroupChanged looks up in _categoryOrder.
    if (tabs) tabs->ClearTabs();
    for (const std::string& id : _categoryOrder) {
        CategoryButtonView* const view =
            InstantiateView<CategoryButtonView>(categoryButtonPrefab, *categoryButtonsRoot);
        if (!view) continue;
        const auto known = _catById.find(id);
        view->Bind(known != _catById.end() ? known->second : CategoryDatabase::CategoryEntry{.id = id}, id);
        CategoryView* const page = Page(id);
        if (tabs && page) tabs->AddTab(view->UIButton(), page->Owner().Get<RectTransform>());
    }
}

// Null for an id that has no page; callers check for it.
CategoryView* InventorySystem::Page(const std::string& categoryId) const {
    const auto found = _categoryViews.find(categoryId);
    return found == _categoryViews.end() ? nullptr : found->second.Get();
}

// With a tab group this only passes the request on, and _selectedCategoryId changes when the group
// reports back through OnTabGroupChanged. Without one, the method records the id and switches the
// pages itself.
void InventorySystem::ShowCategory(const std::string& categoryId) {
    const auto index = std::ranges::find(_categoryOrder, categoryId) - _categoryOrder.begin();
    // A failed search yields the list's size as index: with three categories, an unknown id gives
    // 3 and is turned away.
    if (categoryId.empty() || index == std::ssize(_categoryOrder)) return;
    if (UITabGroup* const tabs = categoryTabGroup) {
        tabs->SelectIndex(static_cast<int>(index));
        return;
    }
    if (categoryId == _selectedCategoryId) return;
    _selectedCategoryId = categoryId;
    for (const auto& [id, page] : _categoryViews) {
        if (CategoryView* const view = page) view->Owner().SetActive(id == categoryId);
    }
    RebuildLayout(categoryId);
}

void InventorySystem::OnTabGroupChanged(int index) {
    if (index < 0 || index >= std::ssize(_categoryOrder)) return;
    _selectedCategoryId = _categoryOrder[static_cast<size_t>(index)];
    RebuildLayout(_selectedCategoryId);
}

// The content is marked before the layout runs, so that the pass started here takes it in rather
// than leaving it for later.
void InventorySystem::RebuildLayout(const std::string& categoryId) const {
    const CategoryView* const page = Page(categoryId);
    if (RectTransform* const content = page ? page->ContentRoot() : nullptr) content->MarkLayoutStale();
    CanvasSystem::LayOutNow();
}

}  // namespace rf
