#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Static.h"
#include "platform/online/AdvertSdk.h"
#include "platform/online/AnalyticsSdk.h"
#include "platform/online/FallbackAdNetwork.h"
#include "platform/scene/Component.h"
#include "services/adverts/AdvertisementWarningText.h"

namespace rf {

/// Shows a full-screen advert once the player has done a number of actions (spawns and tools taken from the
/// catalogue), drawn at random: first a warning in changing colours, then a 3-2-1 countdown, then the primary
/// network's interstitial, or the fallback network's when that is not ready, and a cooldown. Lives for the whole run:
/// the first survives scene loads, and later copies remove themselves. Waits are in real time.
class AdvertisementManager : public Component, public IFallbackAdListener {
public:
    /// The surviving manager.
    static inline Static<Ref<AdvertisementManager>> Instance;

    int cooldownTime = 60;                   ///< Seconds after an interstitial was shown.
    int rewardedCooldownTime = 60;           ///< Seconds after a rewarded advert paid out.
    float retryLoadDelay = 10.0f;            ///< Seconds before a failed load is tried again.
    std::array<int, 2> spawnTargetValues{};  ///< The target's range, the second bound excluded.
    int differenceToWarning = 3;             ///< The warning shows while at most this many actions remain.
    int spawnedObjects = 0;                  ///< Actions since the target was drawn; raised by the callers.
    int spawnedTarget = 15;                  ///< Actions that bring the next advert.
    bool cooldown = false;                   ///< An interstitial was shown and its cooldown runs.
    bool isRewardedCooldown = false;
    Ref<AdvertisementWarningText> warningText;  ///< The widget that started last; none before one has.

    /// A manager exists.
    static inline Static<bool> loaded{false};

    bool isShowingAdCountdown = false;
    bool triggerWaitLogged = false;  ///< "trigger_no_ad" was reported for this target.
    std::shared_ptr<IInterstitialAd> interstitialAd;
    std::shared_ptr<IRewardedAd> rewardedAd;
    std::string interstitialUnitId;      ///< From the account settings.
    std::string rewardedWorkshopUnitId;  ///< From the account settings.
    static constexpr std::string_view vantaAdId = "Interstitial_Android";
    std::string vantaAdGameId;  ///< From the account settings.
    float savedTimeScale = 1.0f;
    bool isVantaAdReady = false;
    bool isAdLoading = false;
    bool isAdInitialized = false;

    /// Evaluates the counter, after the caller raised `spawnedObjects` by one.
    static void CheckTarget();

    /// Hides the warning and starts counting afresh toward a new target.
    static void RandomizeTarget();

    /// Requests the next interstitial where there is a network, and hides the warning.
    static void LoadAd();

    /// Initialises both networks once, when the device has a network.
    void TryInitializeAds();
    void LoadVantaAd();
    void ShowVantaAd();

    // The rewarded path, which nothing in the game uses yet.
    void TryRequestRewardedAd();
    void RequestRewardedAd();
    bool isRewardedAdReady() const;
    void ShowRewardedAd(std::function<void()> rewardEvent, std::function<void()> onCooldownEnded);

    void OnCreated() override;

    // What the fallback network reports.
    void OnInitializationComplete() override;
    void OnInitializationFailed(FallbackInitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, FallbackLoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& placement, FallbackShowError error, const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placement, FallbackShowCompletion state) override;

private:
    static bool HasNetwork();
    static void SendSkip(std::string_view reason);
    static void SendAdEvent(AdAction action, std::string_view sdkName);

    void ReadAccountSettings();
    void Check();
    void EnsureInterstitialLoaded();
    void RequestAd();
    void OnInterstitialLoaded(std::shared_ptr<IInterstitialAd> ad, std::optional<AdError> error);
    Task<> RetryLoadAfterDelay();
    Task<> ShowAdWithCountdown();
    void ShowAd();
    Task<> CooldownRoutine();
    void HandleOnAdClosed();
    Task<> RestoreTimeScaleAgain();
    void OnRewardedLoaded(std::shared_ptr<IRewardedAd> ad, std::optional<AdError> error);
    Task<> RewardedCooldown(std::function<void()> onCooldownEnded);

    void HideAdIndicator();
    bool IsAnyAdReady() const;
    void SaveTimeScale();
};

}  // namespace rf
