/*
 * Follows the advert manager from counting actions to showing an advert and cooling down. Each
 * action raises spawnedObjects and calls CheckTarget. Close to the target the widget's icon
 * changes colour, and at the target a three-second countdown runs before the primary or the
 * fallback network shows. The fixture registers fake networks and analytics before a test creates
 * its manager, because creating one already starts loads. Time passes only through world.Step and
 * world.Run, so delays are checked just before and just after they expire.
 */
#include <gmock/gmock.h>

#include <set>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/scene/Scenes.h"
#include "services/FakeOnline.h"
#include "services/adverts/AdvertisementManager.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using testing::ElementsAre;

constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
// The green and blue parts are 235 / 255 and 4 / 255.
constexpr Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};

/// A run with a network, fake networks and analytics, a warning widget and a manager whose target is 10.
class Adverts : public testing::Test {
protected:
    explicit Adverts(bool network = true) : world(EngineOptions{.adverts = network}) {
        Online::Use(primary);
        Online::Use(fallback);
        Online::Use(analytics);
        // Needed before any manager exists, because events sent to analytics that have not started
        // are dropped.
        analytics->Initialize();
    }

    // The upper bound is left out of the draw, so the default range of 10 and 11 gives 10 every
    // time and the tests can count exactly.
    AdvertisementManager& Manager(int first = 10, int second = 11) {
        return SceneObject::Create("Adverts").AddWith<AdvertisementManager>([&](AdvertisementManager& manager) {
            manager.spawnTargetValues = {first, second};
        });
    }

    /// Started, so that it has registered with the manager.
    AdvertisementWarningText& Widget() {
        auto& widget = world.Spawn<AdvertisementWarningText>();
        world.Step();
        return widget;
    }

    /// What the catalogue does for each spawn or tool taken.
    static void Act(int times = 1) {
        for (int i = 0; i < times; ++i) {
            // The count goes up first, so the check includes the action just taken.
            ++AdvertisementManager::Instance->Get()->spawnedObjects;
            AdvertisementManager::CheckTarget();
        }
    }

    /// The skips and advert events, without the request that each load makes.
    std::vector<std::string> Reports() {
        std::vector<std::string> lines = analytics->Take();
        std::erase(lines, "request interstitial pellix interstitial");
        return lines;
    }

    TestWorld world;
    std::shared_ptr<FakeAdvertSdk> primary = std::make_shared<FakeAdvertSdk>();
    std::shared_ptr<FakeFallback> fallback = std::make_shared<FakeFallback>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

class AdvertsWithoutNetwork : public Adverts {
protected:
    // The network option is fixed when the world is built, before a test body runs, so it takes a
    // fixture of its own.
    AdvertsWithoutNetwork() : Adverts(false) {}
};

TEST_F(Adverts, DrawsTheTargetFromItsRangeWithTheUpperBoundLeftOut) {
    AdvertisementManager& manager = Manager(10, 20);
    std::set<int> drawn;
    // Ten values are possible, so the chance that 400 draws miss a given end is 0.9 to the power
    // 400, about 5e-19.
    for (int i = 0; i < 400; ++i) {
        AdvertisementManager::RandomizeTarget();
        drawn.insert(manager.spawnedTarget);
    }
    EXPECT_EQ(*drawn.begin(), 10);
    EXPECT_EQ(*drawn.rbegin(), 19);
    // With equal bounds, leaving out the upper one would leave nothing to draw. The first bound is
    // used instead.
    for (const auto& [first, second] : {std::pair(7, 7), std::pair(0, 0)}) {
        manager.spawnTargetValues = {first, second};
        AdvertisementManager::RandomizeTarget();
        EXPECT_EQ(manager.spawnedTarget, first);
    }
}

TEST_F(Adverts, WarnsInChangingColoursCountsDownAndShowsThePrimaryAdvert) {
    AdvertisementManager& manager = Manager();
    AdvertisementWarningText& widget = Widget();
    // The manager requested this load while it was being created, so it can be answered at once.
    const auto ad = primary->Deliver();
    EXPECT_THAT(analytics->Take(),
                ElementsAre("request interstitial pellix interstitial", "loaded interstitial pellix interstitial"));

    // Six of ten actions bring no warning. The seventh, eighth and ninth, with three, two and one
    // left to go, show white, yellow and red.
    Act(6);
    EXPECT_FALSE(widget.Look().iconShown);
    for (const Color& colour : {white, yellow, red}) {
        Act();
        EXPECT_TRUE(widget.Look().iconShown);
        EXPECT_EQ(widget.Look().iconColor, colour);
    }

    // The tenth action reaches the target and starts the countdown. Each number stays for one
    // second, and the advert shows when the third has passed.
    Act();
    for (const std::string number : {"3", "2", "1"}) {
        EXPECT_EQ(widget.Look(), (AdvertWarningLook{true, false, red, true, number}));
        world.Run(1s);
    }
    EXPECT_EQ(ad->shows, 1);
    EXPECT_FALSE(widget.Look().iconShown);
    EXPECT_TRUE(manager.cooldown);
    EXPECT_EQ(manager.spawnedObjects, 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"show interstitial pellix interstitial"});
}

