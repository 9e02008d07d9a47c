/*
 * Serves a primary and a fallback advert network locally: the device's network flag decides
 * whether a load succeeds, and showing opens the shared card of Online. A primary load hands out
 * an advert object that can be shown once, while a fallback load records a placement name that one
 * show uses up. Load results arrive inside the load call itself; the end of a show is reported
 * when the card closes.
 */
#include "platform/online/LocalAdverts.h"

#include "platform/core/Application.h"
#include "platform/online/Online.h"

namespace rf {
namespace {

constexpr std::string_view primaryName = "pellix";
constexpr std::string_view fallbackName = "vantaads";

/// An advert of the primary network: shown once, as the card. It lives until its card closes, so that whoever shows
/// it hears the close even after letting it go.
template <class Interface>
class LocalAd : public Interface, public std::enable_shared_from_this<LocalAd<Interface>> {
public:
    bool CanShowAd() const override { return !_spent; }
    void Destroy() override { _spent = true; }

protected:
    // Spends the advert before opening the card, so a second call, or one after Destroy(), returns
    // with no card and without running `beforeClose`. On closing, `beforeClose` runs ahead of the
    // closed event, which is why a reward arrives before the close.
    void OpenCard(std::function<void()> beforeClose) {
        if (std::exchange(_spent, true)) return;
        // shared_from_this() needs a shared_ptr owner, which LoadAd provides through make_shared.
        Online::Card().Open(std::string(primaryName),
                            [self = this->shared_from_this(), beforeClose = std::move(beforeClose)] {
                                if (beforeClose) beforeClose();
                                self->OnAdFullScreenContentClosed.Raise();
                            });
    }

private:
    bool _spent = false;
};

class LocalInterstitial final : public LocalAd<IInterstitialAd> {
public:
    void Show() override { OpenCard(nullptr); }
};

class LocalRewarded final : public LocalAd<IRewardedAd> {
public:
    void Show(std::function<void(const AdReward&)> onReward) override {
        // Tested here as well as in OpenCard, or a spent advert would still record an impression.
        if (!CanShowAd()) return;
        OnAdImpressionRecorded.Raise();
        // Watching to the end is what earns the reward, and closing the card is the end.
        OpenCard([onReward = std::move(onReward)] {
            if (onReward) onReward(AdReward{.type = "reward", .amount = 1.0});
        });
    }
};

template <class Ad, class Interface>
void LoadAd(const IAdvertSdk::Loaded<Interface>& onLoaded) {
    if (!onLoaded) return;
    if (!Application::Device().hasNetwork) {
        onLoaded(nullptr, AdError{"No network."});
    } else {
        onLoaded(std::make_shared<Ad>(), std::nullopt);
    }
}

}  // namespace

void LocalAdvertSdk::Initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void LocalAdvertSdk::LoadInterstitial(const std::string&, const AdRequest&, Loaded<IInterstitialAd> onLoaded) {
    LoadAd<LocalInterstitial>(onLoaded);
}

void LocalAdvertSdk::LoadRewarded(const std::string&, const AdRequest&, Loaded<IRewardedAd> onLoaded) {
    LoadAd<LocalRewarded>(onLoaded);
}

void LocalFallbackAdNetwork::Initialize(const std::string&, bool, Ref<IFallbackAdListener> listener) {
    // Set before the listener is told, so that it can call Load() from inside its callback.
    _initialized = true;
    if (IFallbackAdListener* const receiver = listener) receiver->OnInitializationComplete();
}

void LocalFallbackAdNetwork::Load(const std::string& placement, Ref<IFallbackAdListener> listener) {
    IFallbackAdListener* const receiver = listener;
    if (!_initialized) {
        if (receiver) receiver->OnAdFailedToLoad(placement, FallbackLoadError::Initialize, "Not initialised.");
    } else if (!Application::Device().hasNetwork) {
        if (receiver) receiver->OnAdFailedToLoad(placement, FallbackLoadError::NoFill, "No network.");
    } else {
        // Recorded before the listener is told, so that it can show at once. Loading a placement
        // twice leaves one entry and so allows one show.
        _loaded.insert(placement);
        if (receiver) receiver->OnAdLoaded(placement);
    }
}

void LocalFallbackAdNetwork::Show(const std::string& placement, Ref<IFallbackAdListener> listener) {
    // The erase both tests for the load and uses it up: after Load, Show, Show, the second Show
    // erases 0 entries and reports NotReady.
    if (_loaded.erase(placement) == 0) {
        if (IFallbackAdListener* const receiver = listener) {
            receiver->OnShowFailure(placement, FallbackShowError::NotReady, "The placement is not loaded.");
        }
        return;
    }
    if (IFallbackAdListener* const receiver = listener) receiver->OnShowStart(placement);
    Online::Card().Open(std::string(fallbackName), [placement, listener] {
        if (IFallbackAdListener* const receiver = listener) {
            receiver->OnShowComplete(placement, FallbackShowCompletion::Completed);
        }
    });
}

}  // namespace rf
