/*
 * Fills the catalogue's tabs, section headings and tiles from the entries they stand for. A label,
 * image or button that a view was not given is skipped, so a template may leave parts out; a
 * button is first looked up on the view's own object. Binding an entry ends by switching that
 * object on, and a tile keeps its item and handler for the click.
 */
#include "ui/catalogue/CatalogueViews.h"

#include "platform/scene/SceneObject.h"
#include "ui/catalogue/ModelIcons.h"
#include "ui/widgets/UIButton.h"

namespace rf {

rf::UIButton* CategoryButtonView::UIButton() {
    if (!button) button = Owner().Get<rf::UIButton>();
    return button;
}

void CategoryButtonView::Bind(const CategoryDatabase::CategoryEntry& entry, const std::string& categoryId) {
    if (Label* const label = title) label->SetText(entry.displayName.empty() ? categoryId : entry.displayName);
    if (Image* const image = icon) {
        if (entry.icon) image->SetSprite(*entry.icon);
        // Without a picture the icon's object is hidden, which also keeps an earlier entry's
        // sprite from showing.
        image->Owner().SetActive(entry.icon != nullptr);
    }
    Owner().SetActive(true);
    if (rf::UIButton* const own = UIButton()) own->SkipIntro();
}

void SubCategoryView::SetHeader(const std::string& text) {
    if (Label* const label = header) label->SetText(text);
}

void ItemView::Bind(const ItemPtr& item, ClickHandler onClick) {
    _item = item;
    _onClick = std::move(onClick);
    if (!item) return;
    if (Label* const label = title) label->SetText(item->ShownName());
    if (Image* const image = icon) {
        // An entry without a drawn icon shows its model, as the catalogue's pictures all do.
        if (item->icon) {
            image->SetSprite(*item->icon);
        } else if (const CanvasTexturePtr picture = ModelIcons::For(item->prefab)) {
            image->SetTexture(picture);
        }
    }
    if (Image* const back = background) {
        const Color& average = item->iconAverageColor;
        back->SetColour({average.r, average.g, average.b, 0.3f});
    }
    if (!button) button = Owner().Get<Button>();
    if (Button* const clickable = button) {
        // Drops the earlier subscription, so that a tile bound again runs HandleClick once per
        // click.
        clickable->OnClick.Clear();
        clickable->OnClick.Subscribe(this, [this] { HandleClick(); });
    }
    Owner().SetActive(true);
}

void ItemView::HandleClick() const {
    if (_onClick) _onClick(_item);
}

}  // namespace rf
