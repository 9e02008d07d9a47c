/*
 * Builds the advert badge in code and applies each look it is given. Create lays a mark and a
 * number over a dark panel, then connects the view to the widget it returns. Present copies a look
 * into colours, text and active flags, skipping references that are empty.
 */
#include "services/adverts/AdvertWarningView.h"

#include "ui/UITheme.h"

namespace rf {

void AdvertWarningView::Present(const AdvertWarningLook& look) {
    if (SceneObject* const badge = icon) badge->SetActive(look.iconShown);
    if (Image* const image = iconImage) {
        image->SetColour(look.iconColor);
        // Switches the whole object, so the "AD" text placed in the mark is hidden along with the
        // image.
        image->Owner().SetActive(look.iconImageEnabled);
    }
    if (Label* const label = text) {
        label->SetText(look.text);
        label->Owner().SetActive(look.textShown);
    }
}

AdvertisementWarningText& AdvertWarningView::Create(SceneObject& parent) {
    using namespace UITheme;
    RectTransform& rect = Child(parent, "AdvertWarning");
    rect.Place({0.5f, 1}, {0, -margin - 36}, {72, 72});
    // Not a raycast target, so the panel does not catch presses meant for what lies beneath.
    Fill(rect.Owner(), {0.06f, 0.07f, 0.09f, 0.7f}).raycastTarget = false;
    RectTransform& mark = Child(rect.Owner(), "Mark");
    mark.Stretch({14, 14}, {14, 14});
    Image& image = Fill(mark.Owner(), colors::white);
    image.raycastTarget = false;
    FillText(mark.Owner(), "AD", smallSize, accentText);
    Label& number = FillText(rect.Owner(), "", headingSize, colors::white);
    AdvertWarningView& view = rect.Owner().AddWith<AdvertWarningView>([&](AdvertWarningView& v) {
        v.icon = &rect.Owner();
        v.iconImage = image;
        v.text = number;
    });
    return rect.Owner().AddWith<AdvertisementWarningText>(
        [&](AdvertisementWarningText& widget) { widget._view = &view; });
}

}  // namespace rf
