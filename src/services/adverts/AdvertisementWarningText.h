#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace rf {

/// What the warning widget shows: the icon object, its image and colour, and the countdown label.
struct AdvertWarningLook {
    bool iconShown = false;
    bool iconImageEnabled = true;
    Color iconColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool textShown = false;
    std::string text;

    bool operator==(const AdvertWarningLook&) const = default;
};

/// Draws the warning widget. The canvas implements it over the HUD's icon and label.
class IAdvertWarningView {
public:
    virtual ~IAdvertWarningView() = default;
    virtual void Present(const AdvertWarningLook& look) = 0;
};

/// The HUD icon that warns of a coming advert, in colours that change as the actions run out, and that counts down
/// 3, 2, 1 before it. One in each game scene; the advert manager drives the one that started last.
class AdvertisementWarningText : public Component {
public:
    Ref<IAdvertWarningView> _view;  ///< Without one the widget keeps its look to itself.
    Color _iconColorFar{1.0f, 1.0f, 1.0f, 1.0f};
    Color _iconColorMid{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    Color _iconColorClose{1.0f, 0.0f, 0.0f, 1.0f};

    /// Shows the icon in the colour for `difference` actions left, and no number.
    void UpdateWarning(int difference);

    /// Shows `number` in place of the icon's image.
    void ShowCountdownNumber(int number);
    void Hide();

    const AdvertWarningLook& Look() const { return _look; }

    void OnStart() override;

private:
    void Present();

    AdvertWarningLook _look;
};

}  // namespace rf
