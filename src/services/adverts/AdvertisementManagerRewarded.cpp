/*
 * Loads, shows and replaces one rewarded advert, held in rewardedAd. A request ends in
 * OnRewardedLoaded, which stores the advert and subscribes to its events; closing it or failing to
 * show it requests the next. ShowRewardedAd hands the reward to the caller's callback and then
 * starts a cooldown separate from the interstitial's.
 */
#include "platform/core/Log.h"
#include "platform/online/Online.h"
#include "platform/tasks/Wait.h"
#include "services/adverts/AdvertisementManager.h"

// The rewarded advert: loaded on request, shown on request, and followed by its own cooldown.
namespace rf {

void AdvertisementManager::TryRequestRewardedAd() {
    TryInitializeAds();
    // Any held advert prevents a request here, even one that cannot be shown; ShowRewardedAd
    // replaces that kind.
    if (!rewardedAd) RequestRewardedAd();
}

void AdvertisementManager::RequestRewardedAd() {
    if (rewardedAd) std::exchange(rewardedAd, nullptr)->Destroy();
    Online::Adverts().LoadRewarded(rewardedWorkshopUnitId, AdRequest{},
                                   [self = Ref<AdvertisementManager>(this)](auto ad, auto error) {
                                       if (AdvertisementManager* const manager = self) {
                                           manager->OnRewardedLoaded(std::move(ad), std::move(error));
                                       }
                                   });
}

// Unlike the interstitial, a failed load is not retried on a timer: rewardedAd stays empty until a
// caller asks again.
void AdvertisementManager::OnRewardedLoaded(std::shared_ptr<IRewardedAd> ad, std::optional<AdError> error) {
    if (error) {
        Log::Error("Rewarded ad failed to load: {}", error->message);
        return;
    }
    if (!ad) {
        Log::Error("Rewarded ad is null.");
        return;
    }
    rewardedAd = ad;
    ad->OnAdFullScreenContentClosed.Subscribe(this, [this] {
        Log::Info("Rewarded ad closed.");
        // Destroys the advert that was just closed and loads its successor, so one is in stock for
        // the next show.
        RequestRewardedAd();
    });
    ad->OnAdFullScreenContentFailed.Subscribe(this, [this](const AdError& failure) {
        Log::Error("Rewarded ad failed to show: {}", failure.message);
        RequestRewardedAd();
    });
    ad->OnAdPaid.Subscribe(this, [](const AdValue& value) {
        Log::Info("Rewarded ad paid {} {}.", value.valueMicros, value.currencyCode);
    });
    Log::Info("Rewarded ad loaded successfully.");
}

bool AdvertisementManager::isRewardedAdReady() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

void AdvertisementManager::ShowRewardedAd(std::function<void()> rewardEvent, std::function<void()> onCooldownEnded) {
    // On this path neither callback is called. The caller has to try again after the new load has
    // arrived.
    if (!isRewardedAdReady()) {
        Log::Warning("Rewarded ad is not ready.");
        RequestRewardedAd();
        return;
    }
    rewardedAd->Show([self = Ref<AdvertisementManager>(this), rewardEvent, onCooldownEnded](const AdReward&) {
        // The reward is paid even if the manager is gone by now; the cooldown needs a living
        // manager to run its coroutine.
        if (rewardEvent) rewardEvent();
        if (AdvertisementManager* const manager = self) {
            manager->StartCoroutine(manager->RewardedCooldown(onCooldownEnded));
        }
    });
}

// Takes the callback by value so that the coroutine still owns it after the wait. The flag is
// lowered first, so the callback already sees the cooldown as over.
Task<> AdvertisementManager::RewardedCooldown(std::function<void()> onCooldownEnded) {
    isRewardedCooldown = true;
    co_await Wait::RealSeconds(static_cast<float>(rewardedCooldownTime));
    isRewardedCooldown = false;
    if (onCooldownEnded) onCooldownEnded();
    Log::Info("Advertisement: Pellix Rewarded cooldown has been ended");
}

}  // namespace rf
