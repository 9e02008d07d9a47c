#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace rf {

/// Why an advert could not be loaded or shown.
struct AdError {
    std::string message;
};

/// What an advert request asks for. The game targets nothing, so it carries nothing yet.
struct AdRequest {};

/// What a rewarded advert pays the player.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

/// What an advert earned, in millionths of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

/// A loaded full-screen advert, shown at most once.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;

    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;

    /// Frees the advert; it can no longer be shown.
    virtual void Destroy() = 0;

    /// The player closed the advert.
    Event<> OnAdFullScreenContentClosed;
};

/// A loaded advert that pays the player for watching it.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;

    virtual bool CanShowAd() const = 0;

    /// `onReward` is called when the player has earned the reward.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
    virtual void Destroy() = 0;

    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
    Event<> OnAdImpressionRecorded;
    Event<const AdValue&> OnAdPaid;
};

/// The primary advertising network. Its callbacks arrive on the main thread.
class IAdvertSdk {
public:
    /// Either the advert or the error; a network may also give neither.
    template <class Ad>
    using Loaded = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

    virtual ~IAdvertSdk() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  Loaded<IInterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, Loaded<IRewardedAd> onLoaded) = 0;
};

}  // namespace rf
