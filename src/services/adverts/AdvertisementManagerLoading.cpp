/*
 * Starts both advert networks and keeps an interstitial in stock. TryInitializeAds leads to the
 * first loads; later requests for the primary network pass through RequestAd, which isAdLoading
 * limits to one at a time. The answer arrives in OnInterstitialLoaded, which either stores the
 * advert or schedules a retry. The fallback network reports through the listener methods, which
 * keep isVantaAdReady up to date.
 */
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/online/Online.h"
#include "platform/tasks/Wait.h"
#include "services/adverts/AdvertisementManager.h"

// Initialising the networks and loading their adverts.
namespace rf {

void AdvertisementManager::TryInitializeAds() {
    if (isAdInitialized || !HasNetwork()) return;
    // Set first: what the networks report at once must not initialise them a second time.
    isAdInitialized = true;
    Online::Adverts().Initialize([] {});
    // Does not wait for the initialisation above, whose callback is empty.
    LoadAd();
    IFallbackAdNetwork& fallback = Online::FallbackAdverts();
    if (!fallback.IsInitialized() && fallback.IsSupported()) {
        fallback.Initialize(vantaAdGameId, false, this);
        LoadVantaAd();
    }
}

void AdvertisementManager::LoadAd() {
    AdvertisementManager* const self = Instance->Get();
    if (!self) return;
    if (HasNetwork()) {
        self->RequestAd();
        Log::Info("Advertisement: Pellix ad request has been sended");
    }
    self->HideAdIndicator();
}

void AdvertisementManager::EnsureInterstitialLoaded() {
    // An advert that is held but can no longer be shown counts as missing, so RequestAd replaces
    // it.
    if (HasNetwork() && !isAdLoading && !(interstitialAd && interstitialAd->CanShowAd())) RequestAd();
}

void AdvertisementManager::RequestAd() {
    if (std::exchange(isAdLoading, true)) return;
    // The member is emptied before Destroy runs, so nothing can reach the old advert through it
    // during the call.
    if (interstitialAd) std::exchange(interstitialAd, nullptr)->Destroy();
    SendAdEvent(AdAction::Request, "pellix");
    // The answer may come after the manager is gone, so the callback holds a Ref and drops the
    // result when that is empty.
    Online::Adverts().LoadInterstitial(interstitialUnitId, AdRequest{},
                                       [self = Ref<AdvertisementManager>(this)](auto ad, auto error) {
                                           if (AdvertisementManager* const manager = self) {
                                               manager->OnInterstitialLoaded(std::move(ad), std::move(error));
                                           }
                                       });
}

void AdvertisementManager::OnInterstitialLoaded(std::shared_ptr<IInterstitialAd> ad, std::optional<AdError> error) {
    // Lowered before the outcome is looked at: while it is set, RequestAd returns early and a
    // retry would do nothing.
    isAdLoading = false;
    if (error) {
        Log::Error("Pellix interstitial ad failed to load: {}", error->message);
        SendSkip("load_failed");
        StartCoroutine(RetryLoadAfterDelay());
    } else if (!ad) {
        Log::Error("Pellix returned null ad.");
        SendSkip("load_null");
        StartCoroutine(RetryLoadAfterDelay());
    } else {
        SendAdEvent(AdAction::Loaded, "pellix");
        interstitialAd = std::move(ad);
        interstitialAd->OnAdFullScreenContentClosed.Subscribe(this, &AdvertisementManager::HandleOnAdClosed);
        Log::Info("Pellix interstitial ad preloaded successfully.");
    }
}

Task<> AdvertisementManager::RetryLoadAfterDelay() {
    co_await Wait::RealSeconds(retryLoadDelay);
    // Much can change during the wait, so the conditions are tested afresh. Without a network the
    // retry ends here, and a later Check near the target asks again.
    EnsureInterstitialLoaded();
}

void AdvertisementManager::LoadVantaAd() {
    Online::FallbackAdverts().Load(std::string(vantaAdId), this);
}

void AdvertisementManager::OnInitializationComplete() {
    LoadVantaAd();
}

void AdvertisementManager::OnInitializationFailed(FallbackInitializationError error, const std::string& message) {
    Log::Error("Vanta Ads initialization failed: {} - {}", EnumName(error), message);
}

void AdvertisementManager::OnAdLoaded(const std::string& placement) {
    // Reports for other placements must not change the flag, as IsAnyAdReady and ShowVantaAd rely
    // on it.
    if (placement == vantaAdId) isVantaAdReady = true;
}

// No retry here: the next show asks again.
void AdvertisementManager::OnAdFailedToLoad(const std::string& placement, FallbackLoadError, const std::string&) {
    if (placement == vantaAdId) isVantaAdReady = false;
}

}  // namespace rf
