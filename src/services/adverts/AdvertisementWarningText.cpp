/*
 * Turns the advert manager's calls into a single look and passes it whole to the view after each
 * change. OnStart hides the widget and registers it with the manager, if there is one.
 */
#include "services/adverts/AdvertisementWarningText.h"

#include "services/adverts/AdvertisementManager.h"

namespace rf {

void AdvertisementWarningText::OnStart() {
    Hide();
    if (AdvertisementManager* const manager = AdvertisementManager::Instance->Get()) manager->warningText = this;
}

void AdvertisementWarningText::UpdateWarning(int difference) {
    _look.iconShown = true;
    _look.text.clear();
    // 3 or more left gives the far colour, 2 the middle one, and 1, 0 or less the close one.
    if (difference > 2) {
        _look.iconColor = _iconColorFar;
    } else if (difference == 2) {
        _look.iconColor = _iconColorMid;
    } else {
        _look.iconColor = _iconColorClose;
    }
    Present();
}

void AdvertisementWarningText::ShowCountdownNumber(int number) {
    _look.iconShown = true;
    _look.iconImageEnabled = false;
    _look.textShown = true;
    _look.text = std::to_string(number);
    Present();
}

void AdvertisementWarningText::Hide() {
    _look.iconShown = false;
    // Undoes what the countdown switched off, since UpdateWarning does not turn the image back on.
    _look.iconImageEnabled = true;
    _look.textShown = false;
    _look.text.clear();
    Present();
}

void AdvertisementWarningText::Present() {
    if (IAdvertWarningView* const view = _view) view->Present(_look);
}

}  // namespace rf