TEST_F(Adverts, SkipsTheWarningUntilAWidgetHasStartedAndThenDrivesIt) {
    AdvertisementManager& manager = Manager();
    primary->Deliver();
    AdvertisementWarningText& widget = world.Spawn<AdvertisementWarningText>();
    // The widget exists but has not started, so the manager does not know it yet and nine actions
    // show nothing. The step below registers it.
    Act(9);
    EXPECT_FALSE(widget.Look().iconShown);
    world.Step();
    EXPECT_EQ(manager.warningText.Get(), &widget);
    Act();
    EXPECT_EQ(widget.Look().text, "3");
}

TEST_F(Adverts, CountsActionsDuringTheCountdownAndTheCooldownTowardTheNextTarget) {
    AdvertisementManager& manager = Manager();
    AdvertisementWarningText& widget = Widget();
    primary->Deliver();
    Act(10);
    // Halfway through the three seconds. The two actions that follow raise the count to 12, but
    // they are lost when the countdown ends and resets it.
    world.Run(1.5s);
    Act(2);
    EXPECT_EQ(manager.spawnedObjects, 12);
    world.Run(2s);
    EXPECT_EQ(manager.spawnedObjects, 0) << "the countdown's end starts the count anew";

    Act(12);
    EXPECT_FALSE(widget.Look().iconShown) << "no warning during the cooldown";
    // The countdown ended about half a second before, so 59 s more stays inside the 60 s cooldown
    // and one further second passes it.
    world.Run(59s);
    EXPECT_TRUE(manager.cooldown);
    world.Run(1s);
    EXPECT_FALSE(manager.cooldown);
    // The 12 actions were cut to one below the target. The end of the cooldown therefore starts no
    // countdown itself but shows the last warning, and the next action triggers the advert.
    EXPECT_EQ(manager.spawnedObjects, 9);
    EXPECT_EQ(widget.Look().iconColor, red);
    EXPECT_EQ(world.log.Take("Advertisement: Pellix cooldown has been ended"), 1);

    primary->Deliver();
    Act();
    EXPECT_TRUE(manager.isShowingAdCountdown);
}

TEST_F(Adverts, GivesTheTimeScaleBackAfterThePrimaryAdvertAndAgainAMomentLater) {
    Manager();
    Time::SetScale(0.5f);
    const auto ad = primary->Deliver();
    Act(10);
    // At half scale, 3.5 s of running is only 1.75 s of scaled time. The advert still shows, so
    // the countdown does not follow the time scale.
    world.Run(3.5s);
    ASSERT_EQ(ad->shows, 1);
    EXPECT_EQ(Time::Scale(), 0.0f);

    ad->Close();
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_EQ(primary->pending.size(), 1u) << "the next advert is requested";
    // Imitates something stopping time again after the close. The manager sets the remembered
    // scale a second time shortly afterwards, which undoes it.
    Time::SetScale(0.0f);
    world.Run(0.2s);
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(Adverts, RetriesAFailedOrEmptyLoadAfterItsDelay) {
    Manager();
    primary->Answer(nullptr, AdError{"offline"});
    EXPECT_EQ(world.log.Take("Pellix interstitial ad failed to load: offline"), 1);
    world.Run(9.5s);
    EXPECT_TRUE(primary->pending.empty());
    // In all 10.1 s have passed since the failure, just beyond the 10 s retry delay.
    world.Run(0.6s);
    ASSERT_EQ(primary->pending.size(), 1u);

    // No advert and no error: this counts as a failure too, with its own log line, skip reason and
    // the same delay.
    primary->Answer(nullptr, std::nullopt);
    EXPECT_EQ(world.log.Take("Pellix returned null ad."), 1);
    world.Run(10.1s);
    EXPECT_EQ(primary->pending.size(), 1u);
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"ad:interstitial:skip:load_failed", "ad:interstitial:skip:load_null"}));
}

