/*
 * Checks how the mediation manager starts its service, logs the callbacks and pays for rewarded
 * videos. A test gets a started manager, changes what the fake service has loaded or raises one of
 * its callbacks, runs a frame so that the callback is delivered, and compares the log or the calls
 * the service recorded. The reward action is the one piece of state that lasts between calls: a
 * show request sets it, a finished video runs and empties it, and destroying the manager drops it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/ads/appodial_ads_manager.h"
#include "services/support/services_fixture.h"

using namespace engine;
using namespace engine::ads;
using services::AppodialAdsManager;

namespace {

// Interstitial and rewarded codes as plain ints, the form in which the service records its cache
// requests.
constexpr int kInterstitial = MediationAdType::Interstitial;
constexpr int kRewarded = MediationAdType::RewardedVideo;

class AppodialAdsManagerTest : public services_test::ServicesTest {
public:
    // The first frame runs the start and the second delivers the service's report. That report
    // leaves a line in the log, so tests that count lines clear the log after calling this.
    AppodialAdsManager* Started() {
        AppodialAdsManager* manager = AppodialAdsManager::Instance();
        Frames(2);  // started, and its initialisation reported
        return manager;
    }
};

// Creating the manager and starting it are separate steps: until a frame has run, the service has
// received no call to initialise and no video can be shown.
TEST_F(AppodialAdsManagerTest, StartSetsTheServiceUpAndInitialisesItWithTheKey) {
    AppodialAdsManager* manager = AppodialAdsManager::Instance();
    EXPECT_FALSE(manager->AppodialCanShowRewardedVideo()) << "nothing before its start";
    EXPECT_TRUE(mediation.initializations.empty());
    Frames(1);
    EXPECT_EQ(mediation.logLevel, MediationLogLevel::Verbose);
    EXPECT_EQ(mediation.smartBanners, false);
    EXPECT_EQ(mediation.tabletBanners, false);
    EXPECT_TRUE(mediation.IsAutoCacheEnabled(kInterstitial));
    EXPECT_TRUE(mediation.IsAutoCacheEnabled(kRewarded));
    // Fatal, because the checks below read the first entry.
    ASSERT_EQ(mediation.initializations.size(), 1u);
    // Compared with the setting rather than a literal, so the test holds whichever key is
    // configured.
    EXPECT_EQ(mediation.initializations[0].appKey,
              ServiceSettings::Get(ServiceSettings::kMediationAppKey));
    EXPECT_EQ(mediation.initializations[0].adTypes, 15);
    EXPECT_FALSE(mediation.initializations[0].withListener);
    Frames(1);
    EXPECT_TRUE(log.Has("AppodialAdsManager [Callback] OnInitializationFinished(errors:[])"));
}

TEST_F(AppodialAdsManagerTest, EveryCallbackWritesItsLine) {
    Started();
    // Three different prices show that a loaded callback asks for the price of its own ad type.
    // With equal values, a banner callback that read the interstitial's price would pass
    // unnoticed.
    mediation.ecpm[kInterstitial] = 2.5;
    mediation.ecpm[kRewarded] = 8;
    mediation.ecpm[MediationAdType::Banner] = 0.4;
    struct Case {
        std::function<void(MediationCallbacks&)> raise;
        // The lines expected from one callback, in order and without the manager's name, which the
        // comparison puts in front.
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {[](MediationCallbacks& c) {
             c.OnInitializationFinished.Raise({"no key", "no net"});
         },
         {"[Callback] OnInitializationFinished(errors:[no key, no net])"}},
        {[](MediationCallbacks& c) { c.banner.OnBannerLoaded.Raise(50, true); },
         {"[Callback] OnBannerLoaded(int height:50, bool precache:True)",
          "GetPredictedEcpm(): 0.4"}},
        {[](MediationCallbacks& c) { c.banner.OnBannerExpired.Raise(); },
         {"[Callback] OnBannerExpired()"}},
        {[](MediationCallbacks& c) { c.interstitial.OnInterstitialLoaded.Raise(false); },
         {"[Callback] OnInterstitialLoaded(bool isPrecache:False)", "GetPredictedEcpm(): 2.5"}},
        {[](MediationCallbacks& c) { c.interstitial.OnInterstitialShowFailed.Raise(); },
         {"[Callback] OnInterstitialShowFailed()"}},
        {[](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoLoaded.Raise(false); },
         {"[Callback] OnRewardedVideoLoaded(bool isPrecache:False)", "GetPredictedEcpm(): 8"}},
        {[](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoClosed.Raise(true); },
         {"[Callback] OnRewardedVideoClosed(bool finished:True)"}},
        {[](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoFinished.Raise(12.5, "gems"); },
         {"[Callback] OnRewardedVideoFinished(double amount:12.5, string name:gems)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        log.Clear();
        mediation.Raise(c.raise);
        Frames(1);
        // Compares the exact number of lines, so an extra one fails as well. Being fatal, it also
        // keeps the loop below from reading past the entries.
        ASSERT_EQ(log.entries.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(log.entries[i].message, "AppodialAdsManager " + c.lines[i]);
    }
}

// The manager holds a single action, not a queue. "first" is overwritten by "second" before any
// video finishes, so of two requests only the later one is paid.
TEST_F(AppodialAdsManagerTest, OneRequestPaysOneFinishedVideoAndTheLastActionIsTheOneRun) {
    AppodialAdsManager* manager = Started();
    std::vector<std::string> paid;

    // Nothing loaded: the action waits, a video is asked for.
    manager->AppodialShowRewardedVideo([&] { paid.push_back("first"); });
    // With no video loaded, the request turns into one cache request and no show.
    EXPECT_EQ(mediation.cacheRequests, std::vector<int>{kRewarded});
    EXPECT_TRUE(mediation.shows.empty());
    // A later request replaces it; the video that finishes pays the latest.
    mediation.SetLoaded(kRewarded, true);
    manager->AppodialShowRewardedVideo([&] { paid.push_back("second"); });
    ASSERT_EQ(mediation.shows.size(), 1u);
    EXPECT_EQ(mediation.shows[0].showStyle, MediationShowStyle::RewardedVideo);
    EXPECT_EQ(mediation.shows[0].placement, "default");

    mediation.PlayRewardedVideo(true);
    // The first finish has emptied the action, so this one is logged but has nothing to run.
    mediation.PlayRewardedVideo(true);  // a second finish without a new request
    Frames(1);
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
    EXPECT_EQ(log.Count("OnRewardedVideoFinished"), 2);
    EXPECT_FALSE(manager->RewardAction);

    // A closed video pays nothing, finished flag or not.
    manager->RewardAction = [&] { paid.push_back("closed"); };
    // An action is waiting again, so the unchanged payments prove that the close itself does not
    // pay, even with its finished flag set.
    mediation.Raise(
        [](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoClosed.Raise(true); });
    Frames(1);
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
}

// A precache ad counts as not showable although the service has it loaded. The manager asks for a
// cache only when nothing is loaded and the service does not cache by itself.
TEST_F(AppodialAdsManagerTest, InterstitialsSkipPrecacheAdsAndAskForCacheOnlyWithoutAutoCaching) {
    AppodialAdsManager* manager = Started();
    struct Case {
        const char* name;
        bool loaded;
        bool precache;
        bool autoCache;
        bool canShow;
        bool cacheAsked;
    };
    const std::vector<Case> cases = {
        {"nothing, auto caching", false, false, true, false, false},
        {"nothing, no auto caching", false, false, false, false, true},
        {"precache ad", true, true, true, false, false},
        {"loaded", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set after the manager has started, since its start turns auto caching on
        // and would overwrite an earlier setting.
        mediation.SetLoaded(kInterstitial, c.loaded, c.precache);
        mediation.SetAutoCache(kInterstitial, c.autoCache);
        // The service adds to its records across cases, so they are emptied to make the counts
        // below belong to this case.
        mediation.cacheRequests.clear();
        mediation.shows.clear();
        EXPECT_EQ(manager->AppodialCanShowInterstitial(), c.canShow);
        manager->AppodialShowInterstitial();
        EXPECT_EQ(mediation.shows.size(), c.canShow ? 1u : 0u);
        // Two requests, because neither the question whether an ad can be shown nor the attempt to
        // show it brings one up, and the two calls together ask twice.
        EXPECT_EQ(mediation.cacheRequests.size(), c.cacheAsked ? 2u : 0u);
    }
}

TEST_F(AppodialAdsManagerTest, ADestroyedManagerIsNotReachedByLaterCallbacks) {
    // A Ref turns false once its object is destroyed, so the assertion below can confirm that the
    // old manager is gone. A raw pointer could not be tested this way.
    Ref<AppodialAdsManager> first = Started();
    int stale = 0;
    // Leaves an action waiting in the first manager. If that manager still listened later, the
    // video would run it.
    first->AppodialShowRewardedVideo([&] { ++stale; });
    AppodialAdsManager::Destroy();
    Frames(1);
    ASSERT_FALSE(first);
    Started();
    log.Clear();
    // Played once with a second manager alive: a first manager that was still subscribed would
    // make two log lines out of this one video.
    mediation.PlayRewardedVideo(true);
    Frames(1);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(log.Count("OnRewardedVideoFinished"), 1) << "only the live manager writes";
}

TEST_F(AppodialAdsManagerTest, BannerOperationsUseTheBannerCodes) {
    AppodialAdsManager* manager = Started();
    manager->ShowAppodialBanner();
    manager->HideAppodialBanner();
    manager->CreateBannerView();
    manager->DestroyBannerAd();
    ASSERT_EQ(mediation.shows.size(), 1u);
    // Literal codes instead of names, so the test fails if the value sent to the service changes,
    // even where the constant's name stays the same.
    EXPECT_EQ(mediation.shows[0].showStyle, 2);
    EXPECT_EQ(mediation.hides, std::vector<int>{2});
    ASSERT_EQ(mediation.bannerViews.size(), 1u);
    EXPECT_EQ(mediation.bannerViews[0].xAxis, -2);
    EXPECT_EQ(mediation.bannerViews[0].yAxis, -3);
    EXPECT_EQ(mediation.bannerViews[0].placement, "default");
    EXPECT_EQ(mediation.destroys, std::vector<int>{2});
}

}  // namespace
