#pragma once

#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "services/adverts/AdvertisementWarningText.h"

namespace rf {

/// The HUD's sign that an advert is near: a badge whose colour warms as the advert nears, and the countdown's
/// number in place of its mark.
class AdvertWarningView : public Component, public IAdvertWarningView {
public:
    Ref<SceneObject> icon;  ///< Shown while the warning is.
    Ref<Image> iconImage;   ///< Tinted; hidden during the countdown.
    Ref<Label> text;

    void Present(const AdvertWarningLook& look) override;

    /// Builds the widget, hidden, at the top of the HUD, with its AdvertisementWarningText.
    static AdvertisementWarningText& Create(SceneObject& parent);
};

}  // namespace rf
