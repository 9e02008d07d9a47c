#pragma once

#include <memory>

#include "platform/online/ConsentService.h"

namespace rf {

/// The consent service as it runs here: where the device reports a network, consent is required until the player
/// answers the consent prompt once in the run; without one, there is nobody to consent to and no form.
class LocalConsentService final : public IConsentService, public std::enable_shared_from_this<LocalConsentService> {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCompleted onUpdated) override;
    bool IsConsentFormAvailable() const override;
    ConsentStatus Status() const override { return _status; }
    void LoadForm(FormLoaded onLoaded) override;

    /// The prompt's answer: the choice is made, whichever it was.
    void Answered() {
        _answered = true;
        _status = ConsentStatus::Obtained;
    }

private:
    ConsentStatus _status = ConsentStatus::Unknown;
    bool _answered = false;
};

}  // namespace rf
