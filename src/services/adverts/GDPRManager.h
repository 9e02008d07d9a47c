#pragma once

#include <memory>
#include <optional>

#include "platform/online/ConsentService.h"
#include "platform/scene/Component.h"

namespace rf {

/// Asks the user's consent to personalised adverts where the region requires it: once per start, it updates the
/// consent information, loads the form if there is one, and shows it when consent is required. Each failing step
/// logs and ends the flow. The advert manager neither waits for it nor reads its result.
class GDPRManager : public Component {
public:
    std::shared_ptr<IConsentForm> _consentForm;  ///< Empty until a form has loaded.

    void OnStart() override;

private:
    Task<> RequestConsent();
    void OnConsentInfoUpdated(std::optional<ConsentError> error);
    void OnFormLoaded(std::shared_ptr<IConsentForm> form, std::optional<ConsentError> error);
};

}  // namespace rf
