/*
 * Tests AdManager against a fake ad service in which the test itself completes or fails loads,
 * reports rewards and closes ads. The manager keeps loaded ads ready; a request to show one that
 * is not there starts a load, and the first such miss also shows the ad when it arrives. Fill
 * completes a load and returns the ad's id, which FindAd turns into its show count and destroyed
 * flag. Frames has to run after an event before its effect on the manager is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/ad_manager.h"
#include "services/ads/consent.h"
#include "services/support/services_fixture.h"

using namespace engine;
using namespace engine::ads;
using services::AdManager;

namespace {

/// A general manager that was answered before (refused) and has initialised, with its first
/// loads still pending.
class AdManagerTest : public services_test::ServicesTest {
public:
    // The answer is stored before the manager is made, so it starts with consent already settled.
    // The frames let it initialise and ask for its first ads.
    AdManagerTest() {
        services::Consent::Store(services::Consent::kRefused);
        manager = world.CreateObject("ADS")->AddComponent<AdManager>();
        Frames(3);
    }
    /// Fails every pending load of `kind`.
    void Starve(AdKind kind) {
        while (ads.PendingLoads(kind) > 0) ads.FailLoad(kind, LoadAdError{});
        // Lets the manager take in the failures. It does not load again by itself, which the tests
        // rely on when they count two pending loads after two misses.
        Frames(1);
    }
    AdManager* manager = nullptr;
};

// Follows two misses through to two paid videos. The first miss sets secondRequestRewarded and its
// ad is shown on arrival; the second one's ad is held and must not disturb the one on screen. The
// action runs once for a video and is then emptied.
TEST_F(AdManagerTest, ARewardedMissLoadsAndShowsOnArrivalAndPaysTheActionOnce) {
    Starve(AdKind::Rewarded);
    int paid = 0;
    manager->RewardAction = [&] { ++paid; };
    EXPECT_FALSE(manager->IsCanShowRewardAD()) << "nothing held";

    manager->ShowRewardAd();  // first miss: load and show
    EXPECT_TRUE(manager->secondRequestRewarded);
    manager->ShowRewardAd();  // second miss: load only
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 2);
    EXPECT_EQ(Toast::History(),
              (std::vector<std::string>{"Reward based video ad is not ready yet",
                                        "Reward based video ad is not ready yet"}));
    EXPECT_EQ(manager->toast, "Reward based video ad is not ready yet");
    ASSERT_TRUE(manager->RewardAction) << "kept for the ad the load may show";

    const std::uint64_t shown = Fill(AdKind::Rewarded);  // the load-and-show arrives
    ASSERT_EQ(ads.FindAd(shown)->showCount, 1);
    const std::uint64_t quiet = Fill(AdKind::Rewarded);  // the plain load arrives meanwhile
    EXPECT_EQ(ads.FindAd(quiet)->showCount, 0);
    EXPECT_FALSE(ads.FindAd(shown)->destroyed) << "on screen: kept until it closes";

    // The reward comes twice but pays once, since the first run empties the action.
    ads.Reward(shown, {"coins", 10});
    ads.Reward(shown, {"coins", 10});  // one video reported twice
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(manager->RewardAction) << "emptied after it ran";
    EXPECT_FALSE(manager->secondRequestRewarded);

    ads.Close(shown);
    Frames(1);
    EXPECT_TRUE(ads.FindAd(shown)->destroyed);
    // A closed video is normally followed by a new load, but here the ad that arrived meanwhile is
    // ready.
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 0) << "the newer ad is already held";
    ASSERT_TRUE(manager->IsRewardAdLoaded());

    // Adds 10 instead of 1, so a total of 11 shows that each action ran exactly once.
    manager->RewardAction = [&] { paid += 10; };
    manager->ShowRewardAd();
    EXPECT_EQ(ads.FindAd(quiet)->showCount, 1);
    ads.Reward(quiet, {"coins", 10});
    Frames(1);
    EXPECT_EQ(paid, 11);
}

// The action belongs to one show. After it has run, a video shown without a new action must not
// pay the earlier one again.
TEST_F(AdManagerTest, AStaleRewardOfALaterShowDoesNotRunTheOldAction) {
    int first = 0;
    manager->RewardAction = [&] { ++first; };
    const std::uint64_t one = Fill(AdKind::Rewarded);
    manager->ShowRewardAd();
    ads.Reward(one, {"coins", 10});
    ads.Close(one);
    Frames(1);
    ASSERT_EQ(first, 1);

    // The next video is shown without a new action: its reward runs nothing.
    const std::uint64_t two = Fill(AdKind::Rewarded);
    manager->ShowRewardAd();
    ads.Reward(two, {"coins", 10});
    Frames(1);
    EXPECT_EQ(first, 1);
}

// Each miss starts a load, but only the first asks for its ad to be shown on arrival. The second
// ad waits until it is requested, and showing it clears the flag again.
TEST_F(AdManagerTest, AnInterstitialMissShowsOnArrivalOnceAndLaterMissesOnlyLoad) {
    Starve(AdKind::Interstitial);
    EXPECT_FALSE(manager->IsInterstitialAdLoad());
    manager->ShowInterstitialAd();
    manager->ShowInterstitialAd();
    ASSERT_EQ(ads.PendingLoads(AdKind::Interstitial), 2);
    const std::uint64_t first = Fill(AdKind::Interstitial);
    EXPECT_EQ(ads.FindAd(first)->showCount, 1) << "the first miss shows what it loaded";
    const std::uint64_t second = Fill(AdKind::Interstitial);
    EXPECT_EQ(ads.FindAd(second)->showCount, 0);
    ASSERT_TRUE(manager->IsInterstitialAdLoad());
    manager->ShowInterstitialAd();
    EXPECT_EQ(ads.FindAd(second)->showCount, 1);
    EXPECT_FALSE(manager->secondRequestInterstitial);
    ads.Close(second);
    Frames(1);
    EXPECT_TRUE(log.Has("Interstitial Ad full screen content closed."));
    EXPECT_EQ(ads.PendingLoads(AdKind::Interstitial), 1) << "loads again after closing";
}

// The switches are turned off while the first loads are still pending, so the ads arrive but are
// not shown. The two loaded checks then answer false, while IsCanShowRewardAD looks at the held ad
// alone and stays true.
TEST_F(AdManagerTest, SwitchedOffKindsDoNothing) {
    manager->interstitialAdEnabled = false;
    manager->rewardedAdEnabled = false;
    manager->bannerAdEnabled = false;
    Fill(AdKind::Interstitial);
    Fill(AdKind::Rewarded);
    const int banners = RequestCount(AdKind::Banner);
    manager->ShowInterstitialAd();
    manager->ShowRewardAd();
    manager->ShowBanner();
    EXPECT_EQ(ads.FindAd(ads.LastAd(AdKind::Interstitial))->showCount, 0);
    EXPECT_EQ(ads.FindAd(ads.LastAd(AdKind::Rewarded))->showCount, 0);
    EXPECT_EQ(RequestCount(AdKind::Banner), banners);
    EXPECT_FALSE(manager->IsInterstitialAdLoad());
    EXPECT_FALSE(manager->IsRewardAdLoaded());
    EXPECT_TRUE(manager->IsCanShowRewardAD()) << "whatever the switch";
}

// The method is called by its name through SendMessage. The old banner must be destroyed, and the
// new request still carries "1" for the refused consent.
TEST_F(AdManagerTest, TheBannerMessageReplacesTheBanner) {
    ASSERT_EQ(RequestCount(AdKind::Banner), 1);
    const std::uint64_t old = ads.LastAd(AdKind::Banner);
    EXPECT_TRUE(manager->gameObject().SendMessage("ShowBanner"));
    EXPECT_EQ(RequestCount(AdKind::Banner), 2);
    EXPECT_TRUE(ads.FindAd(old)->destroyed);
    EXPECT_EQ(LastNpa(AdKind::Banner), "1");
}

// A second manager removes its own object within a frame and does not initialise the ads again.
// DestroyThis on the first empties Instance and destroys the interstitial, the rewarded ad and the
// banner it holds.
TEST_F(AdManagerTest, ASecondManagerGoesAndTheFirstTakesItsAdsWithIt) {
    auto* second = world.CreateObject("ADS2")->AddComponent<AdManager>();
    Frames(1);
    EXPECT_EQ(world.Find("ADS2"), nullptr);
    EXPECT_EQ(AdManager::Instance.get(), manager);
    (void)second;
    EXPECT_EQ(ads.initializeCount(), 1);

    const std::uint64_t interstitial = Fill(AdKind::Interstitial);
    const std::uint64_t rewarded = Fill(AdKind::Rewarded);
    const std::uint64_t banner = ads.LastAd(AdKind::Banner);
    manager->DestroyThis();
    Frames(1);
    EXPECT_FALSE(AdManager::Instance);
    EXPECT_TRUE(ads.FindAd(interstitial)->destroyed);
    EXPECT_TRUE(ads.FindAd(rewarded)->destroyed);
    EXPECT_TRUE(ads.FindAd(banner)->destroyed);
}

TEST_F(AdManagerTest, LoadLevelRefusesPositionsOutsideTheBuildList) {
    // Two scenes make 0 and 1 the valid positions, so -1 and 2 are the nearest ones outside.
    world.SetBuildList({{"Zero", [](Scene&) {}}, {"One", [](Scene&) {}}});
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        // Cleared for each position, so that the count of one warning belongs to this call alone.
        log.Clear();
        AdManager::LoadLevel(index);
        Frames(1);
        EXPECT_EQ(
            log.Count(LogLevel::Warning, "LEVELLOADER LoadLevel Error: invalid scene specified"),
            1);
        EXPECT_EQ(world.GetSceneByName("One"), nullptr);
    }
    // Forgets the consent answer and loads the scene at position 1.
    manager->AdsButtonPressed();
    Frames(1);
    EXPECT_NE(world.GetSceneByName("One"), nullptr);
    // The default of 5 tells a stored -1 apart from a key that is missing.
    EXPECT_EQ(PlayerPrefs::GetInt("npa", 5), -1) << "the answer is forgotten";
}

}  // namespace
