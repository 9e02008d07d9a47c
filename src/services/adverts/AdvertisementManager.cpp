/*
 * Decides, from a counter that callers raise and a randomly drawn target, when an interstitial is
 * due. OnCreated claims the static Instance, reads the identifiers, draws a target and tries to
 * start the networks. After that, callers raise spawnedObjects and call CheckTarget, which leads
 * to Check: it warns near the target and starts the countdown coroutine once the target is reached
 * and an advert is ready. The flags cooldown and isShowingAdCountdown hold further adverts back
 * meanwhile.
 */
#include "services/adverts/AdvertisementManager.h"

#include "platform/core/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "services/adverts/AdvertAccountSettings.h"
#include "services/analytics/AnalyticsService.h"

namespace rf {

void AdvertisementManager::OnCreated() {
    if (*loaded) {
        Owner().Destroy();
        return;
    }
    Owner().KeepAcrossScenes();
    *Instance = this;
    // Instance has to be set by now, as RandomizeTarget and CheckTarget reach the manager through
    // it. The identifiers must be read before CheckTarget or TryInitializeAds can start the
    // networks with them.
    loaded = true;
    ReadAccountSettings();
    RandomizeTarget();
    CheckTarget();
    TryInitializeAds();
}

// A broken file must not cost the adverts: the networks here need no account, so the identifiers stay empty.
void AdvertisementManager::ReadAccountSettings() {
    Log::Guarded("AdvertisementManager", [this] {
        if (const auto accounts = Assets::Find<AdvertAccountSettings>("AdvertAccountSettings")) {
            interstitialUnitId = accounts->interstitialUnitId;
            rewardedWorkshopUnitId = accounts->rewardedWorkshopUnitId;
            vantaAdGameId = accounts->vantaAdGameId;
        }
    });
}

void AdvertisementManager::RandomizeTarget() {
    AdvertisementManager* const self = Instance->Get();
    if (!self) return;
    self->HideAdIndicator();
    self->triggerWaitLogged = false;
    self->spawnedObjects = 0;
    self->spawnedTarget = Random::Shared().Range(self->spawnTargetValues[0], self->spawnTargetValues[1]);
}

void AdvertisementManager::CheckTarget() {
    if (AdvertisementManager* const self = Instance->Get()) self->Check();
}

void AdvertisementManager::Check() {
    if (cooldown) {
        HideAdIndicator();
        return;
    }
    // With a target of 15 and differenceToWarning at 3, the warning starts at 12 actions. The
    // result can reach zero or less while no advert is ready.
    const int remaining = spawnedTarget - spawnedObjects;
    if (remaining <= differenceToWarning && !isShowingAdCountdown) {
        // Catches up when the device was offline at launch; once initialised, it returns at once.
        TryInitializeAds();
        EnsureInterstitialLoaded();
        // A scene without the widget, or before it has started, shows no warning.
        if (AdvertisementWarningText* const widget = warningText; widget && HasNetwork()) {
            widget->UpdateWarning(remaining);
        }
    }
    if (spawnedObjects < spawnedTarget || isShowingAdCountdown || !HasNetwork()) return;
    if (IsAnyAdReady()) {
        triggerWaitLogged = false;
        StartCoroutine(ShowAdWithCountdown());
        return;
    }
    // Every later action checks again, so the advert follows the first action after one is ready.
    EnsureInterstitialLoaded();
    // The exchange yields the old flag, so repeated checks without an advert report one skip until
    // the flag is lowered.
    if (!std::exchange(triggerWaitLogged, true)) SendSkip("trigger_no_ad");
}

bool AdvertisementManager::HasNetwork() {
    return Application::Device().hasNetwork;
}

void AdvertisementManager::SendSkip(std::string_view reason) {
    AnalyticsService::SendDesignEvent("ad:interstitial:skip:" + std::string(reason));
}

void AdvertisementManager::SendAdEvent(AdAction action, std::string_view sdkName) {
    AnalyticsService::SendAdEvent(action, AdType::Interstitial, std::string(sdkName), "interstitial");
}

void AdvertisementManager::HideAdIndicator() {
    if (AdvertisementWarningText* const widget = warningText) widget->Hide();
}

bool AdvertisementManager::IsAnyAdReady() const {
    return (interstitialAd && interstitialAd->CanShowAd()) || isVantaAdReady;
}

// Has to run before the interstitial's Show, because HandleOnAdClosed puts this value back.
void AdvertisementManager::SaveTimeScale() {
    savedTimeScale = Time::Scale();
}

}  // namespace rf
