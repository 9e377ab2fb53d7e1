/*
 * Scripts ad loads, events and rewards through a fake network and checks what the ads and banners
 * on the caller's side report. The fixture puts the fake in use as the AdNetwork, so the ordinary
 * Load calls end up in it. The fake does not call back directly: a test fills, fails or triggers
 * something, then steps the world, and the callbacks run in that frame. The fake knows an ad by
 * its id while the test holds the object itself, so most tests work with both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/fake_ad_network.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "support/test_environment.h"

using namespace engine;
using namespace engine::ads;

namespace {

class FakeAdNetworkTest : public testsupport::EnvironmentTest {
protected:
    /// Loads an ad of `Ad` and fills it, returning the delivered ad.
    template <class Ad>
    std::unique_ptr<Ad> Loaded(AdKind kind) {
        std::unique_ptr<Ad> held;
        Ad::Load("unit", {},
                 [&](std::unique_ptr<Ad> ad, std::optional<LoadAdError>) { held = std::move(ad); });
        fake.FillLoad(kind);
        // The frame has to run before returning: the callback writes to the local held, which
        // would otherwise still be null and then go out of scope.
        world.Step(0.02);
        return held;
    }

    /// Records every event of `ad` into `seen`.
    void Watch(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Subscribe([this] { seen.push_back("opened"); });
        ad.OnAdFullScreenContentClosed.Subscribe([this] { seen.push_back("closed"); });
        ad.OnAdImpressionRecorded.Subscribe([this] { seen.push_back("impression"); });
        ad.OnAdClicked.Subscribe([this] { seen.push_back("clicked"); });
        // The amount and currency go into the text, so comparing strings also checks the values
        // carried by the event.
        ad.OnAdPaid.Subscribe([this](AdValue v) {
            seen.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode);
        });
        ad.OnAdFullScreenContentFailed.Subscribe(
            [this](AdError e) { seen.push_back("failed " + e.GetMessage()); });
    }

    World world;
    FakeAdNetwork fake;
    // Declared after the fake, so it is destroyed first and the fake is no longer in use when it
    // goes.
    ScopedUse<AdNetwork> use{fake};
    std::vector<std::string> seen;
};

TEST_F(FakeAdNetworkTest, AFilledLoadArrivesReadyAfterTheNextDrain) {
    std::unique_ptr<InterstitialAd> held;
    InterstitialAd::Load("unit/i", {}, [&](std::unique_ptr<InterstitialAd> ad, auto error) {
        EXPECT_FALSE(error);
        held = std::move(ad);
    });
    // Pending loads are counted by kind, so a waiting interstitial does not show up as a rewarded
    // ad.
    EXPECT_EQ(fake.PendingLoads(AdKind::Interstitial), 1);
    EXPECT_EQ(fake.PendingLoads(AdKind::Rewarded), 0);
    std::uint64_t id = fake.FillLoad(AdKind::Interstitial, ResponseInfo{"r-1", "fake"});
    // An id of 0 means that no load was waiting, so a filled one has to differ from it.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(held) << "never inside the fake's call";
    world.Step(0.02);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->CanShowAd());
    EXPECT_EQ(held->GetResponseInfo().responseId, "r-1");
    EXPECT_EQ(fake.LastAd(AdKind::Interstitial), id);
    EXPECT_EQ(fake.FillLoad(AdKind::Interstitial), 0u) << "nothing left to fill";
}

TEST_F(FakeAdNetworkTest, AFailedLoadDeliversTheErrorAndNoAd) {
    std::optional<LoadAdError> failure;
    // Starts as true, so false afterwards proves that the callback ran and was given a null ad.
    bool gotAd = true;
    RewardedAd::Load("unit/r", {}, [&](std::unique_ptr<RewardedAd> ad, auto error) {
        gotAd = ad != nullptr;
        failure = error;
    });
    LoadAdError error;
    error.code = error_code::NetworkError;
    error.message = "Network unreachable";
    EXPECT_TRUE(fake.FailLoad(AdKind::Rewarded, error));
    EXPECT_FALSE(failure);
    world.Step(0.02);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(gotAd);
    EXPECT_EQ(failure->GetMessage(), "Network unreachable");
    EXPECT_EQ(failure->GetCode(), error_code::NetworkError);
    // The first failure used up the waiting load, so a second one finds nothing and returns false.
    EXPECT_FALSE(fake.FailLoad(AdKind::Rewarded, error));
}

TEST_F(FakeAdNetworkTest, EachScriptedEventReachesTheHeldAdAfterTheDrain) {
    struct Case {
        const char* name;
        // Returns whether the fake accepted the event for that id; acceptance is immediate,
        // delivery comes with the next frame.
        std::function<bool(FakeAdNetwork&, std::uint64_t)> trigger;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"open", [](FakeAdNetwork& f, std::uint64_t id) { return f.Open(id); }, "opened"},
        {"close", [](FakeAdNetwork& f, std::uint64_t id) { return f.Close(id); }, "closed"},
        {"impression", [](FakeAdNetwork& f, std::uint64_t id) { return f.RecordImpression(id); },
         "impression"},
        {"click", [](FakeAdNetwork& f, std::uint64_t id) { return f.Click(id); }, "clicked"},
        {"pay",
         [](FakeAdNetwork& f, std::uint64_t id) {
             return f.Pay(id, AdValue{1200, "EUR"});
         },
         "paid 1200 EUR"},
        {"fail to open",
         [](FakeAdNetwork& f, std::uint64_t id) {
             return f.FailToOpen(id, AdError{1, "Ad expired", "fake"});
         },
         "failed Ad expired"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ad for each case keeps the state left by one event, such as a close, from
        // affecting the next.
        auto ad = Loaded<InterstitialAd>(AdKind::Interstitial);
        ASSERT_TRUE(ad);
        Watch(*ad);
        // The list belongs to the fixture and still holds the previous case's event.
        seen.clear();
        EXPECT_TRUE(c.trigger(fake, fake.LastAd(AdKind::Interstitial)));
        EXPECT_TRUE(seen.empty());
        world.Step(0.02);
        EXPECT_EQ(seen, std::vector<std::string>{c.expected});
    }
}

TEST_F(FakeAdNetworkTest, ARewardRunsTheCallbackOfTheShowOnce) {
    auto ad = Loaded<RewardedAd>(AdKind::Rewarded);
    ASSERT_TRUE(ad);
    std::uint64_t id = fake.LastAd(AdKind::Rewarded);
    // The reward callback is supplied by Show, so before that there is nothing to run and the fake
    // refuses.
    EXPECT_FALSE(fake.Reward(id, {"coins", 5})) << "not shown yet";
    std::vector<Reward> rewards;
    ad->Show([&](Reward r) { rewards.push_back(r); });
    EXPECT_EQ(fake.FindAd(id)->showCount, 1);
    EXPECT_FALSE(ad->CanShowAd()) << "a shown ad is used up";
    EXPECT_TRUE(fake.Reward(id, {"coins", 5}));
    // Accepted but not yet delivered; the callback runs in the next frame.
    EXPECT_TRUE(rewards.empty());
    world.Step(0.02);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, "coins");
    EXPECT_DOUBLE_EQ(rewards[0].amount, 5);
}

TEST_F(FakeAdNetworkTest, ShowingAnAdThatIsNotReadyFailsToOpen) {
    auto ad = Loaded<InterstitialAd>(AdKind::Interstitial);
    ASSERT_TRUE(ad);
    Watch(*ad);
    std::uint64_t id = fake.LastAd(AdKind::Interstitial);
    // Takes readiness away after a successful load, so Show has to report a failure through the
    // event and not open.
    fake.SetReady(id, false);
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    world.Step(0.02);
    ASSERT_EQ(seen.size(), 1u);
    // Checks just the prefix, which leaves the wording of the message free.
    EXPECT_EQ(seen[0].rfind("failed ", 0), 0u);
    // A show that fails to open is not counted.
    EXPECT_EQ(fake.FindAd(id)->showCount, 0);
}

TEST_F(FakeAdNetworkTest, ADestroyedAdHearsNothingEvenOfEventsAlreadyOnTheirWay) {
    auto ad = Loaded<RewardedAd>(AdKind::Rewarded);
    ASSERT_TRUE(ad);
    Watch(*ad);
    std::uint64_t id = fake.LastAd(AdKind::Rewarded);
    EXPECT_TRUE(fake.Open(id));
    // The opened event was accepted while the ad lived and is still waiting; destroying the ad
    // first must drop it.
    ad.reset();
    world.Step(0.02);
    EXPECT_TRUE(seen.empty());
    // The fake keeps its record after the ad is gone, marked as destroyed, and refuses further
    // events for that id.
    EXPECT_TRUE(fake.FindAd(id)->destroyed);
    EXPECT_FALSE(fake.Close(id));
}

TEST_F(FakeAdNetworkTest, EveryRequestIsRecordedWithItsExtras) {
    const std::vector<std::string> answers = {"0", "1"};
    // Requests are recorded as soon as Load is called, so no fill, frame or callback is needed
    // here.
    for (const auto& npa : answers)
        InterstitialAd::Load("unit/i", AdRequest{}.AddExtra("npa", npa), {});
    RewardedInterstitialAd::Load("unit/ri", AdRequest{}.AddKeyword("game"), {});
    ASSERT_EQ(fake.requests().size(), 3u);
    EXPECT_EQ(fake.requests()[0].request.Extra("npa"), "0");
    EXPECT_EQ(fake.requests()[1].request.Extra("npa"), "1");
    EXPECT_EQ(fake.requests()[2].kind, AdKind::RewardedInterstitial);
    EXPECT_EQ(fake.requests()[2].adUnitId, "unit/ri");
    // A missing extra tests as false, which keeps it apart from one that is present with the value
    // "0".
    EXPECT_FALSE(fake.requests()[2].request.Extra("npa"));
    EXPECT_TRUE(fake.requests()[2].request.HasKeyword("game"));
}

TEST_F(FakeAdNetworkTest, ABannerIsFilledOrFailedLikeAnyLoad) {
    BannerView banner("unit/b", AdSize::Banner(), AdPosition::TopRight);
    std::vector<std::string> events;
    banner.OnBannerAdLoaded.Subscribe([&] { events.push_back("loaded"); });
    banner.OnBannerAdLoadFailed.Subscribe(
        [&](LoadAdError e) { events.push_back("failed " + e.message); });
    // One banner object is loaded repeatedly, unlike the full-screen kinds, where a load delivers
    // a new ad object.
    banner.LoadAd(AdRequest{}.AddExtra("npa", "1"));
    EXPECT_EQ(fake.PendingLoads(AdKind::Banner), 1);
    LoadAdError error;
    error.message = "No fill";
    fake.FailLoad(AdKind::Banner, error);
    // The second load is made and filled before any frame runs, so a single step delivers both
    // outcomes, in the order they were scripted.
    banner.LoadAd({});
    fake.FillLoad(AdKind::Banner);
    world.Step(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"failed No fill", "loaded"}));
    const auto* record = fake.FindAd(fake.LastAd(AdKind::Banner));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->position, AdPosition::TopRight);
    banner.Hide();
    // Hide and Destroy show in the record at once, without a frame in between, and the same record
    // pointer is read throughout.
    EXPECT_FALSE(record->visible);
    banner.Destroy();
    EXPECT_TRUE(record->destroyed);
}

TEST_F(FakeAdNetworkTest, InitialisationCompletesByItselfOrWhenTheTestSaysSo) {
    int done = 0;
    fake.Initialize([&](const InitializationStatus&) { ++done; });
    // Even automatic completion waits for a frame and does not happen inside Initialize.
    EXPECT_EQ(done, 0);
    world.Step(0.02);
    EXPECT_EQ(done, 1);

    fake.completeInitializationAutomatically = false;
    fake.Initialize([&](const InitializationStatus&) { ++done; });
    // With automatic completion off, frames alone bring nothing; the callback waits for
    // CompleteInitialization and then for one more frame.
    world.RunFrames(5);
    EXPECT_EQ(done, 1);
    fake.CompleteInitialization();
    world.Step(0.02);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(fake.initializeCount(), 2);
}

}  // namespace
