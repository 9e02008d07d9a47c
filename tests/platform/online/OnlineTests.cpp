/*
 * Drives the local adverts, consent and analytics as a game would and checks what players and
 * listeners would notice. Each test first builds a TestWorld, whose EngineOptions decide whether
 * an advert network is there, and then asks Online for its services. An advert that is shown opens
 * one shared card, so a test shows an advert, looks at the card or at the recorded events, and
 * closes the card in the player's place. Results of loading are read straight after the call, so
 * the callbacks have to run before it returns.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/online/LocalAnalytics.h"
#include "platform/online/Online.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Keeps what the card was last shown with.
class CardView final : public Object, public IAdvertCardView {
public:
    void Show(const AdvertCard& card) override { shown = card.Network(); }
    void Hide() override { shown.clear(); }

    std::string shown;
};

/// Hears the fallback network, as one line a call.
class Listener final : public Object, public IFallbackAdListener {
public:
    void OnInitializationComplete() override { heard.push_back("initialised"); }
    // The reason is dropped, but the mark still breaks an exact comparison of the list, so an
    // unexpected failure can't pass unseen.
    void OnInitializationFailed(FallbackInitializationError, const std::string&) override { heard.push_back("?"); }
    void OnAdLoaded(const std::string& placement) override { heard.push_back("loaded " + placement); }
    void OnAdFailedToLoad(const std::string& placement, FallbackLoadError error, const std::string&) override {
        heard.push_back("not loaded " + placement + " " + EnumName(error));
    }
    void OnShowFailure(const std::string& placement, FallbackShowError error, const std::string&) override {
        heard.push_back("not shown " + placement + " " + EnumName(error));
    }
    void OnShowStart(const std::string& placement) override { heard.push_back("start " + placement); }
    void OnShowClick(const std::string&) override { heard.push_back("click"); }
    void OnShowComplete(const std::string& placement, FallbackShowCompletion state) override {
        heard.push_back("complete " + placement + " " + EnumName(state));
    }

    // Kept in the order of the calls; the tests compare the whole list, so an extra, missing or
    // misplaced call fails.
    std::vector<std::string> heard;
};

// Returns the loaded advert, or null when none was served. The callback writes to locals by
// reference, so it must not run after this function has returned.
std::shared_ptr<IInterstitialAd> LoadInterstitial() {
    std::shared_ptr<IInterstitialAd> loaded;
    std::optional<AdError> failure;
    Online::Adverts().LoadInterstitial("", AdRequest{}, [&](auto ad, auto error) {
        loaded = std::move(ad);
        failure = std::move(error);
    });
    // Exactly one of advert and error must come. With an advert the two sides are false and true,
    // with an error true and false; both or neither make the sides equal and fail.
    EXPECT_NE(loaded == nullptr, failure == std::nullopt);
    return loaded;
}

TEST(LocalAdverts, ServeNothingWithoutANetwork) {
    TestWorld world;
    EXPECT_EQ(LoadInterstitial(), nullptr);
    Listener listener;
    IFallbackAdNetwork& fallback = Online::FallbackAdverts();
    // Initialising succeeds even without a network; it is the load that reports NO_FILL, and the
    // show after it NOT_READY.
    fallback.Initialize("", false, &listener);
    fallback.Load("Interstitial_Android", &listener);
    fallback.Show("Interstitial_Android", &listener);
    EXPECT_THAT(listener.heard, testing::ElementsAre("initialised", "not loaded Interstitial_Android NO_FILL",
                                                     "not shown Interstitial_Android NOT_READY"));
    EXPECT_FALSE(Online::Card().IsOpen());
}

TEST(LocalAdverts, ShowAnInterstitialOnceAsACardThatThePlayerCloses) {
    TestWorld world(EngineOptions{.adverts = true});
    CardView view;
    Online::Card().SetView(&view);
    const auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    int closed = 0;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
    // Checks the scale from inside the event: it has to be restored before subscribers are told,
    // not merely by the time Close returns.
    ad->OnAdFullScreenContentClosed.Subscribe([&] { EXPECT_EQ(Time::Scale(), 0.5f); });
    // A scale other than 1 tells putting back the earlier value from resetting to normal speed.
    Time::SetScale(0.5f);
    ASSERT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(view.shown, "pellix");
    EXPECT_EQ(Time::Scale(), 0.0f) << "the game stands still behind the card";
    // The advert is spent by its first show, so this call must not lead to a second closing.
    ad->Show();
    Online::Card().Close();
    // Closing a card that is already closed must not raise the event again, or the count would be
    // 2.
    Online::Card().Close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(view.shown, "");
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST(LocalAdverts, CompleteAFallbackShowWhenItsCardCloses) {
    TestWorld world(EngineOptions{.adverts = true});
    Listener listener;
    IFallbackAdNetwork& fallback = Online::FallbackAdverts();
    fallback.Initialize("", false, &listener);
    fallback.Load("Interstitial_Android", &listener);
    fallback.Show("Interstitial_Android", &listener);
    CardView lateView;
    Online::Card().SetView(&lateView);
    EXPECT_EQ(lateView.shown, "vantaads") << "a view set while the card is open shows it";
    Online::Card().Close();
    // One load pays for one show. The first show used it up, so this one ends in NOT_READY and
    // adds no second start.
    fallback.Show("Interstitial_Android", &listener);
    EXPECT_THAT(
        listener.heard,
        testing::ElementsAre("initialised", "loaded Interstitial_Android", "start Interstitial_Android",
                             "complete Interstitial_Android COMPLETED", "not shown Interstitial_Android NOT_READY"));
}

TEST(LocalAdverts, RewardTheWatcherOnClosing) {
    TestWorld world(EngineOptions{.adverts = true});
    std::shared_ptr<IRewardedAd> ad;
    Online::Adverts().LoadRewarded("", AdRequest{}, [&](auto loaded, auto) { ad = std::move(loaded); });
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> heard;
    ad->OnAdImpressionRecorded.Subscribe([&] { heard.push_back("impression"); });
    ad->OnAdFullScreenContentClosed.Subscribe([&] { heard.push_back("closed"); });
    // The line is this prefix followed by the reward's type, hence the doubled word in the
    // expected "reward reward".
    ad->Show([&](const AdReward& reward) { heard.push_back("reward " + reward.type); });
    // While the card is open only the impression has been recorded; closing it then gives the
    // reward before the closed event.
    EXPECT_THAT(heard, testing::ElementsAre("impression"));
    Online::Card().Close();
    EXPECT_THAT(heard, testing::ElementsAre("impression", "reward reward", "closed"));
}

TEST(LocalConsent, RequiresAnAnswerOnceWithANetworkAndNothingWithout) {
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network ? "network" : "no network");
        TestWorld world(EngineOptions{.adverts = network});
        IConsentService& consent = Online::Consent();
        consent.Update({}, [](auto error) { EXPECT_EQ(error, std::nullopt); });
        EXPECT_EQ(consent.Status(), network ? ConsentStatus::Required : ConsentStatus::NotRequired);
        EXPECT_EQ(consent.IsConsentFormAvailable(), network);
        std::shared_ptr<IConsentForm> form;
        consent.LoadForm([&](auto loaded, auto) { form = std::move(loaded); });
        if (!network) {
            EXPECT_EQ(form, nullptr);
            // Without a network there is no form, and going on would call Show through a null
            // pointer.
            continue;
        }
        bool dismissed = false;
        // Stays false if the form never calls back, and also if it calls back with an error.
        form->Show([&](auto error) { dismissed = !error; });
        ASSERT_TRUE(Online::Prompt().IsOpen());
        Online::Prompt().Answer(true);
        EXPECT_TRUE(dismissed);
        // Updating again must keep the answer just given: the status is Obtained and doesn't fall
        // back to Required.
        consent.Update({}, [](auto) {});
        EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
    }
}

TEST(LocalAnalytics, WritesOneJsonLineAnEventOnceInitialised) {
    TestWorld world;
    LocalAnalytics analytics;
    // Sent before Initialize, so it must leave no line: four events are sent in all and three
    // lines are expected.
    analytics.NewDesignEvent("dropped");
    analytics.Initialize();
    analytics.NewDesignEvent("scene:shots:Yard", 0.1f);
    analytics.NewDesignEvent("ad:interstitial:skip:load_null");
    analytics.NewAdEvent(AdAction::Show, AdType::Interstitial, "vantaads", "interstitial");

    std::vector<nlohmann::json> lines;
    const std::string text = Files::ReadText(Application::DataFolder() / "analytics.jsonl");
    for (const std::string_view line : Split(text, '\n')) {
        // An empty piece, such as one after a closing line break, would make parse throw.
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    // The time differs from run to run, so it is taken out before whole objects are compared.
    for (auto& line : lines) line.erase("time");
    // The value must be written in its short form. The float 0.1f widened to a double is about
    // 0.100000001, which doesn't equal the 0.1 parsed here.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"category":"design","event":"scene:shots:Yard","value":0.1})"));
    // An event sent without a value has no "value" key at all, rather than a zero or a null.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"category":"design","event":"ad:interstitial:skip:load_null"})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"category":"ad","action":"show","type":"interstitial",
                                                  "sdk":"vantaads","placement":"interstitial"})"));
}

}  // namespace
}  // namespace rf
