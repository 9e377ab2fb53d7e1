/*
 * Tests three units that are placed in a scene: a banner with a mediation fallback, an
 * interstitial on a timer and the rewarded ad of a wheel. The banner waits to be told to load, the
 * timer counts game time, and the wheel's unit loads by itself and again after a close or a
 * failure to open. The tests answer the loads at the fake network and step frames to deliver the
 * result. The wheel's reward event is static, so subscriptions to it are not tied to one unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/baner.h"
#include "services/ads/regular_ads.h"
#include "services/ads/rewarded_ads_for_minigames.h"
#include "services/support/services_fixture.h"

using namespace engine;
using namespace engine::ads;

namespace {

class SceneUnitsTest : public services_test::ServicesTest {};

TEST_F(SceneUnitsTest, AFailedBannerLeavesTheMediationBannerWhichDestroyAdRemovesToo) {
    auto* banner = world.CreateObject("Banner")->AddComponent<services::Baner>();
    Frames(2);
    EXPECT_EQ(RequestCount(AdKind::Banner), 0) << "loads nothing by itself";
    // The whole log must be empty, so the unit may write nothing at all before its first load.
    banner->DestroyAd();
    EXPECT_TRUE(log.entries.empty()) << "nothing to destroy, nothing logged";

    banner->LoadAd();
    EXPECT_TRUE(log.Has("Creating banner view"));
    EXPECT_TRUE(log.Has("Loading banner ad."));
    ASSERT_EQ(RequestCount(AdKind::Banner), 1);
    // No answer is stored in this test, so the request carries the refusing value.
    EXPECT_EQ(LastNpa(AdKind::Banner), "1");
    EXPECT_TRUE(Requests(AdKind::Banner).back().request.HasKeyword("game"));
    const std::uint64_t view = ads.LastAd(AdKind::Banner);
    EXPECT_EQ(ads.FindAd(view)->position, AdPosition::TopRight);

    ads.FailLoad(AdKind::Banner, LoadAdError{{3, "No fill.", "fake"}, {}});
    Frames(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Banner view failed to load an ad with error: Code: 3"));
    ASSERT_EQ(mediation.bannerViews.size(), 1u) << "the mediation banner takes its place";
    EXPECT_TRUE(banner->mediationBannerShown());

    // The failed view is still held next to the mediation banner, and one call has to remove both.
    banner->DestroyAd();
    EXPECT_TRUE(log.Has("Destroying banner ad."));
    EXPECT_TRUE(ads.FindAd(view)->destroyed);
    EXPECT_EQ(mediation.destroys, std::vector<int>{MediationAdType::Banner});
    EXPECT_FALSE(banner->mediationBannerShown());
    // The first call cleared the unit's state, so a repeated one sends no second destroy to the
    // mediation service.
    banner->DestroyAd();
    EXPECT_EQ(mediation.destroys.size(), 1u);
}

TEST_F(SceneUnitsTest, ALoadedBannerLogsItsResponseAndGoesWithItsUnit) {
    auto* banner = world.CreateObject("Banner")->AddComponent<services::Baner>();
    banner->LoadAd();
    ads.FillLoad(AdKind::Banner, {"r-9", "fake"});
    Frames(1);
    EXPECT_TRUE(log.Has("Banner view loaded an ad with response: Response ID: r-9, Adapter: fake"));
    const std::uint64_t view = ads.LastAd(AdKind::Banner);
    ads.Pay(view, AdValue{1200, "EUR"});
    Frames(1);
    EXPECT_TRUE(log.Has("Banner view paid 1200 EUR."));
    world.Destroy(&banner->gameObject());
    Frames(1);
    EXPECT_TRUE(ads.FindAd(view)->destroyed);
    // The mediation banner is a fallback for failure only; a banner that loaded never asks for it.
    EXPECT_TRUE(mediation.bannerViews.empty());
}

// The loads are expected at 300, 300 + 400 = 700 and 1100 s. The next would come at 1500 s, so a
// run to 1250 s sees exactly three.
TEST_F(SceneUnitsTest, TheTimedInterstitialLoadsAt300AndEvery400AfterAndNeverShows) {
    world.CreateObject("Timed")->AddComponent<services::Regular_Ads>();
    std::vector<double> loads;
    std::vector<std::uint64_t> ids;
    std::size_t seen = 0;
    // 0.25 s frames: the load's game time is known to a frame.
    while (world.time().time < 1250) {
        world.Step(0.25);
        // A higher request count means that the step just made started a load, so the current time
        // is the time of that load.
        if (RequestCount(AdKind::Interstitial) > static_cast<int>(seen)) {
            seen = static_cast<std::size_t>(RequestCount(AdKind::Interstitial));
            loads.push_back(world.time().time);
            // Filling at once gives the unit an ad to hold, so the next load has an unshown one to
            // destroy.
            ids.push_back(ads.FillLoad(AdKind::Interstitial));
        }
    }
    ASSERT_EQ(loads.size(), 3u);
    // The tolerance is slightly more than one 0.25 s frame, the precision with which the loop can
    // see a load.
    EXPECT_NEAR(loads[0], 300, 0.3);
    EXPECT_NEAR(loads[1], 700, 0.3);
    EXPECT_NEAR(loads[2], 1100, 0.3);
    for (std::uint64_t id : ids) EXPECT_EQ(ads.FindAd(id)->showCount, 0) << "never shown";
    EXPECT_TRUE(ads.FindAd(ids[0])->destroyed) << "each load destroys the unshown one";
    EXPECT_TRUE(ads.FindAd(ids[1])->destroyed);
    EXPECT_FALSE(ads.FindAd(ids[2])->destroyed);
}

TEST_F(SceneUnitsTest, TheTimedInterstitialWaitsWhileGameTimeStands) {
    world.CreateObject("Timed")->AddComponent<services::Regular_Ads>();
    Time::SetTimeScale(0);
    // 400 s would be enough for the load at 300 s if the timer counted real time.
    world.RunFor(400, 0.25);
    EXPECT_EQ(RequestCount(AdKind::Interstitial), 0);
}

TEST_F(SceneUnitsTest, TheWheelRaisesItsDoubleOncePerEarnedReward) {
    int doubles = 0;
    auto* wheel = world.CreateObject("Wheel")->AddComponent<services::Rewarded_Ads_For_Minigames>();
    wheel->ShowWheelRewardedAd();  // nothing held: nothing happens
    Frames(2);
    ASSERT_EQ(ads.PendingLoads(AdKind::Rewarded), 1) << "loads once the network is ready";
    const std::uint64_t id = Fill(AdKind::Rewarded);

    // Without a subscriber (the wheel's screen is off) a reward only logs.
    wheel->ShowWheelRewardedAd();
    ads.Reward(id, {"coins", 10});
    Frames(1);
    EXPECT_TRUE(log.Has("Rewarded ad rewarded the user. Type: coins, amount: 10."));
    // The close starts the reload that the next fill answers.
    ads.Close(id);
    Frames(1);

    // The callback refers to a local counter while the event is static. It must be unsubscribed
    // before the test ends, or a later reward would call into a variable that no longer exists.
    const int sub = services::Rewarded_Ads_For_Minigames::Wheel_x2.Subscribe([&] { ++doubles; });
    const std::uint64_t next = Fill(AdKind::Rewarded);
    ASSERT_TRUE(wheel->rewardedAd.Ready());
    wheel->ShowWheelRewardedAd();
    ads.Reward(next, {"coins", 10});
    // The repeated report belongs to the same show, so the event still fires once.
    ads.Reward(next, {"coins", 10});
    Frames(1);
    EXPECT_EQ(doubles, 1);
    services::Rewarded_Ads_For_Minigames::Wheel_x2.Unsubscribe(sub);
}

TEST_F(SceneUnitsTest, TheWheelsUnitReloadsAfterAFailureToOpen) {
    auto* wheel = world.CreateObject("Wheel")->AddComponent<services::Rewarded_Ads_For_Minigames>();
    Frames(2);
    const std::uint64_t id = Fill(AdKind::Rewarded);
    ads.SetReady(id, false);
    wheel->ShowWheelRewardedAd();  // shown without a test: the network refuses
    Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Rewarded ad failed to open full screen content"));
    // The start's load was used up by the fill, so this pending one is the reload after the
    // refusal.
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 1);
}

}  // namespace
