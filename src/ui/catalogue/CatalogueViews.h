#pragma once

#include <functional>
#include <string>

#include "gameplay/catalogue/CategoryDatabase.h"
#include "gameplay/catalogue/ItemDatabase.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/Selectable.h"

namespace rf {

class UIButton;

/// The catalogue's tab button of one category.
class CategoryButtonView : public Component {
public:
    Ref<rf::UIButton> button;  ///< Unset: the one on this object.
    Ref<Image> icon;
    Ref<Label> title;

    /// Titles it with the display name, else the id, shows the icon, and skips the button's entrance.
    void Bind(const CategoryDatabase::CategoryEntry& entry, const std::string& categoryId);
    rf::UIButton* UIButton();
};

/// One category's page.
class CategoryView : public Component {
public:
    Ref<RectTransform> contentRoot;  ///< Holds the sections.

    RectTransform* ContentRoot() const { return contentRoot; }
};

/// One titled section of a page: a sub-category's tiles.
class SubCategoryView : public Component {
public:
    Ref<Label> header;
    Ref<RectTransform> contentRoot;  ///< Holds the tiles.

    RectTransform* ContentRoot() const { return contentRoot; }
    void SetHeader(const std::string& text);
};

/// One clickable tile of an entry.
class ItemView : public Component {
public:
    using ClickHandler = std::function<void(const ItemPtr&)>;

    Ref<Button> button;  ///< Unset: the one on this object.
    Ref<Image> icon;
    Ref<Image> background;
    Ref<Label> title;

    /// Shows the entry, tints the background with its average colour, and makes a click call `onClick` with it.
    void Bind(const ItemPtr& item, ClickHandler onClick);
    const ItemPtr& Item() const { return _item; }

private:
    void HandleClick() const;

    ItemPtr _item;
    ClickHandler _onClick;
};

}  // namespace rf
