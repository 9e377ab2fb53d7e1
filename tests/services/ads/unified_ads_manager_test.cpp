/*
 * Checks which of two ad sources UnifiedAdsManager uses for interstitial and rewarded ads, what
 * happens when neither has one, and that banner calls reach the ad network. Ready() starts both
 * managers and decides what each source has loaded. A test then calls the unified manager and
 * reads the outcome from the fixture's fakes: show counts on the ad network's ads, the list of
 * shows in the mediation fake, and the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/appodial_ads_manager.h"
#include "services/ads/google_ads_manager.h"
#include "services/ads/unified_ads_manager.h"
#include "services/support/services_fixture.h"

using namespace engine;
using namespace engine::ads;
using services::UnifiedAdsManager;

namespace {

// These texts are looked up in the captured log, so a change of wording in the manager has to be
// repeated here.
constexpr const char* kNoAd = "Нет доступной рекламы для показа!";
constexpr const char* kNoReward = "Нет доступной рекламы для награды!";
constexpr const char* kGoogleReward = "Пользователь получил награду от Google!";
constexpr const char* kAppodealReward = "Пользователь получил награду от Appodeal!";

class UnifiedAdsManagerTest : public services_test::ServicesTest {
public:
    /// Both managers started; the ad network's ads ready when `google`, the mediation service's
    /// when `appodeal`.
    void Ready(bool google, bool appodeal) {
        services::GoogleAdsManager::Instance();
        services::AppodialAdsManager::Instance();
        // Fill() answers a load that is already pending, so the managers need to exist and have
        // some frames to ask for their ads first.
        Frames(3);
        if (google) {
            interstitial = Fill(AdKind::Interstitial);
            rewarded = Fill(AdKind::Rewarded);
        }
        // Set in both directions, because ClearWorld() leaves the mediation fake alone and a true
        // from an earlier row would otherwise stay.
        mediation.SetLoaded(MediationAdType::Interstitial, appodeal);
        mediation.SetLoaded(MediationAdType::RewardedVideo, appodeal);
    }
    // Written only when the ad network is filled. In a table row without it the ids are still
    // those of an earlier row, so `google` is tested before they are used.
    std::uint64_t interstitial = 0;
    std::uint64_t rewarded = 0;
};

TEST_F(UnifiedAdsManagerTest, TheAdNetworkServesFirstAndTheMediationServiceSecond) {
    struct Case {
        const char* name;
        bool google;
        bool appodeal;
        const char* served;  // "google", "appodeal" or "none"
    };
    const std::vector<Case> cases = {
        {"both ready", true, true, "google"},
        {"only the mediation service", false, true, "appodeal"},
        {"only the ad network", true, false, "google"},
        {"neither", false, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(c.google, c.appodeal);
        // The list of shows and the log outlive ClearWorld(); emptying them makes the counts below
        // belong to this row.
        mediation.shows.clear();
        log.Clear();
        UnifiedAdsManager* unified = UnifiedAdsManager::Instance();

        unified->ShowInterstitialAd();
        const std::string served = std::string(c.served);
        // With `google` false the lookup is skipped: for "only the mediation service" both sides
        // are false and the check holds.
        EXPECT_EQ(c.google && ads.FindAd(interstitial)->showCount == 1, served == "google");
        EXPECT_EQ(mediation.shows.size(), served == "appodeal" ? 1u : 0u);
        EXPECT_EQ(log.Count(kNoAd), served == "none" ? 1 : 0);

        std::vector<std::string> calls;
        // Drops the entry the interstitial may have left, so that a size of 1 below can only come
        // from the rewarded show.
        mediation.shows.clear();
        unified->ShowRewardedAd(
            [&] {
                // The log is read at the moment the callback runs, so the label proves that the
                // network's line was written before the reward was handed out.
                calls.push_back(log.Has(kGoogleReward)     ? "rewarded after google line"
                                : log.Has(kAppodealReward) ? "rewarded after appodeal line"
                                                           : "rewarded without a line");
            },
            [&] { calls.push_back("error"); });
        if (served == "none") {
            EXPECT_EQ(log.Count(kNoReward), 1);
            EXPECT_EQ(calls, std::vector<std::string>{"error"});
        } else if (served == "google") {
            ASSERT_EQ(ads.FindAd(rewarded)->showCount, 1);
            EXPECT_TRUE(mediation.shows.empty()) << "the mediation service is not asked";
            ads.Reward(rewarded, {"coins", 5});
            Frames(1);
            EXPECT_EQ(calls, std::vector<std::string>{"rewarded after google line"});
        } else {
            ASSERT_EQ(mediation.shows.size(), 1u);
            EXPECT_EQ(mediation.shows[0].showStyle, MediationShowStyle::RewardedVideo);
            mediation.PlayRewardedVideo(true);
            Frames(1);
            EXPECT_EQ(calls, std::vector<std::string>{"rewarded after appodeal line"});
        }

        ClearWorld();
    }
}

// Only the mediation manager is started beforehand. The ad network manager has had no load filled
// when the request arrives, so the video comes from the second source.
TEST_F(UnifiedAdsManagerTest, TheFirstRequestFallsThroughWhileTheAdNetworkManagerIsNew) {
    services::AppodialAdsManager::Instance();
    Frames(2);
    mediation.SetLoaded(MediationAdType::RewardedVideo, true);
    int rewards = 0;
    UnifiedAdsManager::Instance()->ShowRewardedAd([&] { ++rewards; }, {});
    EXPECT_EQ(mediation.shows.size(), 1u) << "the new ad network manager has loaded nothing";
    mediation.PlayRewardedVideo(true);
    Frames(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(UnifiedAdsManagerTest, NoNetworkWithoutAnErrorCallbackOnlyLogs) {
    Ready(false, false);
    UnifiedAdsManager::Instance()->ShowRewardedAd([] { FAIL() << "nothing to reward"; }, {});
    Frames(1);
    EXPECT_EQ(log.Count(kNoReward), 1);
    EXPECT_TRUE(UnifiedAdsManager::Instance()->onRewardedAction) << "kept until replaced";
}

TEST_F(UnifiedAdsManagerTest, TheBannerGoesThroughTheAdNetworkManager) {
    // Ready() is not called here: the banner call alone has to lead to exactly one load. The id is
    // taken before hiding, so the same ad can be checked as destroyed afterwards.
    UnifiedAdsManager::Instance()->ShowBannerAd();
    ASSERT_EQ(RequestCount(AdKind::Banner), 1);
    const std::uint64_t banner = ads.LastAd(AdKind::Banner);
    EXPECT_EQ(ads.FindAd(banner)->position, AdPosition::Top);
    UnifiedAdsManager::Instance()->HideBannerAd();
    EXPECT_TRUE(ads.FindAd(banner)->destroyed);
    EXPECT_TRUE(log.Has("Destroying banner Ad"));
}

}  // namespace
