/*
 * Answers mediation queries from maps keyed by ad type, which a test fills, and records calls in
 * public lists. Ad types are bits that can be combined in a mask, while show styles are separate
 * values that TypeOfStyle translates. Setters and Show change state at once; callbacks and init
 * listeners go through the main-thread queue and are skipped if the service is gone by then.
 */
#include "engine/ads/fake_mediation.h"

#include "engine/base/main_thread_queue.h"

namespace engine::ads {
namespace {

bool Lookup(const std::map<int, bool>& map, int key, bool fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

int TypeOfStyle(int showStyle) {
    if (showStyle == MediationShowStyle::Interstitial) return MediationAdType::Interstitial;
    if (showStyle == MediationShowStyle::RewardedVideo) return MediationAdType::RewardedVideo;
    return MediationAdType::Banner;
}

}  // namespace

void FakeMediationService::SetAutoCache(int adTypes, bool enabled) {
    // Visits each single bit up to Mrec and ignores higher ones. If Mrec is at least 4, a mask of
    // 5 sets the entries for 1 and 4.
    for (int type = 1; type <= MediationAdType::Mrec; type <<= 1)
        if (adTypes & type) autoCache_[type] = enabled;
}

bool FakeMediationService::IsAutoCacheEnabled(int adType) const {
    return Lookup(autoCache_, adType, true);
}

void FakeMediationService::Initialize(const std::string& appKey, int adTypes,
                                      InitListener listener) {
    initializations.push_back(InitializeCall{appKey, adTypes, static_cast<bool>(listener)});
    pendingTypes_ |= adTypes;
    if (listener) listeners_.push_back(std::move(listener));
    if (completeInitializationAutomatically) FinishInitialization();
}

void FakeMediationService::FinishInitialization(std::vector<std::string> errors) {
    // The types count as initialised at once, even when errors are given, while the event and then
    // the listeners follow from the queue.
    initializedTypes_ |= pendingTypes_;
    pendingTypes_ = 0;
    Raise([errors](MediationCallbacks& c) { c.OnInitializationFinished.Raise(errors); });
    for (auto& listener : listeners_)
        MainThreadQueue::Post([alive = std::weak_ptr<int>(alive_), listener, errors] {
            if (alive.lock()) listener(errors);
        });
    listeners_.clear();
}

bool FakeMediationService::IsInitialized(int adType) const {
    // Every bit asked for must be set: after types 1 and 2 the stored mask is 3, so 2 passes, but
    // 6 gives 6 & 3 = 2 and fails.
    return (initializedTypes_ & adType) == adType;
}

bool FakeMediationService::IsLoaded(int adType) const {
    return Lookup(loaded_, adType, false);
}

bool FakeMediationService::CanShow(int adType, const std::string&) const {
    // An override set by SetCanShow wins over the loaded state; the placement plays no part.
    return Lookup(canShow_, adType, IsLoaded(adType));
}

bool FakeMediationService::IsPrecache(int adType) const {
    // Show clears only the loaded flag, so a leftover precache flag must not count by itself.
    return IsLoaded(adType) && Lookup(precache_, adType, false);
}

bool FakeMediationService::Show(int showStyle, const std::string& placement) {
    // Recorded before the checks, so refused shows appear in the list too.
    shows.push_back(ShowCall{showStyle, placement});
    const int type = TypeOfStyle(showStyle);
    if (type == MediationAdType::Banner) return true;
    if (!CanShow(type, placement)) return false;
    loaded_[type] = false;
    return true;
}

void FakeMediationService::ShowBannerView(int yAxis, int xAxis, const std::string& placement) {
    bannerViews.push_back(BannerViewCall{yAxis, xAxis, placement});
}

double FakeMediationService::GetPredictedEcpm(int adType) const {
    auto it = ecpm.find(adType);
    return it == ecpm.end() ? 0.0 : it->second;
}

void FakeMediationService::SetLoaded(int adType, bool loaded, bool precache) {
    loaded_[adType] = loaded;
    precache_[adType] = precache;
}

void FakeMediationService::SetCanShow(int adType, std::optional<bool> canShow) {
    if (canShow)
        canShow_[adType] = *canShow;
    else
        canShow_.erase(adType);
}

void FakeMediationService::Raise(std::function<void(MediationCallbacks&)> raise) {
    // The lambda uses this, so it first checks the token, which expires with the service.
    MainThreadQueue::Post([alive = std::weak_ptr<int>(alive_), this, raise = std::move(raise)] {
        if (alive.lock()) raise(callbacks);
    });
}

// Only raises events and leaves the loaded state alone. With finished false, game code gets shown
// and then closed(false), with no finished event between.
void FakeMediationService::PlayRewardedVideo(bool finished, double amount, std::string currency) {
    Raise([](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoShown.Raise(); });
    if (finished)
        Raise([amount, currency](MediationCallbacks& c) {
            c.rewardedVideo.OnRewardedVideoFinished.Raise(amount, currency);
        });
    Raise([finished](MediationCallbacks& c) {
        c.rewardedVideo.OnRewardedVideoClosed.Raise(finished);
    });
}

void FakeMediationService::PlayInterstitial() {
    Raise([](MediationCallbacks& c) { c.interstitial.OnInterstitialShown.Raise(); });
    Raise([](MediationCallbacks& c) { c.interstitial.OnInterstitialClosed.Raise(); });
}

}  // namespace engine::ads
