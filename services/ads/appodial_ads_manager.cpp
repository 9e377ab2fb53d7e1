/*
 * Sets up the ad mediation service, logs its events and asks it for interstitials, rewarded videos
 * and banners. Every call goes through one helper that first hands over the stored consent. The
 * interstitial and rewarded methods then test what is loaded and show it, answer, or ask for
 * caching. Events come back through handlers tied to the manager. The reward action is the shared
 * state: a rewarded-video request stores it and the finished event takes it. Start puts the
 * handlers in place, so it belongs before any request.
 */
#include "services/ads/appodial_ads_manager.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "services/ads/consent.h"

namespace services {

using engine::ads::MediationAdType;
using engine::ads::MediationBannerPosition;
using engine::ads::MediationService;
using engine::ads::MediationShowStyle;

namespace {

// Every use of the service passes the stored consent first, so no request goes out with a
// stale or missing answer (personalised only when the player said yes).
MediationService& Service() {
    MediationService& service = MediationService::Current();
    // A stored 0 gives "0" and passes true; no answer, -1, gives "1" and passes false. Because
    // this runs on every access, a changed answer reaches the service with the next call.
    service.UpdateConsent(Consent::NpaValue() == "0");
    return service;
}

// The service reports flags as the mediation library writes them.
const char* Flag(bool value) {
    // fmt would print a bool in lower case, so the log lines take their text from here.
    return value ? "True" : "False";
}

std::string Joined(const std::vector<std::string>& errors) {
    std::string out;
    for (const auto& e : errors) {
        // The separator waits until there is text: {"a", "b"} gives "a, b", and an empty list
        // gives an empty string.
        if (!out.empty()) out += ", ";
        out += e;
    }
    return out;
}

}  // namespace

void AppodialAdsManager::Write(const std::string& line) {
    engine::Log::Info(std::string(kLogTag) + " " + line);
}

void AppodialAdsManager::Start() {
    // A manager that is not the registered instance stops here; going on would subscribe a second
    // set of handlers and initialise the service again.
    if (_instance.get() != this) return;
    MediationService& service = Service();
    service.SetLogLevel(engine::ads::MediationLogLevel::Verbose);
    service.SetSmartBanners(false);
    service.SetTabletBanners(false);
    service.SetAutoCache(MediationAdType::Interstitial, true);
    service.SetAutoCache(MediationAdType::RewardedVideo, true);
    // Handlers go in before Initialize, so an event raised during initialisation already finds
    // them.
    Subscribe();
    service.Initialize(appKey, MediationAdType::All, nullptr);
}

void AppodialAdsManager::OnDestroy() {
    // An action still waiting is dropped without running, along with whatever it captured.
    RewardAction = nullptr;
}

void AppodialAdsManager::Subscribe() {
    engine::ads::MediationCallbacks& c = Service().callbacks;
    // Tied to this manager: the service drops each handler once the manager is destroyed (the
    // service may outlive it or go first, so nothing is removed by hand).
    auto on = [this](auto& event, auto handler) { event.Subscribe(this, std::move(handler)); };
    // Each handler keeps its own copy of the text, because it runs after this call has returned.
    auto logs = [](std::string line) { return [line] { Write(line); }; };

    on(c.OnInitializationFinished, [](std::vector<std::string> errors) {
        Write("[Callback] OnInitializationFinished(errors:[" + Joined(errors) + "])");
    });

    auto& b = c.banner;
    on(b.OnBannerLoaded, [](int height, bool precache) {
        Write(fmt::format("[Callback] OnBannerLoaded(int height:{0}, bool precache:{1})", height,
                          Flag(precache)));
        Write(fmt::format("GetPredictedEcpm(): {0}",
                          Service().GetPredictedEcpm(MediationAdType::Banner)));
    });
    on(b.OnBannerFailedToLoad, logs("[Callback] OnBannerFailedToLoad()"));
    on(b.OnBannerShown, logs("[Callback] OnBannerShown()"));
    on(b.OnBannerShowFailed, logs("[Callback] OnBannerShowFailed()"));
    on(b.OnBannerClicked, logs("[Callback] OnBannerClicked()"));
    on(b.OnBannerExpired, logs("[Callback] OnBannerExpired()"));

    auto& i = c.interstitial;
    on(i.OnInterstitialLoaded, [](bool precache) {
        Write(fmt::format("[Callback] OnInterstitialLoaded(bool isPrecache:{0})", Flag(precache)));
        Write(fmt::format("GetPredictedEcpm(): {0}",
                          Service().GetPredictedEcpm(MediationAdType::Interstitial)));
    });
    on(i.OnInterstitialFailedToLoad, logs("[Callback] OnInterstitialFailedToLoad()"));
    on(i.OnInterstitialShown, logs("[Callback] OnInterstitialShown()"));
    on(i.OnInterstitialShowFailed, logs("[Callback] OnInterstitialShowFailed()"));
    on(i.OnInterstitialClosed, logs("[Callback] OnInterstitialClosed()"));
    on(i.OnInterstitialClicked, logs("[Callback] OnInterstitialClicked()"));
    on(i.OnInterstitialExpired, logs("[Callback] OnInterstitialExpired()"));

    auto& r = c.rewardedVideo;
    on(r.OnRewardedVideoLoaded, [](bool precache) {
        Write(fmt::format("[Callback] OnRewardedVideoLoaded(bool isPrecache:{0})", Flag(precache)));
        Write(fmt::format("GetPredictedEcpm(): {0}",
                          Service().GetPredictedEcpm(MediationAdType::RewardedVideo)));
    });
    on(r.OnRewardedVideoFailedToLoad, logs("[Callback] OnRewardedVideoFailedToLoad()"));
    on(r.OnRewardedVideoShown, logs("[Callback] OnRewardedVideoShown()"));
    on(r.OnRewardedVideoShowFailed, logs("[Callback] OnRewardedVideoShowFailed()"));
    // Closing pays nothing, whatever `finished` says; the reward hangs on the finished event
    // alone.
    on(r.OnRewardedVideoClosed, [](bool finished) {
        Write(fmt::format("[Callback] OnRewardedVideoClosed(bool finished:{0})", Flag(finished)));
    });
    on(r.OnRewardedVideoFinished, [this](double amount, std::string name) {
        // Emptied before it runs: one request pays one finished video.
        std::function<void()> action = std::move(RewardAction);
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly. This
        // comes before the call so that an action which requests another video keeps the new
        // action it stores; clearing afterwards would wipe it.
        RewardAction = nullptr;
        if (action) action();
        Write(fmt::format("[Callback] OnRewardedVideoFinished(double amount:{0}, string name:{1})",
                          amount, name));
    });
    on(r.OnRewardedVideoClicked, logs("[Callback] OnRewardedVideoClicked()"));
    on(r.OnRewardedVideoExpired, logs("[Callback] OnRewardedVideoExpired()"));
}

// ---- interstitial -----------------------------------------------------------------------------

void AppodialAdsManager::AppodialShowInterstitial() {
    MediationService& service = Service();
    constexpr int type = MediationAdType::Interstitial;
    // A precache ad counts as not ready. With automatic caching on, as Start sets it, a call
    // without a ready ad does nothing.
    if (service.IsLoaded(type) && service.CanShow(type, kPlacement) && !service.IsPrecache(type))
        service.Show(MediationShowStyle::Interstitial, kPlacement);
    else if (!service.IsAutoCacheEnabled(type))
        service.Cache(type);
}

bool AppodialAdsManager::AppodialCanShowInterstitial() {
    MediationService& service = Service();
    constexpr int type = MediationAdType::Interstitial;
    if (service.IsLoaded(type) && service.CanShow(type, kPlacement) && !service.IsPrecache(type))
        return true;
    // The question has a side effect: with automatic caching off, a false answer also asks for an
    // ad.
    if (!service.IsAutoCacheEnabled(type)) service.Cache(type);
    return false;
}

// ---- rewarded video ---------------------------------------------------------------------------

void AppodialAdsManager::AppodialShowRewardedVideo(std::function<void()> rewardAction) {
    // Stored before Show so that the finished event finds it. A new request replaces an action
    // still waiting; when no video can be shown, the action stays stored for a later finished
    // video.
    RewardAction = std::move(rewardAction);
    MediationService& service = Service();
    constexpr int type = MediationAdType::RewardedVideo;
    if (service.IsLoaded(type) && service.CanShow(type, kPlacement))
        service.Show(MediationShowStyle::RewardedVideo, kPlacement);
    else
        service.Cache(type);
}

bool AppodialAdsManager::AppodialCanShowRewardedVideo() {
    MediationService& service = Service();
    constexpr int type = MediationAdType::RewardedVideo;
    if (service.IsLoaded(type) && service.CanShow(type, kPlacement)) return true;
    // Unlike the interstitial check, this asks without looking at the automatic caching setting.
    service.Cache(type);
    return false;
}

// ---- banner -----------------------------------------------------------------------------------

void AppodialAdsManager::ShowAppodialBanner() {
    // Nothing is tested or cached first, unlike for the other two ad kinds.
    Service().Show(MediationShowStyle::Banner, kPlacement);
}

void AppodialAdsManager::HideAppodialBanner() {
    Service().Hide(MediationAdType::Banner);
}

void AppodialAdsManager::CreateBannerView() {
    Service().ShowBannerView(MediationBannerPosition::VerticalTop,
                             MediationBannerPosition::HorizontalCenter, kPlacement);
}

void AppodialAdsManager::DestroyBannerAd() {
    Service().Destroy(MediationAdType::Banner);
}

}  // namespace services
