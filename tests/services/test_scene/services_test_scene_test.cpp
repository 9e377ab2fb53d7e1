/*
 * Drives the services test scene through its buttons and checks that each reaches the service
 * behind it. The first test runs on the fakes, where ads are filled and rewards raised by hand;
 * the second swaps in the local ad network, which plays an ad over simulated time. Both answer the
 * consent question before using ads, and then read the results from the wallet, the ad records and
 * the world's state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/ad_panel.h"
#include "engine/ads/local_ad_network.h"
#include "engine/ui/text.h"
#include "services/ads/ad_manager.h"
#include "services/support/services_fixture.h"
#include "services/test_scene/services_test_scene.h"

using namespace engine;
using namespace engine::ads;

namespace {

class ServicesTestSceneTest : public services_test::ServicesTest {
public:
    ServicesTestSceneTest() {
        // The panel's state is static and outlives a test, so it is reset before the scene is
        // built and again in the destructor.
        AdPanel::Reset();
        // Loading and Hub are empty, but Hub has to be in the list for BackButton to have a scene
        // to go to.
        world.SetBuildList({{"Loading", [](Scene&) {}},
                            {"Hub", [](Scene&) {}},
                            {services::kServicesTestScene, services::BuildServicesTestScene}});
        world.LoadSceneNow(services::kServicesTestScene);
    }
    ~ServicesTestSceneTest() override { AdPanel::Reset(); }

    void Click(const std::string& name) {
        ClickResult result = EventSystem::Current().ClickByName(name);
        // A failed ASSERT leaves only this helper: the test is marked as failed but goes on after
        // the click.
        ASSERT_TRUE(result.ok()) << name << ": " << result.message;
    }
    std::string CoinsText() const {
        GameObject* coins = world.Find("Coins");
        return coins ? coins->GetComponent<Text>()->text : "no label";
    }
};

TEST_F(ServicesTestSceneTest, EveryButtonReachesItsService) {
    Frames(1);
    ASSERT_EQ(Time::timeScale(), 0.0f) << "the consent question comes first";
    Click("Accept");
    Frames(3);
    // Acceptance travels with the ad request as "0"; the refusal further down has to produce a new
    // banner load that carries "1".
    EXPECT_EQ(LastNpa(AdKind::Banner), "0");

    // The rewarded ad pays its coins once.
    const std::uint64_t rewarded = Fill(AdKind::Rewarded);
    Click("RewardedButton");
    ASSERT_EQ(ads.FindAd(rewarded)->showCount, 1);
    ads.Reward(rewarded, {"coins", 10});
    // The network reports the reward twice for a single show, yet the wallet is paid once. The
    // amount is the scene's own 50, not the 10 named by the ad.
    ads.Reward(rewarded, {"coins", 10});
    Frames(1);
    EXPECT_EQ(core::Wallet::GetValue(), services::kServicesTestReward);
    EXPECT_EQ(CoinsText(), "Coins: 50");

    const std::uint64_t interstitial = Fill(AdKind::Interstitial);
    Click("InterstitialButton");
    EXPECT_EQ(ads.FindAd(interstitial)->showCount, 1);

    Click("BannerButton");
    const std::uint64_t banner = ads.LastAd(AdKind::Banner);
    EXPECT_EQ(ads.FindAd(banner)->position, AdPosition::TopRight);
    Click("HideBannerButton");
    EXPECT_TRUE(ads.FindAd(banner)->destroyed);

    // Any network: only the mediation service has a video.
    mediation.SetLoaded(MediationAdType::RewardedVideo, true);
    Click("UnifiedRewardedButton");
    Frames(1);
    mediation.PlayRewardedVideo(true);
    Frames(1);
    // The second reward, from the mediation service, pays the same amount: 50 + 50 = 100.
    EXPECT_EQ(core::Wallet::GetValue(), 2 * services::kServicesTestReward);

    // Asked again, refused.
    Click("ConsentButton");
    Frames(1);
    Click("Cancle");
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("npa", -1), 1);
    EXPECT_EQ(LastNpa(AdKind::Banner), "1");

    // The rating prompt.
    Click("RateButton");
    ASSERT_TRUE(world.Find("RateUsPanel"));
    EXPECT_EQ(world.Find("RateBtn"), nullptr) << "offered once a star is tapped";
    // Star names count from 0, so this is the fourth star, the lowest one that stores a rating.
    Click("Star3");
    Click("RateBtn");
    // The panel is switched off rather than destroyed; Find() passes over inactive objects, so
    // null means closed.
    EXPECT_EQ(world.Find("RateUsPanel"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), 1);
    EXPECT_EQ(Links::Opened().back(), ServiceSettings::Get(ServiceSettings::kStorePageUrl));

    Click("BackButton");
    Frames(1);
    EXPECT_NE(world.GetSceneByName("Hub"), nullptr);
}

TEST_F(ServicesTestSceneTest, OnTheLocalNetworkARewardedAdPausesTheGameAndPaysAtItsEnd) {
    LocalAdSettings settings;
    settings.fillLatency = 0.2;
    settings.adLength = 3;
    LocalAdNetwork local(settings);
    // Takes the place of the fixture's fake before the first frame. Declared after the network, so
    // it is released before the network is destroyed.
    ScopedUse<AdNetwork> useLocal(local);
    Frames(1);
    Click("Accept");
    ASSERT_TRUE(
        world.RunUntil([&] { return services::AdManager::Instance->IsRewardAdLoaded(); }, 5));

    Click("RewardedButton");
    ASSERT_TRUE(world.RunUntil([] { return AdPanel::IsShowing(); }, 1));
    EXPECT_TRUE(world.applicationPaused());
    EXPECT_EQ(AdPanel::State().kind, AdKind::Rewarded);
    // Half of the 3-second ad: it must still be showing, with nothing paid. The wait of up to 5
    // seconds below leaves room for the other half.
    world.RunFor(1.5);
    EXPECT_TRUE(AdPanel::IsShowing());
    EXPECT_EQ(core::Wallet::GetValue(), 0) << "paid only at the end";

    ASSERT_TRUE(world.RunUntil([] { return !AdPanel::IsShowing(); }, 5));
    Frames(2);
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_EQ(core::Wallet::GetValue(), services::kServicesTestReward);
    ASSERT_TRUE(
        world.RunUntil([&] { return services::AdManager::Instance->IsRewardAdLoaded(); }, 5))
        << "loads the next one after closing";
}

}  // namespace
