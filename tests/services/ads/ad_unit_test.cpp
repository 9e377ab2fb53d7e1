/*
 * Runs one ad life cycle against eight interstitial and rewarded units and checks the rules in
 * which they differ. A table tells how to place a unit, how to ask it for a load and what it logs;
 * two tests walk that table, and the others take single units through showing, rewards, banners
 * and destruction. Loads stay pending at the fake network until a test fills or fails them. The
 * usual order is to raise an event at the network, run frames so that the callbacks arrive, and
 * then read the log and the pending loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/ads/ad_manager.h"
#include "services/ads/consent.h"
#include "services/ads/google_ads_manager.h"
#include "services/ads/regular_ads.h"
#include "services/ads/rewarded_ads_for_minigames.h"
#include "services/ads/simple_ads.h"
#include "services/ads/simple_ads2.h"
#include "services/support/services_fixture.h"

using namespace engine;
using namespace engine::ads;

namespace {

using Fixture = services_test::ServicesTest;

// The units print this error as "Code: 3, Message: No fill., Domain: fake", so changing a field
// here breaks the texts expected below.
LoadAdError NoFill() {
    LoadAdError error;
    error.code = error_code::NoFill;
    error.message = "No fill.";
    error.domain = "fake";
    return error;
}

/// One unit of the ad network as the pattern sees it: how to place it so that it starts its
/// first load, how to load again, and what it logs and reloads.
struct UnitCase {
    const char* name;
    // Must leave exactly one pending load of `kind`, because the life cycle test asserts that
    // before it does anything else.
    std::function<void(Fixture&)> place;
    // Finds the unit through its singleton or by type, so it works only after `place` has run in
    // the same world.
    std::function<void(Fixture&)> load;
    AdKind kind;
    // Only the start of the line: the test appends the error's text directly, with no separator. A
    // prefix without a trailing space therefore expects "Rewarded failed to loadCode: 3, ...".
    std::string loadFailed;
    LogLevel loadFailedLevel;
    std::string loaded;
    // False only for the timed interstitial, whose loads follow its timer; the test then asks for
    // the next load by hand.
    bool reloadsOnClose;
    bool reloadsOnFailedToOpen;
};

// The lambdas capture nothing and look their unit up when called, so a case does not depend on
// objects left by the one before it.
std::vector<UnitCase> Units() {
    using services::AdManager;
    using services::GoogleAdsManager;
    // An answer is stored before the manager wakes. Without one it would put up the consent
    // question, and no ad would be requested until somebody answered.
    auto adManager = [](Fixture& f) {
        services::Consent::Store(1);
        f.world.CreateObject("ADS")->AddComponent<AdManager>();
        f.Frames(3);
    };
    // Asking for the instance is enough to create this manager. Its start requests an interstitial
    // and a rewarded ad, so the same placement serves both of its cases.
    auto google = [](Fixture& f) {
        GoogleAdsManager::Instance();
        f.Frames(3);
    };
    return {
        {"ad network manager, interstitial", google,
         [](Fixture&) { GoogleAdsManager::Instance()->LoadInterstitialAd(); }, AdKind::Interstitial,
         "Interstitial ad failed to load", LogLevel::Info,
         "Interstitial ad loaded !!Response ID: response-1, Adapter: fake", true, true},
        {"ad network manager, rewarded", google,
         [](Fixture&) { GoogleAdsManager::Instance()->LoadRewardedAd(); }, AdKind::Rewarded,
         "Rewarded failed to load", LogLevel::Info, "Rewarded ad loaded !!", true, true},
        {"general manager, interstitial", adManager,
         [](Fixture&) { AdManager::Instance->RequestInterstitialAd(); }, AdKind::Interstitial,
         "interstitial ad failed to load an ad with error : ", LogLevel::Error,
         "Interstitial ad loaded with response : Response ID: response-1, Adapter: fake", true,
         true},
        {"general manager, rewarded", adManager,
         [](Fixture&) { AdManager::Instance->RequestRewardAd(); }, AdKind::Rewarded,
         "Rewarded ad failed to load an ad with error : ", LogLevel::Error,
         "Rewarded ad loaded with response : Response ID: response-1, Adapter: fake", true, true},
        {"hunt interstitial A",
         [](Fixture& f) {
             f.world.CreateObject("A")->AddComponent<services::SimpleAds>();
             f.Frames(1);
         },
         [](Fixture& f) { f.world.FindObjectOfType<services::SimpleAds>()->LoadInterstitialAd(); },
         AdKind::Interstitial, "interstitial ad failed to load an ad with error : ",
         LogLevel::Error, "Interstitial ad loaded with response : ", true, true},
        {"hunt interstitial B",
         [](Fixture& f) {
             f.world.CreateObject("B")->AddComponent<services::SimpleAds2>();
             f.Frames(1);
         },
         [](Fixture& f) { f.world.FindObjectOfType<services::SimpleAds2>()->LoadInterstitialAd(); },
         AdKind::Interstitial, "interstitial ad failed to load an ad with error : ",
         LogLevel::Error, "Interstitial ad loaded with response : ", true, true},
        {"timed interstitial",
         [](Fixture& f) {
             // The first load comes only after 300 s of game time. 300.5 s in quarter-second steps
             // passes that point by two frames and stays far from the next load at 700 s.
             f.world.CreateObject("Timed")->AddComponent<services::Regular_Ads>();
             f.world.RunFor(300.5, 0.25);
         },
         [](Fixture& f) {
             f.world.FindObjectOfType<services::Regular_Ads>()->LoadInterstitialAdAndShow();
         },
         AdKind::Interstitial, "interstitial ad failed to load an ad with error : ",
         LogLevel::Error, "Interstitial ad loaded with response : ", false, false},
        {"wheel rewarded",
         [](Fixture& f) {
             f.world.CreateObject("Wheel")->AddComponent<services::Rewarded_Ads_For_Minigames>();
             f.Frames(2);
         },
         [](Fixture& f) {
             f.world.FindObjectOfType<services::Rewarded_Ads_For_Minigames>()->LoadRewardedAd();
         },
         AdKind::Rewarded, "Rewarded ad failed to load an ad with error : ", LogLevel::Error,
         "Rewarded ad loaded with response : ", true, true},
    };
}

class AdUnitPatternTest : public Fixture {};

// Takes a unit through a failed load, a load that is closed and a load that fails to open. Each
// stage needs exactly one pending load to act on, which is why the counts are checked between the
// stages.
TEST_F(AdUnitPatternTest, EachUnitLogsItsFailureAndReloadsAsItsRulesSay) {
    for (const UnitCase& c : Units()) {
        SCOPED_TRACE(c.name);
        c.place(*this);
        // Fatal, since the failure raised next needs a load to act on.
        ASSERT_EQ(ads.PendingLoads(c.kind), 1) << "the unit loads when it starts";

        // A failed load is logged with the error's text and not tried again.
        log.Clear();
        ASSERT_TRUE(ads.FailLoad(c.kind, NoFill()));
        // The frames deliver the failure and also give a retry time to appear, so the zero pending
        // loads checked below mean that none was made.
        Frames(2);
        EXPECT_EQ(
            log.Count(c.loadFailedLevel, c.loadFailed + "Code: 3, Message: No fill., Domain: fake"),
            1);
        EXPECT_EQ(ads.PendingLoads(c.kind), 0);

        // Loaded, shown and closed.
        c.load(*this);
        std::uint64_t id = Fill(c.kind);
        EXPECT_TRUE(log.Has(LogLevel::Info, c.loaded));
        ads.Close(id);
        Frames(1);
        EXPECT_EQ(ads.PendingLoads(c.kind), c.reloadsOnClose ? 1 : 0) << "after closing";
        // Units that reload by themselves already have the next load pending here. Asking by hand
        // for the timed one brings both kinds to the same state, with one load for the next fill.
        if (!c.reloadsOnClose) c.load(*this);
        EXPECT_TRUE(ads.FindAd(id)->destroyed)
            << "the closed ad is destroyed when the next one is asked for";

        // Loaded again, then it fails to open.
        id = Fill(c.kind);
        // The log shows this code as 20, where the failed load above showed 3.
        ads.FailToOpen(id, AdError{error_code::AdNotReady, "Expired.", "fake"});
        Frames(1);
        EXPECT_TRUE(log.Has(LogLevel::Error,
                            "failed to open full screen content with error : "
                            "Code: 20, Message: Expired., Domain: fake"));
        EXPECT_EQ(ads.PendingLoads(c.kind), c.reloadsOnFailedToOpen ? 1 : 0)
            << "after a failure to open";

        // The next case counts pending loads from zero. A manager left alive would add its own and
        // break the check for exactly one.
        ClearWorld();
    }
}

TEST_F(AdUnitPatternTest, EveryRequestCarriesTheKeywordAndTheConsentExtra) {
    for (const UnitCase& c : Units()) {
        SCOPED_TRACE(c.name);
        // The network's record grows across the cases, so the index marks where the requests of
        // this unit begin.
        const std::size_t before = ads.requests().size();
        c.place(*this);
        // Without this check a unit that requested nothing would pass, as the loop below would
        // have nothing to look at.
        ASSERT_GT(ads.requests().size(), before);
        for (std::size_t i = before; i < ads.requests().size(); ++i) {
            const AdRequestRecord& r = ads.requests()[i];
            if (r.kind == AdKind::Banner) continue;  // the general manager's banner has none
            EXPECT_TRUE(r.request.HasKeyword("game")) << AdKindName(r.kind);
            // Only the presence of the extra is checked, because its value depends on the stored
            // answer, which not every placement sets.
            EXPECT_TRUE(r.request.Extra("npa").has_value()) << AdKindName(r.kind);
        }
        ClearWorld();
    }
}

// Showing too early asks for another load even while one is pending, so the count rises from 1 to
// 2 instead of staying put.
TEST_F(AdUnitPatternTest, ShowingWhatIsNotReadyLoadsAgainInsteadOfShowing) {
    auto* manager = services::GoogleAdsManager::Instance();
    Frames(3);
    ASSERT_EQ(ads.PendingLoads(AdKind::Interstitial), 1);
    ASSERT_EQ(ads.PendingLoads(AdKind::Rewarded), 1);

    manager->ShowInterstitialAd();
    EXPECT_EQ(ads.PendingLoads(AdKind::Interstitial), 2);
    EXPECT_TRUE(log.Has("Intersititial ad not ready!!"));

    int rewarded = 0;
    int errors = 0;
    // No frame runs before the check: the error callback is called inside the show call itself.
    manager->ShowRewardedAd([&] { ++rewarded; }, [&] { ++errors; });
    EXPECT_EQ(errors, 1) << "at once";
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 2);
    EXPECT_TRUE(log.Has("Rewarded ad not ready"));
    manager->ShowRewardedAd({}, {});  // both empty: logs and loads only
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 3);

    // An ad that arrived but that the network will not show counts as not ready.
    std::uint64_t id = Fill(AdKind::Rewarded);
    // The manager now holds a filled ad, so the refusal comes from asking the network whether it
    // is ready, not from a missing ad.
    ads.SetReady(id, false);
    manager->ShowRewardedAd([&] { ++rewarded; }, [&] { ++errors; });
    EXPECT_EQ(ads.FindAd(id)->showCount, 0);
    EXPECT_EQ(errors, 2);
    Frames(2);
    EXPECT_EQ(rewarded, 0);

    auto* second = world.CreateObject("B")->AddComponent<services::SimpleAds2>();
    Frames(1);
    // The manager's interstitial loads are still pending and are counted too, so the unit's new
    // load can only be measured as a difference.
    const int pending = ads.PendingLoads(AdKind::Interstitial);
    second->ShowSecondAd();
    EXPECT_EQ(ads.PendingLoads(AdKind::Interstitial), pending + 1);
    EXPECT_FALSE(log.Has("Showing interstitial ad."));
}

TEST_F(AdUnitPatternTest, TheRewardOfOneShowIsPaidOnceAndReloadFollowsTheClose) {
    auto* manager = services::GoogleAdsManager::Instance();
    Frames(3);
    const std::uint64_t id = Fill(AdKind::Rewarded);
    int rewarded = 0;
    manager->ShowRewardedAd([&] { ++rewarded; }, {});
    ASSERT_EQ(ads.FindAd(id)->showCount, 1);
    // Both reports are raised before a frame runs, so the guard against paying twice has to hold
    // when they arrive together.
    ads.Reward(id, {"coins", 10});
    ads.Reward(id, {"coins", 10});  // the network reports the same video twice
    Frames(1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(log.Count("Give reward to player !!"), 1);
    ads.Close(id);
    Frames(1);
    // The fill used up the load made at the start, so this one pending load comes from the close.
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 1);
    EXPECT_EQ(manager->rewardedAd.get(), nullptr) << "the shown ad is gone";
}

TEST_F(AdUnitPatternTest, AUnitDestroyedWhileItsAdLoadsIsNotCalledBack) {
    auto* unit = world.CreateObject("B")->AddComponent<services::SimpleAds2>();
    Frames(1);
    // This is a second load beside the one made at the start. One of the two would show its ad on
    // arrival, so both kinds of late answer are covered.
    unit->LoadInterstitialAdandShow();
    world.Destroy(&unit->gameObject());
    Frames(1);
    // Clearing after the destruction leaves only lines written later, which must not include any
    // from the unit.
    log.Clear();
    const std::uint64_t first = ads.FillLoad(AdKind::Interstitial);
    const std::uint64_t second = ads.FillLoad(AdKind::Interstitial);
    Frames(1);
    EXPECT_FALSE(log.Has("Interstitial ad loaded")) << "no callback into a destroyed unit";
    EXPECT_FALSE(log.Has("Showing interstitial ad."));
    EXPECT_TRUE(ads.FindAd(first)->destroyed) << "the late ad is released at the network";
    EXPECT_TRUE(ads.FindAd(second)->destroyed);
    EXPECT_EQ(ads.FindAd(second)->showCount, 0);
}

TEST_F(AdUnitPatternTest, AManagerDestroyedWhileItsAdShowsTakesItsAdsAndPaysNothing) {
    auto* manager = services::GoogleAdsManager::Instance();
    Frames(3);
    const std::uint64_t interstitial = Fill(AdKind::Interstitial);
    const std::uint64_t rewarded = Fill(AdKind::Rewarded);
    manager->LoadBannerAd();
    const std::uint64_t banner = ads.LastAd(AdKind::Banner);
    int paid = 0;
    manager->ShowRewardedAd([&] { ++paid; }, {});
    // The rewarded ad is on screen at this point, with the interstitial loaded and the banner
    // requested. All three have to go with the manager.
    services::GoogleAdsManager::Destroy();
    Frames(1);
    EXPECT_TRUE(ads.FindAd(interstitial)->destroyed);
    EXPECT_TRUE(ads.FindAd(rewarded)->destroyed);
    EXPECT_TRUE(ads.FindAd(banner)->destroyed);
    // The network still reports the reward and the close of an ad whose owner is gone; neither may
    // pay or start a load.
    ads.Reward(rewarded, {"coins", 10});
    ads.Close(rewarded);
    Frames(2);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 0) << "no reload by a destroyed manager";
}

// No frame runs before the banner calls, and their requests are recorded at once: the banner does
// not wait for the first frame as the full-screen loads do.
TEST_F(AdUnitPatternTest, TheTopBannerIsReplacedAndDestroyedOnDemand) {
    auto* manager = services::GoogleAdsManager::Instance();
    manager->DestroyBannerAd();
    EXPECT_FALSE(log.Has("Destroying banner Ad")) << "nothing to destroy";
    manager->LoadBannerAd();
    const std::uint64_t first = ads.LastAd(AdKind::Banner);
    EXPECT_EQ(ads.FindAd(first)->position, AdPosition::Top);
    // Loading while a banner exists destroys the old one first, hence one "Destroying" line and
    // two requests in total.
    manager->LoadBannerAd();
    EXPECT_EQ(log.Count("Destroying banner Ad"), 1);
    EXPECT_TRUE(ads.FindAd(first)->destroyed);
    ASSERT_EQ(RequestCount(AdKind::Banner), 2);
    ads.FailLoad(AdKind::Banner, NoFill());
    Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Banner view failed to load an ad with error : Code: 3"));
    EXPECT_EQ(RequestCount(AdKind::Banner), 2) << "a banner is never reloaded by the manager";
}

}  // namespace
