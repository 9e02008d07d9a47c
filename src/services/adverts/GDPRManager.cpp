/*
 * Runs the consent flow as a chain of callbacks: update the information, load the form, show it.
 * Each step starts the next one on success, and the callbacks that need the manager hold a Ref, so
 * a late answer to a destroyed manager is ignored.
 */
#include "services/adverts/GDPRManager.h"

#include "platform/core/Log.h"
#include "platform/online/Online.h"

namespace rf {

void GDPRManager::OnStart() {
    StartCoroutine(RequestConsent());
}

// Its work is all in its first step; the service's answers may come later and find the manager gone.
Task<> GDPRManager::RequestConsent() {
    const ConsentRequestParameters parameters{.tagForUnderAgeOfConsent = false};
    Online::Consent().Update(parameters, [self = Ref<GDPRManager>(this)](std::optional<ConsentError> error) {
        if (GDPRManager* const manager = self) manager->OnConsentInfoUpdated(std::move(error));
    });
    co_return;
}

void GDPRManager::OnConsentInfoUpdated(std::optional<ConsentError> error) {
    if (error) {
        Log::Error("Consent Info Update Error: {}", error->message);
        return;
    }
    // Having no form is a normal end of the flow, so nothing is logged.
    if (!Online::Consent().IsConsentFormAvailable()) return;
    Online::Consent().LoadForm([self = Ref<GDPRManager>(this)](auto form, auto formError) {
        if (GDPRManager* const manager = self) manager->OnFormLoaded(std::move(form), std::move(formError));
    });
}

void GDPRManager::OnFormLoaded(std::shared_ptr<IConsentForm> form, std::optional<ConsentError> error) {
    if (error) {
        Log::Error("Consent Form Load Error: {}", error->message);
        return;
    }
    _consentForm = std::move(form);
    // The form is kept even when it is not shown. The status is read at this point, after the
    // update has succeeded.
    if (!_consentForm || Online::Consent().Status() != ConsentStatus::Required) return;
    _consentForm->Show([](std::optional<ConsentError> dismissError) {
        if (dismissError) Log::Error("Consent Form Show Error: {}", dismissError->message);
    });
}

}  // namespace rf