TEST_F(Adverts, FallsBackToTheSecondNetworkWhenThePrimaryHasNoAdvert) {
    AdvertisementManager& manager = Manager();
    // The fallback filled its load during creation, while the primary's load is still unanswered.
    // That is why the skip reads pellix_null and not pellix_not_ready.
    ASSERT_TRUE(manager.isVantaAdReady);
    Act(10);
    world.Run(3.5s);
    EXPECT_EQ(world.log.Take("Pellix ad is not ready. Showing Vanta Ad."), 1);
    EXPECT_THAT(fallback->shows, ElementsAre("Interstitial_Android"));
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(manager.cooldown);

    // A direct call during the cooldown shows nothing and only reports the skip.
    manager.ShowVantaAd();
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"ad:interstitial:skip:pellix_null", "show interstitial vantaads interstitial",
                                        "ad:interstitial:skip:vanta_cooldown"}));
    const int loads = fallback->loads;
    // A skipped show requests no new advert, whereas a completed one does.
    fallback->Complete(FallbackShowCompletion::Skipped);
    EXPECT_EQ(fallback->loads, loads);
    fallback->Complete();
    EXPECT_EQ(fallback->loads, loads + 1);
}

TEST_F(Adverts, ReportsBothSkipsAndStartsNoCooldownWhenNeitherCanShow) {
    AdvertisementManager& manager = Manager();
    const auto ad = primary->Deliver();
    fallback->fills = false;
    Act(10);
    // The countdown began with an advert ready. Both networks lose theirs while it runs, so
    // readiness has to be checked again at its end.
    ad->ready = false;
    manager.isVantaAdReady = false;
    world.Run(3.5s);
    world.log.Take("Pellix ad is not ready.");
    EXPECT_FALSE(manager.cooldown);
    EXPECT_THAT(Reports(), testing::IsSupersetOf(
                               {"ad:interstitial:skip:pellix_not_ready", "ad:interstitial:skip:vanta_not_ready"}));
}

TEST_F(Adverts, WaitsAtTheTargetUntilAnAdvertIsReadyAndReportsThatOnce) {
    AdvertisementManager& manager = Manager();
    fallback->fills = false;
    // The fallback had already filled during creation, so refusing later loads is not enough and
    // the flag is cleared by hand.
    manager.isVantaAdReady = false;
    Act(10);
    Act(3);
    EXPECT_FALSE(manager.isShowingAdCountdown);
    EXPECT_EQ(Reports(), std::vector<std::string>{"ad:interstitial:skip:trigger_no_ad"});

    primary->Deliver();
    // This is the fourteenth action, so the target need only be reached or passed, not hit
    // exactly. The check is made when an action comes.
    Act();
    EXPECT_TRUE(manager.isShowingAdCountdown);
}

TEST_F(Adverts, SurvivesSceneLoadsAndALaterCopyRemovesItself) {
    world.LoadScene([this] { Manager(); });
    AdvertisementManager* const first = AdvertisementManager::Instance->Get();
    Act(3);
    AdvertisementWarningText& widget = Widget();
    EXPECT_EQ(first->warningText.Get(), &widget);

    world.LoadScene([this] { Manager(); });
    // Gives the second copy time to remove itself. The first keeps its count of 3 and stays the
    // instance.
    world.Step();
    EXPECT_EQ(AdvertisementManager::Instance->Get(), first);
    EXPECT_EQ(SceneObject::FindAll<AdvertisementManager>().size(), 1u);
    EXPECT_EQ(first->spawnedObjects, 3);
    // The widget belonged to the scene that was replaced, so the reference reads as null.
    EXPECT_EQ(first->warningText.Get(), nullptr);
    // The count reaches 8, inside the warning range, with no widget to show it. The manager has to
    // cope with that.
    Act(5);
    EXPECT_EQ(primary->initializations, 1);
}

