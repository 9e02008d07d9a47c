/*
 * Decides whether consent is required and collects it through the prompt of Online. Update() sets
 * the status, LoadForm() hands out a form if that status allows one, and the form's prompt reports
 * the answer back to the service.
 */
#include "platform/online/LocalConsent.h"

#include "platform/core/Application.h"
#include "platform/online/Online.h"

namespace rf {
namespace {

/// Shows the consent prompt. It holds the service weakly: a form may outlive a replaced service.
class LocalConsentForm final : public IConsentForm {
public:
    explicit LocalConsentForm(std::weak_ptr<LocalConsentService> service) : _service(std::move(service)) {}

    void Show(ConsentCompleted onDismissed) override {
        Online::Prompt().Open([service = _service, onDismissed = std::move(onDismissed)](bool) {
            // The service is told first, so that `onDismissed` already reads the status Obtained.
            if (const auto answered = service.lock()) answered->Answered();
            if (onDismissed) onDismissed(std::nullopt);
        });
    }

private:
    std::weak_ptr<LocalConsentService> _service;
};

}  // namespace

void LocalConsentService::Update(const ConsentRequestParameters&, ConsentCompleted onUpdated) {
    if (!Application::Device().hasNetwork) {
        _status = ConsentStatus::NotRequired;
    } else {
        // `_answered` outlives an update without a network: that one gives NotRequired, and the
        // next with a network gives Obtained again.
        _status = _answered ? ConsentStatus::Obtained : ConsentStatus::Required;
    }
    if (onUpdated) onUpdated(std::nullopt);
}

bool LocalConsentService::IsConsentFormAvailable() const {
    return _status == ConsentStatus::Required || _status == ConsentStatus::Obtained;
}

void LocalConsentService::LoadForm(FormLoaded onLoaded) {
    if (!onLoaded) return;
    if (!IsConsentFormAvailable()) {
        onLoaded(nullptr, ConsentError{"No consent form is available."});
    } else {
        // The service must be owned by a shared_ptr; otherwise weak_from_this() is empty and the
        // answer never reaches it.
        onLoaded(std::make_shared<LocalConsentForm>(weak_from_this()), std::nullopt);
    }
}

}  // namespace rf
