/*
 * Stands in for the analytics and advert services, letting a test decide when each outcome
 * arrives. The primary network queues load callbacks until the test answers them, while the
 * fallback answers a load inside the call itself. Adverts are handed out as shared pointers, so
 * the test holds the same object as the code that loaded it and can close it or pay it out.
 * Analytics events become text lines that are compared as strings.
 */
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <deque>

#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/online/Online.h"

namespace rf {

/// Keeps what reaches analytics as short lines: "scene:shots:A 2", "ad:interstitial:skip:load_null",
/// "show interstitial pellix interstitial".
class RecordingAnalytics final : public IAnalyticsSdk {
public:
    void Initialize() override { initialized = true; }
    bool IsInitialized() const override { return initialized; }
    void NewDesignEvent(const std::string& name, float value) override {
        lines.push_back(name + " " + FormatNumber(value));
    }
    void NewDesignEvent(const std::string& name) override { lines.push_back(name); }
    void NewAdEvent(AdAction action, AdType type, const std::string& sdk, const std::string& placement) override {
        lines.push_back(fmt::format("{} {} {} {}", EnumName(action), EnumName(type), sdk, placement));
    }

    // Empties the list as it returns it, so each call gives only the lines since the last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    bool initialized = false;
};

/// An interstitial that the test closes. Like a real network, it stops the game's time while it shows.
class FakeInterstitial final : public IInterstitialAd {
public:
    // An advert can be shown once: Show clears ready, and a test may clear it earlier to withdraw
    // a loaded advert.
    bool CanShowAd() const override { return ready && !destroyed; }
    void Show() override {
        ++shows;
        ready = false;
        Time::SetScale(0.0f);
    }
    void Destroy() override { destroyed = true; }
    // Leaves the time scale at zero. Giving it back is up to whoever listens for the event.
    void Close() { OnAdFullScreenContentClosed.Raise(); }

    bool ready = true;
    bool destroyed = false;
    int shows = 0;
};

/// A rewarded advert that the test pays out and closes.
class FakeRewarded final : public IRewardedAd {
public:
    bool CanShowAd() const override { return !shown; }
    void Show(std::function<void(const AdReward&)> reward) override {
        shown = true;
        // Kept, not called: the test pays the reward and raises the closed event as separate
        // steps, in the order it chooses.
        onReward = std::move(reward);
    }
    void Destroy() override { shown = true; }

    bool shown = false;
    std::function<void(const AdReward&)> onReward;
};

/// The primary network, whose loads wait until the test answers them, oldest first.
class FakeAdvertSdk final : public IAdvertSdk {
public:
    void Initialize(std::function<void()> onComplete) override {
        ++initializations;
        // Completion is reported before Initialize returns, so the caller may already be
        // requesting loads from inside this call.
        if (onComplete) onComplete();
    }
    void LoadInterstitial(const std::string&, const AdRequest&, Loaded<IInterstitialAd> onLoaded) override {
        pending.push_back(std::move(onLoaded));
    }
    void LoadRewarded(const std::string&, const AdRequest&, Loaded<IRewardedAd> onLoaded) override {
        pendingRewarded.push_back(std::move(onLoaded));
    }

    std::shared_ptr<FakeInterstitial> Deliver() {
        auto ad = std::make_shared<FakeInterstitial>();
        Answer(ad, std::nullopt);
        return ad;
    }
    // Pass an advert, an error, or neither to imitate an empty answer. A load must be waiting,
    // since front() on an empty deque is undefined.
    void Answer(std::shared_ptr<IInterstitialAd> ad, std::optional<AdError> error) {
        const auto onLoaded = pending.front();
        // The callback is copied and removed before it runs, because it may request another load
        // and so change the queue.
        pending.pop_front();
        onLoaded(std::move(ad), std::move(error));
    }
    std::shared_ptr<FakeRewarded> DeliverRewarded() {
        auto ad = std::make_shared<FakeRewarded>();
        const auto onLoaded = pendingRewarded.front();
        pendingRewarded.pop_front();
        onLoaded(ad, std::nullopt);
        return ad;
    }

    int initializations = 0;
    std::deque<Loaded<IInterstitialAd>> pending;
    std::deque<Loaded<IRewardedAd>> pendingRewarded;
};

/// The fallback network: it fills every load at once, or none, and its shows end when the test completes them.
class FakeFallback final : public IFallbackAdNetwork {
public:
    bool IsInitialized() const override { return initialized; }
    bool IsSupported() const override { return true; }
    void Initialize(const std::string&, bool testMode, Ref<IFallbackAdListener> receiver) override {
        // Fails the running test if the caller asks for test mode.
        EXPECT_FALSE(testMode);
        // Set before the listener is told, so a listener that asks IsInitialized gets true.
        initialized = true;
        receiver->OnInitializationComplete();
    }
    void Load(const std::string& placement, Ref<IFallbackAdListener> receiver) override {
        ++loads;
        if (fills) {
            receiver->OnAdLoaded(placement);
        } else {
            receiver->OnAdFailedToLoad(placement, FallbackLoadError::NoFill, "no fill");
        }
    }
    void Show(const std::string& placement, Ref<IFallbackAdListener> receiver) override {
        shows.push_back(placement);
        listener = receiver;
    }
    // Answers for the latest placement and needs an earlier Show. Nothing is cleared, so one show
    // can be completed more than once with different states.
    void Complete(FallbackShowCompletion state = FallbackShowCompletion::Completed) {
        listener->OnShowComplete(shows.back(), state);
    }

    bool initialized = false;
    bool fills = true;
    int loads = 0;
    std::vector<std::string> shows;
    Ref<IFallbackAdListener> listener;
};

}  // namespace rf
