/*
 * Checks the mediation test double: it records what is asked of it, lets a test decide what can be
 * shown, and raises its callbacks through the world's queue. A call, made directly or through
 * MediationService::Current(), changes the fake's public fields at once, so they can be read
 * straight after it. Events take a longer path: they are queued and reach their subscribers when
 * the world is next stepped, so a test that expects one must step before looking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/fake_mediation.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "support/test_environment.h"

using namespace engine;
using namespace engine::ads;

namespace {

class FakeMediationTest : public testsupport::EnvironmentTest {
protected:
    World world;
    FakeMediationService fake;
    // Makes the fake the current service while a test runs. It is declared after the fake and so
    // destroyed before the service it refers to.
    ScopedUse<MediationService> use{fake};
};

TEST_F(FakeMediationTest, SettingsAndCallsAreRecorded) {
    MediationService& service = MediationService::Current();
    service.SetLogLevel(MediationLogLevel::Verbose);
    service.SetSmartBanners(false);
    service.SetTabletBanners(false);
    service.SetAutoCache(MediationAdType::Interstitial | MediationAdType::RewardedVideo, true);
    service.SetAutoCache(MediationAdType::Banner, false);
    service.Initialize("key", MediationAdType::All, {});
    service.Cache(MediationAdType::RewardedVideo);
    service.Show(MediationShowStyle::Banner, kDefaultPlacement);
    service.Hide(MediationAdType::Banner);
    service.Destroy(MediationAdType::Banner);
    // The vertical offset comes first: -3 ends up in yAxis and -2 in xAxis. The two values differ
    // so that swapped arguments would show.
    service.ShowBannerView(-3, -2, kDefaultPlacement);

    EXPECT_EQ(fake.logLevel, MediationLogLevel::Verbose);
    EXPECT_EQ(fake.smartBanners, false);
    EXPECT_EQ(fake.tabletBanners, false);
    EXPECT_TRUE(fake.IsAutoCacheEnabled(MediationAdType::RewardedVideo));
    EXPECT_FALSE(fake.IsAutoCacheEnabled(MediationAdType::Banner));
    ASSERT_EQ(fake.initializations.size(), 1u);
    EXPECT_EQ(fake.initializations[0].appKey, "key");
    // Written as a number, so a change to the value of All fails here.
    EXPECT_EQ(fake.initializations[0].adTypes, 15);
    EXPECT_FALSE(fake.initializations[0].withListener);
    EXPECT_EQ(fake.cacheRequests, std::vector<int>{MediationAdType::RewardedVideo});
    ASSERT_EQ(fake.shows.size(), 1u);
    EXPECT_EQ(fake.shows[0].showStyle, MediationShowStyle::Banner);
    EXPECT_EQ(fake.shows[0].placement, "default");
    EXPECT_EQ(fake.hides, std::vector<int>{MediationAdType::Banner});
    EXPECT_EQ(fake.destroys, std::vector<int>{MediationAdType::Banner});
    ASSERT_EQ(fake.bannerViews.size(), 1u);
    EXPECT_EQ(fake.bannerViews[0].yAxis, -3);
    EXPECT_EQ(fake.bannerViews[0].xAxis, -2);
}

TEST_F(FakeMediationTest, InitialisationIsRaisedThroughTheQueue) {
    std::vector<std::size_t> finished;
    fake.callbacks.OnInitializationFinished.Subscribe(
        [&](std::vector<std::string> errors) { finished.push_back(errors.size()); });
    fake.Initialize("key", MediationAdType::Interstitial, {});
    EXPECT_TRUE(finished.empty());
    world.Step(0.02);
    EXPECT_EQ(finished, std::vector<std::size_t>{0});
    EXPECT_TRUE(fake.IsInitialized(MediationAdType::Interstitial));

    // With automatic completion off, initialization stays open however many frames pass, until
    // FinishInitialization is called. Its single error gives the second entry in finished, 1, and
    // the listener handed to Initialize hears of it as well as the event's subscribers.
    fake.completeInitializationAutomatically = false;
    bool listened = false;
    fake.Initialize("key", MediationAdType::RewardedVideo,
                    [&](const std::vector<std::string>&) { listened = true; });
    world.RunFrames(3);
    EXPECT_FALSE(fake.IsInitialized(MediationAdType::RewardedVideo));
    fake.FinishInitialization({"bad key"});
    world.Step(0.02);
    EXPECT_EQ(finished, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(listened);
}

TEST_F(FakeMediationTest, WhatIsLoadedDecidesWhatCanBeShown) {
    const int rewarded = MediationAdType::RewardedVideo;
    EXPECT_FALSE(fake.CanShow(rewarded, kDefaultPlacement));
    EXPECT_FALSE(fake.Show(MediationShowStyle::RewardedVideo, kDefaultPlacement));
    fake.SetLoaded(rewarded, true);
    EXPECT_TRUE(fake.CanShow(rewarded, kDefaultPlacement));
    // An explicit answer overrides the loaded state: the video stays loaded, yet cannot be shown.
    // Passing std::nullopt below removes the override, so being loaded decides again.
    fake.SetCanShow(rewarded, false);
    EXPECT_FALSE(fake.CanShow(rewarded, kDefaultPlacement));
    fake.SetCanShow(rewarded, std::nullopt);
    EXPECT_TRUE(fake.Show(MediationShowStyle::RewardedVideo, kDefaultPlacement));
    EXPECT_FALSE(fake.IsLoaded(rewarded)) << "a shown video is used up";
    // The refused Show near the top is recorded too, which makes two entries although one video
    // was shown.
    EXPECT_EQ(fake.shows.size(), 2u);

    fake.SetLoaded(MediationAdType::Interstitial, true, true);
    EXPECT_TRUE(fake.IsPrecache(MediationAdType::Interstitial));
}

TEST_F(FakeMediationTest, APlayedRewardedVideoRaisesItsCallbacksInOrder) {
    std::vector<std::string> seen;
    auto& r = fake.callbacks.rewardedVideo;
    r.OnRewardedVideoShown.Subscribe([&] { seen.push_back("shown"); });
    r.OnRewardedVideoFinished.Subscribe([&](double amount, std::string currency) {
        seen.push_back("finished " + std::to_string(static_cast<int>(amount)) + " " + currency);
    });
    r.OnRewardedVideoClosed.Subscribe(
        [&](bool finished) { seen.push_back(finished ? "closed finished" : "closed early"); });
    // Both plays are queued before the world steps, so a single step delivers all five events, one
    // play after the other. The second passes false and therefore has no finished event between
    // shown and closed.
    fake.PlayRewardedVideo(true, 25, "gems");
    fake.PlayRewardedVideo(false);
    EXPECT_TRUE(seen.empty());
    world.Step(0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "finished 25 gems", "closed finished",
                                              "shown", "closed early"}));
}

TEST_F(FakeMediationTest, RaisedCallbacksOfAFakeThatIsGoneAreDropped) {
    auto other = std::make_unique<FakeMediationService>();
    int heard = 0;
    other->callbacks.interstitial.OnInterstitialClosed.Subscribe([&] { ++heard; });
    other->PlayInterstitial();
    // The closed event is already queued when its fake is destroyed, and the step that follows has
    // to drop it. The counter outlives the fake, so a late call would be seen.
    other.reset();
    world.Step(0.02);
    EXPECT_EQ(heard, 0);
}

}  // namespace
