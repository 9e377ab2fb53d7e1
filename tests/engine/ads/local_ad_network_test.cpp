/*
 * Drives the local ad network through whole ad lifetimes: initialize, load, show on the ad panel,
 * reward, close. A load is answered after a simulated latency, and a shown ad takes over the panel
 * and pauses the world until it ends or is skipped. Callbacks are queued, so tests step the world
 * between an action and the check of its events, while panel and network state can often be read
 * at once. The timings assume the default settings: 0.1 s to initialize, 0.5 s to fill and 5 s of
 * ad. Several tests destroy an ad, its holder or its network midway, to pin down that nothing is
 * called afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_panel.h"
#include "engine/ads/local_ad_network.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "support/test_environment.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Records pause notifications in order and counts updates, so a test can tell that components
// really stood still under an ad and were told once of each change.
struct PauseWatcher : Component {
    std::vector<bool> pauses;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

/// Holds one ad the way game code does, and records what reaches it.
struct AdHolder : Component {
    // The holder owns its ads, so destroying its game object destroys them too, even while one is
    // showing.
    std::unique_ptr<RewardedAd> rewarded;
    std::unique_ptr<InterstitialAd> interstitial;
    std::vector<std::string> seen;
    int rewards = 0;

    // Subscribes with this component as owner, which ties the callbacks to its lifetime. Every
    // event becomes a string in one shared list, so tests can compare the order of different
    // events and not just their number.
    void Watch(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Subscribe(this, [this] { seen.push_back("opened"); });
        ad.OnAdImpressionRecorded.Subscribe(this, [this] { seen.push_back("impression"); });
        ad.OnAdPaid.Subscribe(this, [this](AdValue v) {
            seen.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode);
        });
        ad.OnAdClicked.Subscribe(this, [this] { seen.push_back("clicked"); });
        ad.OnAdFullScreenContentClosed.Subscribe(this, [this] { seen.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Subscribe(
            this, [this](AdError e) { seen.push_back("failed " + std::to_string(e.code)); });
    }
    // Needs a loaded ad in rewarded. The reward goes into the same list as the other events, which
    // lets a test see that it comes before "closed".
    void ShowRewarded() {
        rewarded->Show([this](Reward r) {
            ++rewards;
            seen.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
    }
};

class LocalAdNetworkTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        // A fixed seed makes any random draw the same on each run.
        Random::InitState(7);
        holder = world.CreateObject("Ads")->AddComponent<AdHolder>();
        watcher = world.CreateObject("Watcher")->AddComponent<PauseWatcher>();
    }

    /// Loads a rewarded ad into the holder and waits for it.
    void LoadRewarded() {
        RewardedAd::Load(
            "unit/rewarded", AdRequest{}.AddKeyword("game"),
            [this](std::unique_ptr<RewardedAd> ad, std::optional<LoadAdError>) {
                // The ad is null when the load failed, hence the check before subscribing.
                // Watching starts here, before anything can be shown, so no event is missed.
                holder->rewarded = std::move(ad);
                if (holder->rewarded) holder->Watch(*holder->rewarded);
            },
            holder);
        // Allows 2 s for a fill that takes 0.5 s. A failed ASSERT leaves this helper but not the
        // test that called it.
        ASSERT_TRUE(world.RunUntil([&] { return holder->rewarded != nullptr; }, 2.0));
    }

    // The declaration order matters: members are destroyed in reverse, so the network stops being
    // current first, then dies, and the world it runs in goes last.
    World world;
    LocalAdNetwork network;
    ScopedUse<AdNetwork> use{network};
    AdHolder* holder = nullptr;
    PauseWatcher* watcher = nullptr;
};

TEST_F(LocalAdNetworkTest, InitializationCompletesAfterItsLatencyAndNeverInsideTheCall) {
    int completions = 0;
    network.Initialize([&](const InitializationStatus& status) {
        ++completions;
        EXPECT_TRUE(status.adapters.at("LocalAdNetwork").ready);
    });
    EXPECT_EQ(completions, 0);
    // 0.06 s is short of the 0.1 s latency; the next run brings the total to 0.16 s and passes it.
    world.RunFor(0.06);
    EXPECT_EQ(completions, 0) << "0.1 s latency";
    world.RunFor(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(network.initialized());

    // A repeated call has no latency to wait for, but its callback still arrives one step later
    // and not inside the call, so callers can rely on one behaviour in both cases.
    network.Initialize([&](const InitializationStatus&) { ++completions; });
    EXPECT_EQ(completions, 1) << "already initialised: still through the queue";
    world.Step(0.02);
    EXPECT_EQ(completions, 2);
}

TEST_F(LocalAdNetworkTest, EachKindFillsAfterTheFillLatency) {
    int interstitials = 0, rewardeds = 0, rewardedInterstitials = 0;
    std::vector<std::unique_ptr<FullScreenAd>> ads;
    InterstitialAd::Load("i", {}, [&](std::unique_ptr<InterstitialAd> ad, auto error) {
        EXPECT_FALSE(error);
        // Adds 1 just when an ad arrived and is ready to show, so a null ad leaves the count at
        // zero without being dereferenced.
        interstitials += ad && ad->CanShowAd();
        ads.push_back(std::move(ad));
    });
    RewardedAd::Load("r", {}, [&](std::unique_ptr<RewardedAd> ad, auto error) {
        EXPECT_FALSE(error);
        rewardeds += ad && ad->CanShowAd();
        ads.push_back(std::move(ad));
    });
    RewardedInterstitialAd::Load("ri", {}, [&](std::unique_ptr<RewardedInterstitialAd> ad, auto) {
        rewardedInterstitials += ad && ad->CanShowAd();
        ads.push_back(std::move(ad));
    });
    EXPECT_EQ(network.pendingLoadCount(), 3);
    // The checks straddle the 0.5 s latency: nothing at 0.4 s, all three ads at 0.6 s.
    world.RunFor(0.4);
    EXPECT_EQ(interstitials + rewardeds + rewardedInterstitials, 0) << "0.5 s latency";
    world.RunFor(0.2);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(rewardeds, 1);
    EXPECT_EQ(rewardedInterstitials, 1);
    ASSERT_EQ(ads.size(), 3u);
    // The three loads have the same latency and are answered in the order they were made, so the
    // interstitial comes first.
    EXPECT_EQ(ads[0]->kind(), AdKind::Interstitial);
    EXPECT_EQ(ads[0]->adUnitId(), "i");
    EXPECT_FALSE(ads[0]->GetResponseInfo().empty());
}

TEST_F(LocalAdNetworkTest, FillRateZeroFailsEveryLoadWithANoFillError) {
    network.settings.fillRate = 0;
    std::optional<LoadAdError> failure;
    // Starts as true, the opposite of the expected result, so a callback that never ran could not
    // pass for a failed load.
    bool gotAd = true;
    InterstitialAd::Load("i", {}, [&](std::unique_ptr<InterstitialAd> ad, auto error) {
        gotAd = ad != nullptr;
        failure = error;
    });
    world.RunFor(1.0);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(gotAd);
    EXPECT_EQ(failure->GetCode(), error_code::NoFill);
    EXPECT_FALSE(failure->GetMessage().empty());
    EXPECT_NE(failure->ToString().find(failure->GetMessage()), std::string::npos);
}

TEST_F(LocalAdNetworkTest, APartialFillRateRepeatsWithTheSeed) {
    network.settings.fillRate = 0.5;
    auto run = [&] {
        // Reseeding inside the lambda gives both runs the same random sequence. The 1 s run
        // outlasts the fill latency, so all 16 answers are in before the list is returned.
        Random::InitState(42);
        std::vector<bool> filled;
        for (int i = 0; i < 16; ++i)
            InterstitialAd::Load("i", {}, [&](std::unique_ptr<InterstitialAd> ad, auto) {
                filled.push_back(ad != nullptr);
            });
        world.RunFor(1.0);
        return filled;
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(first, second);
    // Both outcomes must occur, or two equal runs would prove nothing about a partial fill rate.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(LocalAdNetworkTest, RequestsAreRecordedWithKeywordsAndExtras) {
    // Requests are recorded when the load is made, so the world is never stepped here and the load
    // callback can be left empty.
    RewardedAd::Load("unit/r", AdRequest{}.AddKeyword("game").AddExtra("npa", "1"), {});
    BannerView banner("unit/b", AdSize::Banner(), AdPosition::Bottom);
    banner.LoadAd(AdRequest{}.AddExtra("npa", "0"));
    ASSERT_EQ(network.requests().size(), 2u);
    EXPECT_EQ(network.requests()[0].kind, AdKind::Rewarded);
    EXPECT_EQ(network.requests()[0].adUnitId, "unit/r");
    EXPECT_TRUE(network.requests()[0].request.HasKeyword("game"));
    EXPECT_EQ(network.requests()[0].request.Extra("npa"), "1");
    EXPECT_EQ(network.requests()[1].kind, AdKind::Banner);
    EXPECT_EQ(network.requests()[1].request.Extra("npa"), "0");
    EXPECT_FALSE(network.requests()[1].request.HasKeyword("game"));
}

TEST_F(LocalAdNetworkTest, ARewardedAdWatchedToTheEndPaysOncePausingTheWorldMeanwhile) {
    LoadRewarded();
    holder->ShowRewarded();
    EXPECT_TRUE(holder->seen.empty()) << "nothing inside Show";
    EXPECT_TRUE(AdPanel::IsOpening());
    // Taken after Show but before the step that opens the ad, as the baseline for proving that
    // game time and updates stop.
    const double gameTime = world.time().time;
    const int updates = watcher->updates;

    world.Step(0.02);
    EXPECT_TRUE(AdPanel::IsShowing());
    EXPECT_TRUE(world.applicationPaused());
    EXPECT_EQ(watcher->pauses, std::vector<bool>{true});
    EXPECT_FALSE(holder->rewarded->CanShowAd());

    // RunFor goes on in real time while the game clock is held. Two seconds into a 5 s ad the
    // opening events are in, but no reward yet.
    world.RunFor(2.0);
    EXPECT_EQ(world.time().time, gameTime) << "game time stands still under the ad";
    EXPECT_EQ(watcher->updates, updates);
    EXPECT_EQ(holder->rewards, 0);
    EXPECT_EQ(holder->seen, (std::vector<std::string>{"opened", "impression", "paid 2500 USD"}));

    // About 3 s of the ad remain, so a limit of 4 s is enough. The run ends as soon as the pause
    // is lifted, and the extra step lets callbacks still in the queue arrive.
    ASSERT_TRUE(world.RunUntil([&] { return !world.applicationPaused(); }, 4.0));
    world.Step(0.02);
    EXPECT_EQ(holder->rewards, 1);
    EXPECT_EQ(holder->seen, (std::vector<std::string>{"opened", "impression", "paid 2500 USD",
                                                      "reward coins 10", "closed"}));
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
    EXPECT_GT(world.time().time, gameTime);
    EXPECT_GT(watcher->updates, updates);

    // Runs well past the end to catch a second payment.
    world.RunFor(10.0);
    EXPECT_EQ(holder->rewards, 1);
}

TEST_F(LocalAdNetworkTest, TheAdPlaysForItsLengthOfRealTime) {
    network.settings.adLength = 3.0;
    LoadRewarded();
    holder->ShowRewarded();
    world.Step(0.02);
    ASSERT_TRUE(AdPanel::IsShowing());
    world.RunFor(2.9);
    EXPECT_TRUE(AdPanel::IsShowing());
    // The tolerance is just over one 0.02 s step, because time advances in whole steps and the ad
    // may be one step further on.
    EXPECT_NEAR(AdPanel::State().secondsLeft, 0.1, 0.021);
    world.RunFor(0.1);
    EXPECT_FALSE(AdPanel::IsShowing());
}

TEST_F(LocalAdNetworkTest, SkippingARewardedAdBeforeItsEndPaysNothing) {
    LoadRewarded();
    holder->ShowRewarded();
    world.RunFor(2.0);
    ASSERT_TRUE(AdPanel::IsShowing());
    // Skipping at 2 s of 5 lifts the pause at once, without a step. The closed event follows
    // through the queue, and no reward is ever paid.
    EXPECT_TRUE(AdPanel::Skip());
    EXPECT_FALSE(world.applicationPaused());
    world.RunFor(10.0);
    EXPECT_EQ(holder->rewards, 0);
    EXPECT_EQ(holder->seen.back(), "closed");
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}

TEST_F(LocalAdNetworkTest, WithoutAutomaticClosingTheCloseControlWorksOnlyAtTheEnd) {
    // With automatic closing off, the end of the ad no longer takes it down. Reaching the end
    // earns the reward and enables the close control; Close before that returns false and changes
    // nothing.
    AdPanel::SetCloseAutomatically(false);
    LoadRewarded();
    holder->ShowRewarded();
    world.RunFor(1.0);
    EXPECT_FALSE(AdPanel::State().canClose);
    EXPECT_FALSE(AdPanel::Close());
    EXPECT_TRUE(AdPanel::IsShowing());

    // Brings the total to 6 s, past the 5 s length, yet the ad stays up and the world stays
    // paused.
    world.RunFor(5.0);
    EXPECT_TRUE(AdPanel::IsShowing()) << "waits for the player";
    EXPECT_TRUE(AdPanel::State().canClose);
    EXPECT_TRUE(AdPanel::State().rewardEarned);
    EXPECT_EQ(holder->rewards, 1) << "the reward arrives while the ad is still up";
    EXPECT_TRUE(world.applicationPaused());

    EXPECT_TRUE(AdPanel::Close());
    world.Step(0.02);
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_EQ(holder->rewards, 1);
    EXPECT_EQ(holder->seen.back(), "closed");
}

TEST_F(LocalAdNetworkTest, ThePanelStateDescribesTheAdForADrawingLayer) {
    LoadRewarded();
    holder->ShowRewarded();
    world.Step(0.02);
    world.RunFor(1.0);
    const AdPanelState& state = AdPanel::State();
    EXPECT_TRUE(state.showing);
    EXPECT_EQ(state.kind, AdKind::Rewarded);
    EXPECT_EQ(state.adUnitId, "unit/rewarded");
    EXPECT_FALSE(state.title.empty());
    EXPECT_TRUE(state.rewarded);
    EXPECT_DOUBLE_EQ(state.length, 5.0);
    // One second of the 5 s ad has been played, give or take a step.
    EXPECT_NEAR(state.secondsLeft, 4.0, 0.021);
    EXPECT_FALSE(state.canClose);
    EXPECT_TRUE(AdPanel::Click());
    world.Step(0.02);
    EXPECT_EQ(holder->seen.back(), "clicked");
}

TEST_F(LocalAdNetworkTest, AShownAdCannotBeShownAgain) {
    LoadRewarded();
    holder->ShowRewarded();
    world.RunFor(6.0);
    ASSERT_EQ(holder->rewards, 1);
    holder->seen.clear();
    EXPECT_FALSE(holder->rewarded->CanShowAd());
    // The second Show is refused with a failed event. It opens nothing, so the watcher still has a
    // single pause and resume pair and the reward count stays at one.
    holder->ShowRewarded();
    world.RunFor(6.0);
    EXPECT_EQ(holder->seen,
              std::vector<std::string>{"failed " + std::to_string(error_code::AdAlreadyUsed)});
    EXPECT_EQ(holder->rewards, 1);
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}

TEST_F(LocalAdNetworkTest, ASecondAdAskedForWhileOneIsUpFailsToOpen) {
    LoadRewarded();
    InterstitialAd::Load("i", {}, [&](std::unique_ptr<InterstitialAd> ad, auto) {
        holder->interstitial = std::move(ad);
    });
    ASSERT_TRUE(world.RunUntil([&] { return holder->interstitial != nullptr; }, 2.0));
    std::vector<int> failures;
    holder->interstitial->OnAdFullScreenContentFailed.Subscribe(
        [&](AdError e) { failures.push_back(e.code); });
    // Both ads are asked for before any step. The first request wins the panel, and the
    // interstitial gets its error through the queue without disturbing the rewarded ad.
    holder->ShowRewarded();
    holder->interstitial->Show();
    world.Step(0.02);
    EXPECT_EQ(failures, std::vector<int>{error_code::AnotherAdShowing});
    EXPECT_EQ(AdPanel::State().kind, AdKind::Rewarded);
}

TEST_F(LocalAdNetworkTest, AnAdDroppedWhileShowingCallsNothingAndTheWorldStillResumes) {
    LoadRewarded();
    holder->ShowRewarded();
    world.RunFor(1.0);
    ASSERT_TRUE(world.applicationPaused());
    // Destroys the ad while the panel is showing it. The panel must still run to its end,
    // otherwise the world would stay paused for good. The list is cleared afterwards because the
    // opening events were rightly recorded.
    holder->rewarded.reset();
    holder->seen.clear();
    world.RunFor(6.0);
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_TRUE(holder->seen.empty());
    EXPECT_EQ(holder->rewards, 0);
}

TEST_F(LocalAdNetworkTest, AHolderDestroyedWhileItsAdShowsHearsNothing) {
    LoadRewarded();
    AdHolder* other = world.CreateObject("Other")->AddComponent<AdHolder>();
    // Ownership passes to the other component, so destroying that object takes the showing ad with
    // it. The reward callback has no owner of its own and depends on the ad's lifetime.
    other->rewarded = std::move(holder->rewarded);
    int heard = 0;
    other->rewarded->OnAdFullScreenContentClosed.Subscribe(other, [&] { ++heard; });
    other->rewarded->Show([&](Reward) { ++heard; });
    world.RunFor(1.0);
    ASSERT_TRUE(AdPanel::IsShowing());
    world.DestroyImmediate(&other->gameObject());
    world.RunFor(6.0);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(world.applicationPaused());
}

TEST_F(LocalAdNetworkTest, ALoadWhoseOwnerIsDestroyedIsNotCalledBack) {
    AdHolder* other = world.CreateObject("Other")->AddComponent<AdHolder>();
    bool called = false;
    RewardedAd::Load(
        "r", {}, [&](std::unique_ptr<RewardedAd>, std::optional<LoadAdError>) { called = true; },
        other);
    world.Step(0.02);
    world.Destroy(&other->gameObject());
    world.RunFor(1.0);
    EXPECT_FALSE(called);
}

TEST_F(LocalAdNetworkTest, ABannerLoadsShowsAtItsPlaceHidesAndGoesWithItsView) {
    auto banner = std::make_unique<BannerView>("unit/b", AdSize::Banner(), AdPosition::TopRight);
    std::vector<std::string> seen;
    banner->OnBannerAdLoaded.Subscribe([&] { seen.push_back("loaded"); });
    banner->OnBannerAdLoadFailed.Subscribe([&](LoadAdError) { seen.push_back("failed"); });
    banner->OnAdImpressionRecorded.Subscribe([&] { seen.push_back("impression"); });
    banner->LoadAd(AdRequest{}.AddExtra("npa", "1"));
    world.RunFor(0.4);
    EXPECT_TRUE(seen.empty());
    world.RunFor(0.2);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression"}));
    ASSERT_EQ(network.Banners().size(), 1u);
    // A copy, so the later Hide does not alter it; that is why visibility is read from the network
    // again below.
    auto state = network.Banners()[0];
    EXPECT_EQ(state.position, AdPosition::TopRight);
    EXPECT_EQ(state.size, AdSize::Banner());
    EXPECT_TRUE(state.loaded);
    EXPECT_TRUE(state.visible);
    banner->Hide();
    EXPECT_FALSE(network.Banners()[0].visible);
    banner->Destroy();
    EXPECT_TRUE(network.Banners().empty());
}

TEST_F(LocalAdNetworkTest, ABannerThatDoesNotFillReportsTheError) {
    network.settings.fillRate = 0;
    BannerView banner("unit/b", AdSize::Banner(), AdPosition::Top);
    std::optional<LoadAdError> failure;
    banner.OnBannerAdLoadFailed.Subscribe([&](LoadAdError e) { failure = e; });
    banner.LoadAd({});
    world.RunFor(1.0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, error_code::NoFill);
    // A failed load leaves the banner in the network's list, marked as not loaded; it is removed
    // when its view is destroyed.
    EXPECT_FALSE(network.Banners()[0].loaded);
}

TEST_F(LocalAdNetworkTest, TheMainThreadSwitchIsRecorded) {
    EXPECT_FALSE(network.raiseAdEventsOnMainThread());
    AdNetwork::Current().SetRaiseAdEventsOnMainThread(true);
    EXPECT_TRUE(network.raiseAdEventsOnMainThread());
}

TEST_F(LocalAdNetworkTest, AnAdThatOutlivesItsNetworkShowsNothing) {
    auto other = std::make_unique<LocalAdNetwork>();
    // Replaces the fixture's network for the load, so the ad belongs to one that can be destroyed
    // while the ad lives on.
    AdNetwork::Use(other.get());
    std::unique_ptr<InterstitialAd> kept;
    InterstitialAd::Load("i", {},
                         [&](std::unique_ptr<InterstitialAd> ad, auto) { kept = std::move(ad); });
    ASSERT_TRUE(world.RunUntil([&] { return kept != nullptr; }, 2.0));
    other.reset();
    // Use returns the network that was current before. Getting null shows that the destroyed one
    // withdrew itself, and the same call puts the fixture's network back.
    EXPECT_EQ(AdNetwork::Use(&network), nullptr) << "a destroyed network stops being current";
    EXPECT_FALSE(kept->CanShowAd());
    kept->Show();
    world.RunFor(1.0);
    EXPECT_FALSE(AdPanel::IsShowing());
}

}  // namespace