TEST_F(Adverts, DropsItsEventsUntilAnalyticsHasStarted) {
    // Switched off before the manager is created, because creation already sends a request event.
    analytics->initialized = false;
    Manager();
    primary->Deliver();
    EXPECT_TRUE(analytics->lines.empty());
}

TEST_F(Adverts, PaysARewardedAdvertAndRunsItsOwnCooldown) {
    AdvertisementManager& manager = Manager();
    bool rewarded = false;
    bool ended = false;
    manager.ShowRewardedAd([&] { rewarded = true; }, [&] { ended = true; });
    EXPECT_EQ(world.log.Take("Rewarded ad is not ready."), 1);

    // Drops the load requested at creation, so the one answered below is the one
    // TryRequestRewardedAd makes.
    primary->pendingRewarded.clear();
    manager.TryRequestRewardedAd();
    const auto ad = primary->DeliverRewarded();
    EXPECT_EQ(world.log.Take("Rewarded ad loaded successfully."), 1);
    ASSERT_TRUE(manager.isRewardedAdReady());
    manager.ShowRewardedAd([&] { rewarded = true; }, [&] { ended = true; });
    // The reward arrives while the advert is still open. The cooldown runs its 60 s and calls the
    // second callback without waiting for the close.
    ad->onReward(AdReward{});
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(manager.isRewardedCooldown);
    world.Run(60.1s);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(manager.isRewardedCooldown);

    ad->OnAdFullScreenContentClosed.Raise();
    EXPECT_EQ(world.log.Take("Rewarded ad closed."), 1);
    EXPECT_EQ(primary->pendingRewarded.size(), 1u);
}

TEST_F(AdvertsWithoutNetwork, CountsButNeitherRequestsNorWarnsNorShows) {
    AdvertisementManager& manager = Manager();
    AdvertisementWarningText& widget = Widget();
    // Two actions past the target, and the count stays at 12, since no countdown starts that could
    // reset it.
    Act(12);
    world.Run(4s);
    EXPECT_EQ(manager.spawnedObjects, 12);
    EXPECT_FALSE(manager.isAdInitialized);
    EXPECT_FALSE(widget.Look().iconShown);
    EXPECT_TRUE(primary->pending.empty());
    EXPECT_TRUE(fallback->shows.empty());
    EXPECT_TRUE(analytics->lines.empty());
}

// Registers no fakes, so the engine's own advert card and analytics file are exercised from the
// countdown to the next load.
TEST(AdvertsOnThisMachine, ShowTheCardAfterTheCountdownAndHaveTheNextReadyWhenItCloses) {
    TestWorld world(EngineOptions{.adverts = true});
    Online::Analytics().Initialize();
    AdvertisementManager& manager =
        SceneObject::Create("Adverts").AddWith<AdvertisementManager>([](AdvertisementManager& created) {
            created.spawnTargetValues = {10, 11};
        });
    for (int i = 0; i < 10; ++i) {
        ++manager.spawnedObjects;
        AdvertisementManager::CheckTarget();
    }
    world.Run(3.5s);
    ASSERT_TRUE(Online::Card().IsOpen());
    EXPECT_EQ(Online::Card().Network(), "pellix");
    EXPECT_EQ(Time::Scale(), 0.0f);

    Online::Card().Close();
    EXPECT_EQ(Time::Scale(), 1.0f);
    // The next advert is loaded by the time Close returns, without another step.
    ASSERT_NE(manager.interstitialAd, nullptr);
    EXPECT_TRUE(manager.interstitialAd->CanShowAd());
    const std::string written = Files::ReadText(Application::DataFolder() / "analytics.jsonl");
    EXPECT_EQ(std::ranges::count(written, '\n'), 5) << written;  // request, loaded, show, request, loaded
}

}  // namespace
}  // namespace rf
