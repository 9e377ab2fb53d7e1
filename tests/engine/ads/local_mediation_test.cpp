/*
 * Runs the local mediation service from initialization through caching, showing, expiry and
 * banners. The fixture turns every callback it subscribes to into a short string in one list,
 * prefixed "i" for interstitial, "r" for rewarded video and "b" for banner, and tests compare that
 * list or count entries in it. Initialization, loading and expiry take simulated time, and events
 * arrive through the world's queue, so each test advances the world before checking them. Once a
 * type is initialized it loads by itself unless automatic caching was turned off, which therefore
 * has to happen before StartAndLoad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_panel.h"
#include "engine/ads/local_mediation.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "support/test_environment.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Keeps each pause notification in order, so that a test sees both the pause and the resume, and
// any repeat of either.
struct PauseWatcher : Component {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// The types are bit flags, so one call can address both full-screen kinds.
constexpr int kFullScreen = MediationAdType::Interstitial | MediationAdType::RewardedVideo;

class LocalMediationTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        Random::InitState(11);
        watcher = world.CreateObject("Watcher")->AddComponent<PauseWatcher>();
        // Subscribing happens before any test initializes the service, so the very first event is
        // already recorded.
        auto& c = service.callbacks;
        c.OnInitializationFinished.Subscribe([this](std::vector<std::string> errors) {
            seen.push_back("init " + std::to_string(errors.size()));
        });
        c.interstitial.OnInterstitialLoaded.Subscribe(
            [this](bool precache) { seen.push_back(precache ? "i loaded precache" : "i loaded"); });
        c.interstitial.OnInterstitialFailedToLoad.Subscribe([this] { seen.push_back("i failed"); });
        c.interstitial.OnInterstitialShown.Subscribe([this] { seen.push_back("i shown"); });
        c.interstitial.OnInterstitialShowFailed.Subscribe(
            [this] { seen.push_back("i show failed"); });
        c.interstitial.OnInterstitialClosed.Subscribe([this] { seen.push_back("i closed"); });
        c.interstitial.OnInterstitialExpired.Subscribe([this] { seen.push_back("i expired"); });
        c.rewardedVideo.OnRewardedVideoLoaded.Subscribe(
            [this](bool) { seen.push_back("r loaded"); });
        c.rewardedVideo.OnRewardedVideoShown.Subscribe([this] { seen.push_back("r shown"); });
        c.rewardedVideo.OnRewardedVideoShowFailed.Subscribe(
            [this] { seen.push_back("r show failed"); });
        c.rewardedVideo.OnRewardedVideoFinished.Subscribe([this](double amount, std::string name) {
            // The cast drops the decimals, so an amount of 10.0 reads "r finished 10 coins".
            seen.push_back("r finished " + std::to_string(static_cast<int>(amount)) + " " + name);
        });
        c.rewardedVideo.OnRewardedVideoClosed.Subscribe([this](bool finished) {
            seen.push_back(finished ? "r closed finished" : "r closed early");
        });
        c.rewardedVideo.OnRewardedVideoClicked.Subscribe([this] { seen.push_back("r clicked"); });
        c.banner.OnBannerLoaded.Subscribe(
            [this](int height, bool) { seen.push_back("b loaded " + std::to_string(height)); });
        c.banner.OnBannerShown.Subscribe([this] { seen.push_back("b shown"); });
    }

    // One second covers both the initialization latency and the first load. The events of that
    // start are then cleared, so a test sees just what it causes itself, but the loaded state
    // remains. Settings must be changed before this call if they are to affect the first load.
    void StartAndLoad(int types = kFullScreen) {
        service.Initialize(ServiceSettings::Get(ServiceSettings::kMediationAppKey), types, {});
        world.RunFor(1.0);
        seen.clear();
    }

    // Matches whole strings, so "r closed early" is not counted as "r closed finished".
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), event));
    }

    World world;
    LocalMediationService service;
    ScopedUse<MediationService> use{service};
    PauseWatcher* watcher = nullptr;
    std::vector<std::string> seen;
};

TEST_F(LocalMediationTest, InitialisationFinishesAfterItsLatencyThenEachTypeCachesByItself) {
    bool listened = false;
    service.Initialize(ServiceSettings::Get(ServiceSettings::kMediationAppKey), kFullScreen,
                       [&](const std::vector<std::string>& errors) {
                           listened = true;
                           EXPECT_TRUE(errors.empty());
                       });
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(service.IsInitialized(MediationAdType::Interstitial));
    // Long enough to initialize but not to load: the types are initialized, yet nothing can be
    // shown. By 0.8 s in total both loads have finished, interstitial first.
    world.RunFor(0.2);
    EXPECT_EQ(seen, std::vector<std::string>{"init 0"});
    EXPECT_TRUE(listened);
    EXPECT_TRUE(service.IsInitialized(kFullScreen));
    EXPECT_FALSE(service.IsLoaded(MediationAdType::Interstitial));
    EXPECT_FALSE(service.CanShow(MediationAdType::RewardedVideo, kDefaultPlacement));
    world.RunFor(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"init 0", "i loaded", "r loaded"}));
    EXPECT_TRUE(service.CanShow(MediationAdType::Interstitial, kDefaultPlacement));
    EXPECT_FALSE(service.IsPrecache(MediationAdType::Interstitial));
    EXPECT_FALSE(service.IsLoaded(MediationAdType::Banner)) << "not initialised for banners";
}

TEST_F(LocalMediationTest, AnApplicationKeyThatIsNotFortyEightHexDigitsIsReported) {
    service.Initialize("not-a-key", kFullScreen, {});
    world.RunFor(0.2);
    // The bad key is reported as one error in the finished event; initialization does not simply
    // go silent.
    EXPECT_EQ(seen, std::vector<std::string>{"init 1"});
}

TEST_F(LocalMediationTest, WithAutomaticCachingOffOnlyACacheRequestLoads) {
    service.SetAutoCache(kFullScreen, false);
    EXPECT_FALSE(service.IsAutoCacheEnabled(MediationAdType::Interstitial));
    StartAndLoad();
    EXPECT_FALSE(service.IsLoaded(MediationAdType::Interstitial));
    // Loads the requested type alone, so the rewarded video stays unloaded.
    service.Cache(MediationAdType::Interstitial);
    world.RunFor(0.6);
    EXPECT_EQ(seen, std::vector<std::string>{"i loaded"});
    EXPECT_FALSE(service.IsLoaded(MediationAdType::RewardedVideo));
}

TEST_F(LocalMediationTest, ARewardedVideoWatchedToTheEndFinishesOnceAndPausesTheWorld) {
    StartAndLoad();
    EXPECT_TRUE(service.Show(MediationShowStyle::RewardedVideo, kDefaultPlacement));
    EXPECT_TRUE(seen.empty());
    // Show uses up the loaded video at once, before any event, so a second Show in the same frame
    // would find nothing.
    EXPECT_FALSE(service.CanShow(MediationAdType::RewardedVideo, kDefaultPlacement));
    world.Step(0.02);
    EXPECT_TRUE(world.applicationPaused());
    EXPECT_EQ(watcher->pauses, std::vector<bool>{true});
    world.RunFor(6.0);
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Count("r finished 10 coins"), 1);
    EXPECT_EQ(Count("r closed finished"), 1);
    auto shown = std::find(seen.begin(), seen.end(), "r shown");
    auto finished = std::find(seen.begin(), seen.end(), "r finished 10 coins");
    auto closed = std::find(seen.begin(), seen.end(), "r closed finished");
    // A missing "r shown" would give end(), which is not before the finished event, so the check
    // fails in that case too. The other two are known to exist from the counts above.
    EXPECT_TRUE(shown < finished && finished < closed);
    world.RunFor(1.0);
    // The first load was cleared by StartAndLoad, so this one is the reload after the close.
    EXPECT_EQ(Count("r loaded"), 1) << "automatic caching reloads after the close";
    EXPECT_EQ(Count("r finished 10 coins"), 1);
}

TEST_F(LocalMediationTest, ARewardedVideoSkippedEarlyClosesUnfinishedWithoutReward) {
    StartAndLoad();
    service.Show(MediationShowStyle::RewardedVideo, kDefaultPlacement);
    world.RunFor(1.0);
    EXPECT_TRUE(AdPanel::Click());
    EXPECT_TRUE(AdPanel::Skip());
    // The click and the early close are queued by the two calls above and need the world to run
    // before they are heard.
    world.RunFor(0.1);
    EXPECT_EQ(Count("r clicked"), 1);
    EXPECT_EQ(Count("r closed early"), 1);
    EXPECT_EQ(Count("r finished 10 coins"), 0);
    EXPECT_FALSE(world.applicationPaused());
}

TEST_F(LocalMediationTest, AnInterstitialShowsAndCloses) {
    StartAndLoad();
    EXPECT_TRUE(service.Show(MediationShowStyle::Interstitial, kDefaultPlacement));
    world.RunFor(6.0);
    EXPECT_EQ(Count("i shown"), 1);
    EXPECT_EQ(Count("i closed"), 1);
    EXPECT_EQ(AdPanel::State().showing, false);
}

TEST_F(LocalMediationTest, ShowingWithNothingLoadedFails) {
    service.SetAutoCache(kFullScreen, false);
    StartAndLoad();
    EXPECT_FALSE(service.Show(MediationShowStyle::RewardedVideo, kDefaultPlacement));
    EXPECT_FALSE(service.Show(MediationShowStyle::Interstitial, kDefaultPlacement));
    // Each refused Show returns false at once and also queues its failed event, so one step
    // delivers both in the order of the calls.
    world.Step(0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"r show failed", "i show failed"}));
    EXPECT_FALSE(world.applicationPaused());
}

TEST_F(LocalMediationTest, AFailedAutomaticLoadIsTriedAgainLater) {
    // The first load fails within StartAndLoad and its event is cleared there. At 2 s in total
    // there is no second failure, as the retry waits 2 s from the first. The fill rate is restored
    // before that retry is made, and by 3.6 s the ad is loaded.
    service.settings.fillRate = 0;
    service.settings.autoCacheRetryDelay = 2.0;
    StartAndLoad(MediationAdType::Interstitial);
    world.RunFor(1.0);
    EXPECT_EQ(Count("i failed"), 0) << "the next try waits for the retry delay";
    service.settings.fillRate = 1;
    world.RunFor(1.6);
    EXPECT_EQ(Count("i loaded"), 1);
}

TEST_F(LocalMediationTest, ALoadedAdExpiresAndIsCachedAgain) {
    service.settings.expirySeconds = 2.0;
    StartAndLoad(MediationAdType::Interstitial);
    ASSERT_TRUE(service.IsLoaded(MediationAdType::Interstitial));
    // At 2.4 s in total the ad is still there and at 2.7 s it has expired, so with a lifetime of 2
    // s it was loaded between 0.4 and 0.7 s. Automatic caching then fills the gap within another
    // 0.6 s.
    world.RunFor(1.4);
    EXPECT_TRUE(seen.empty());
    world.RunFor(0.3);
    EXPECT_EQ(seen, std::vector<std::string>{"i expired"});
    EXPECT_FALSE(service.IsLoaded(MediationAdType::Interstitial));
    world.RunFor(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"i expired", "i loaded"}));
}

TEST_F(LocalMediationTest, PrecacheAdsAreReportedAsSuch) {
    // A rate of 1 makes every filled ad a precache ad, leaving nothing to chance.
    service.settings.precacheRate = 1.0;
    StartAndLoad(MediationAdType::Interstitial);
    EXPECT_TRUE(service.IsPrecache(MediationAdType::Interstitial));
    service.Cache(MediationAdType::Interstitial);
    service.Destroy(MediationAdType::Interstitial);
    EXPECT_TRUE(service.IsLoaded(MediationAdType::Interstitial)) << "destroy is for banners";
}

TEST_F(LocalMediationTest, TheBannerLoadsWhenShownAndKeepsItsPlace) {
    // Keeps the banner from loading by itself, so the load seen below is caused by showing it.
    service.SetAutoCache(MediationAdType::Banner, false);
    StartAndLoad(MediationAdType::All);
    EXPECT_FALSE(service.banner().loaded);
    service.ShowBannerView(MediationBannerPosition::VerticalTop,
                           MediationBannerPosition::HorizontalCenter, kDefaultPlacement);
    // Visible records the wish to show and is set before the banner has loaded. The shown event
    // waits for the load.
    EXPECT_TRUE(service.banner().visible);
    world.RunFor(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"b loaded 50", "b shown"}));
    EXPECT_TRUE(service.banner().isView);
    EXPECT_EQ(service.banner().yAxis, MediationBannerPosition::VerticalTop);
    EXPECT_EQ(service.banner().xAxis, MediationBannerPosition::HorizontalCenter);
    service.Hide(MediationAdType::Banner);
    EXPECT_FALSE(service.banner().visible);
    // Showing again after Hide needs no new load, so a single step is enough for the second shown
    // event.
    service.Show(MediationShowStyle::Banner, kDefaultPlacement);
    world.Step(0.02);
    EXPECT_EQ(Count("b shown"), 2) << "already loaded: shown at once";
    // Unlike with an interstitial, Destroy unloads and hides the banner, and does so without a
    // step.
    service.Destroy(MediationAdType::Banner);
    EXPECT_FALSE(service.banner().loaded);
    EXPECT_FALSE(service.banner().visible);
}

TEST_F(LocalMediationTest, SettingsAndPredictionsAreKept) {
    service.SetLogLevel(MediationLogLevel::Verbose);
    service.SetSmartBanners(false);
    service.SetTabletBanners(false);
    EXPECT_EQ(service.logLevel(), MediationLogLevel::Verbose);
    EXPECT_FALSE(service.smartBanners());
    EXPECT_FALSE(service.tabletBanners());
    // Predictions are available without initializing the service first.
    EXPECT_GT(service.GetPredictedEcpm(MediationAdType::RewardedVideo), 0);
    EXPECT_EQ(service.GetPredictedEcpm(MediationAdType::Mrec), 0);
}

TEST_F(LocalMediationTest, CallbacksOfADestroyedServiceAreDropped) {
    auto other = std::make_unique<LocalMediationService>();
    int heard = 0;
    other->callbacks.OnInitializationFinished.Subscribe([&](std::vector<std::string>) { ++heard; });
    other->Initialize("k", MediationAdType::Interstitial, [&](const auto&) { ++heard; });
    world.RunFor(0.2);
    // One from the event and one from the listener passed to Initialize. Both are called even
    // though the key "k" is malformed.
    EXPECT_EQ(heard, 2);
    other->Initialize("k", MediationAdType::Interstitial, [&](const auto&) { ++heard; });
    // The second initialization is still under way when its service is destroyed. Its event and
    // listener must both be dropped, so the count stays at two.
    other.reset();
    world.RunFor(0.2);
    EXPECT_EQ(heard, 2);
}

}  // namespace
