/*
 * Holds the online services in one static record and hands out references to them. A service is
 * made on its first use, as the local kind, unless Use() has put another in its place. The card
 * and the prompt are plain members and cannot be replaced.
 */
#include "platform/online/Online.h"

#include "platform/core/Static.h"
#include "platform/online/LocalAdverts.h"
#include "platform/online/LocalAnalytics.h"
#include "platform/online/LocalConsent.h"

namespace rf::Online {
namespace {

struct Services {
    std::shared_ptr<IAdvertSdk> adverts;
    std::shared_ptr<IFallbackAdNetwork> fallbackAdverts;
    std::shared_ptr<IConsentService> consent;
    std::shared_ptr<IAnalyticsSdk> analytics;
    AdvertCard card;
    ConsentPrompt prompt;
};
Static<Services> services;

template <class Local, class Interface>
Interface& OrLocal(std::shared_ptr<Interface>& service) {
    // Also runs after Use() was given a null pointer, so the next access makes a new local service
    // with fresh state.
    if (!service) service = std::make_shared<Local>();
    return *service;
}

}  // namespace

IAdvertSdk& Adverts() {
    return OrLocal<LocalAdvertSdk>(services->adverts);
}
IFallbackAdNetwork& FallbackAdverts() {
    return OrLocal<LocalFallbackAdNetwork>(services->fallbackAdverts);
}
IConsentService& Consent() {
    return OrLocal<LocalConsentService>(services->consent);
}
IAnalyticsSdk& Analytics() {
    return OrLocal<LocalAnalytics>(services->analytics);
}
AdvertCard& Card() {
    return services->card;
}
ConsentPrompt& Prompt() {
    return services->prompt;
}

// Drops the record's hold on the previous service, so a reference from Adverts() should not be
// kept across this call.
void Use(std::shared_ptr<IAdvertSdk> adverts) {
    services->adverts = std::move(adverts);
}
void Use(std::shared_ptr<IFallbackAdNetwork> fallbackAdverts) {
    services->fallbackAdverts = std::move(fallbackAdverts);
}
void Use(std::shared_ptr<IConsentService> consent) {
    services->consent = std::move(consent);
}
void Use(std::shared_ptr<IAnalyticsSdk> analytics) {
    services->analytics = std::move(analytics);
}

}  // namespace rf::Online
