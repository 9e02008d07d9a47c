#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/online/Online.h"
#include "platform/tasks/Wait.h"
#include "services/adverts/AdvertisementManager.h"

// The countdown, the shows of both networks and the cooldown after them.
namespace rf {

Task<> AdvertisementManager::ShowAdWithCountdown() {
    isShowingAdCountdown = true;
    for (int number = 3; number >= 1; --number) {
        if (AdvertisementWarningText* const widget = warningText) widget->ShowCountdownNumber(number);
        co_await Wait::RealSeconds(1.0f);
    }
    HideAdIndicator();
    isShowingAdCountdown = false;
    RandomizeTarget();
    ShowAd();
}

void AdvertisementManager::ShowAd() {
    if (interstitialAd && interstitialAd->CanShowAd() && !cooldown) {
        SaveTimeScale();
        interstitialAd->Show();
        SendAdEvent(AdAction::Show, "pellix");
        cooldown = true;
        StartCoroutine(CooldownRoutine());
        return;
    }
    Log::Warning("Pellix ad is not ready. Showing Vanta Ad.");
    SendSkip(cooldown ? "pellix_cooldown" : interstitialAd ? "pellix_not_ready" : "pellix_null");
    ShowVantaAd();
    EnsureInterstitialLoaded();
}

void AdvertisementManager::ShowVantaAd() {
    if (cooldown || !isVantaAdReady) {
        SendSkip(cooldown ? "vanta_cooldown" : "vanta_not_ready");
        LoadVantaAd();
        return;
    }
    // This network leaves the time scale alone, so it is neither saved nor restored.
    Online::FallbackAdverts().Show(std::string(vantaAdId), this);
    SendAdEvent(AdAction::Show, "vantaads");
    cooldown = true;
    StartCoroutine(CooldownRoutine());
}

Task<> AdvertisementManager::CooldownRoutine() {
    Log::Info("Advertisement: Pellix cooldown has been started");
    co_await Wait::RealSeconds(static_cast<float>(cooldownTime));
    cooldown = false;
    // Actions went on being counted: one that reached the target during the cooldown leaves the next to trigger.
    if (spawnedObjects >= spawnedTarget) spawnedObjects = spawnedTarget - 1;
    CheckTarget();
    Log::Info("Advertisement: Pellix cooldown has been ended");
}

void AdvertisementManager::HandleOnAdClosed() {
    Time::SetScale(savedTimeScale);
    LoadAd();
    StartCoroutine(RestoreTimeScaleAgain());
}

// The network may still be handing the game back, and set the scale once more after its close.
Task<> AdvertisementManager::RestoreTimeScaleAgain() {
    co_await Wait::RealSeconds(0.1f);
    if (Time::Scale() != savedTimeScale) Time::SetScale(savedTimeScale);
}

void AdvertisementManager::OnShowFailure(const std::string& placement, FallbackShowError error,
                                         const std::string& message) {
    if (placement != vantaAdId) return;
    isVantaAdReady = false;
    Log::Error("Vanta Ad failed to show: {} - {}", EnumName(error), message);
    LoadVantaAd();
}

void AdvertisementManager::OnShowComplete(const std::string& placement, FallbackShowCompletion state) {
    if (placement != vantaAdId || state != FallbackShowCompletion::Completed) return;
    isVantaAdReady = false;
    LoadVantaAd();
}

}  // namespace rf
