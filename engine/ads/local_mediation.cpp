/*
 * Simulates mediated ads with one slot each for interstitial, rewarded video and banner. StartLoad
 * is the way into loading for each slot: it starts the countdown or remembers the wish until the
 * type is initialised. Tick runs the initialisation, load, expiry and retry clocks, and FinishLoad
 * settles a load's outcome. Showing a full-screen ad uses up the slot's ad, and its closing may
 * start the next load. The banner has a second record, banner_, that holds how it is shown. Events
 * go through Post, which drops them once the service is destroyed.
 */
#include "engine/ads/local_mediation.h"

#include <cctype>

#include "engine/ads/ad_panel.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/random.h"
#include "engine/platform/service_settings.h"

namespace engine::ads {
namespace {

constexpr double kDueTolerance = 1e-9;

// Draws only for a rate strictly between 0 and 1, so the usual settings leave the game's random
// sequence alone.
bool Roll(double rate) {
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    return Random::value() < rate;
}

bool IsAppKey(const std::string& key) {
    if (key.size() != 48) return false;
    // A plain char may be negative, and isxdigit is undefined for such values other than EOF,
    // hence the cast.
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

LocalMediationService::LocalMediationService(LocalAdSettings settings)
    : settings(std::move(settings)) {
    tickId_ = ServicePump::Add([this](double seconds) { Tick(seconds); });
}

LocalMediationService::~LocalMediationService() {
    ServicePump::Remove(tickId_);
}

void LocalMediationService::Post(std::function<void(MediationCallbacks&)> raise) {
    // The queued closure holds this but touches it only after the weak token locks. alive_ dies
    // with the service, so posts still waiting then do nothing.
    MainThreadQueue::Post([alive = std::weak_ptr<int>(alive_), this, raise = std::move(raise)] {
        if (alive.lock()) raise(callbacks);
    });
}

// Takes a single type, not a mask: Interstitial | RewardedVideo (5) matches nothing and gives
// null, as does Mrec, which has no slot.
LocalMediationService::Slot* LocalMediationService::SlotOf(int adType) {
    if (adType == MediationAdType::Interstitial) return &interstitial_;
    if (adType == MediationAdType::RewardedVideo) return &rewarded_;
    if (adType == MediationAdType::Banner) return &bannerSlot_;
    return nullptr;
}

const LocalMediationService::Slot* LocalMediationService::SlotOf(int adType) const {
    return const_cast<LocalMediationService*>(this)->SlotOf(adType);
}

void LocalMediationService::SetAutoCache(int adTypes, bool enabled) {
    for (Slot* slot : {&interstitial_, &rewarded_, &bannerSlot_}) {
        if (!(adTypes & slot->type)) continue;
        slot->autoCache = enabled;
        // Before initialisation the flag alone is enough, since Tick starts the caching slots when
        // it completes. Switching off leaves a load under way running.
        if (enabled && initialized_ && !slot->loaded) StartLoad(*slot);
    }
}

bool LocalMediationService::IsAutoCacheEnabled(int adType) const {
    const Slot* slot = SlotOf(adType);
    return slot && slot->autoCache;
}

void LocalMediationService::Initialize(const std::string& appKey, int adTypes,
                                       InitListener listener) {
    ServicePump::Attach();
    appKey_ = appKey;
    // Types add up over calls: starting with 1 and later with 4 leaves 5, and no call takes a type
    // away.
    adTypes_ |= adTypes;
    if (initialized_) {
        // A second start (a new manager) hears the outcome again; new types start caching.
        Post([errors = initErrors_](MediationCallbacks& c) {
            c.OnInitializationFinished.Raise(errors);
        });
        if (listener)
            MainThreadQueue::Post(
                [alive = std::weak_ptr<int>(alive_), listener, errors = initErrors_] {
                    if (alive.lock()) listener(errors);
                });
        for (Slot* slot : {&interstitial_, &rewarded_, &bannerSlot_})
            if ((adTypes_ & slot->type) && (slot->autoCache || slot->wanted)) StartLoad(*slot);
        return;
    }
    if (listener) listeners_.push_back(std::move(listener));
    if (!initializing_) {
        initializing_ = true;
        initializeLeft_ = settings.initializeLatency;
    }
}

bool LocalMediationService::IsInitialized(int adType) const {
    // Each bit asked for must be there: with adTypes_ at 3, asking for 2 is true and asking for 6
    // is false.
    return initialized_ && (adTypes_ & adType) == adType;
}

bool LocalMediationService::IsLoaded(int adType) const {
    const Slot* slot = SlotOf(adType);
    return slot && slot->loaded;
}

bool LocalMediationService::CanShow(int adType, const std::string&) const {
    const Slot* slot = SlotOf(adType);
    // Both flags count, because a slot can load its next ad while the current one is still on the
    // panel. The placement plays no part.
    return slot && slot->loaded && !slot->showing;
}

bool LocalMediationService::IsPrecache(int adType) const {
    const Slot* slot = SlotOf(adType);
    return slot && slot->loaded && slot->precache;
}

void LocalMediationService::Cache(int adTypes) {
    ServicePump::Attach();
    for (Slot* slot : {&interstitial_, &rewarded_, &bannerSlot_})
        if (adTypes & slot->type) StartLoad(*slot);
}

void LocalMediationService::StartLoad(Slot& slot) {
    if (slot.loaded || slot.loading) return;
    if (!initialized_ || !(adTypes_ & slot.type)) {
        // Loads once the service has started for the type.
        slot.wanted = true;
        return;
    }
    slot.wanted = false;
    slot.retryLeft = -1;
    slot.loading = true;
    slot.loadLeft = settings.fillLatency;
}

void LocalMediationService::FinishLoad(Slot& slot) {
    slot.loading = false;
    if (!Roll(settings.fillRate)) {
        if (slot.type == MediationAdType::Interstitial)
            Post([](MediationCallbacks& c) { c.interstitial.OnInterstitialFailedToLoad.Raise(); });
        else if (slot.type == MediationAdType::RewardedVideo)
            Post(
                [](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoFailedToLoad.Raise(); });
        else
            Post([](MediationCallbacks& c) { c.banner.OnBannerFailedToLoad.Raise(); });
        // Without automatic caching nothing is scheduled, and the slot stays idle until something
        // asks for a load again.
        if (slot.autoCache) slot.retryLeft = settings.autoCacheRetryDelay;
        return;
    }
    slot.loaded = true;
    slot.precache = Roll(settings.precacheRate);
    slot.expiresLeft = settings.expirySeconds;
    const bool precache = slot.precache;
    if (slot.type == MediationAdType::Interstitial) {
        Post([precache](MediationCallbacks& c) {
            c.interstitial.OnInterstitialLoaded.Raise(precache);
        });
    } else if (slot.type == MediationAdType::RewardedVideo) {
        Post([precache](MediationCallbacks& c) {
            c.rewardedVideo.OnRewardedVideoLoaded.Raise(precache);
        });
    } else {
        banner_.loaded = true;
        Post([height = settings.bannerHeight, precache](MediationCallbacks& c) {
            c.banner.OnBannerLoaded.Raise(height, precache);
        });
        // A banner can be asked for before it has loaded; its shown event then comes from here,
        // queued after the loaded event.
        if (banner_.visible) Post([](MediationCallbacks& c) { c.banner.OnBannerShown.Raise(); });
    }
}

void LocalMediationService::Tick(double realSeconds) {
    if (initializing_) {
        initializeLeft_ -= realSeconds;
        if (initializeLeft_ <= kDueTolerance) {
            initializing_ = false;
            initialized_ = true;
            initErrors_.clear();
            // A bad key only adds an error to the report. The service still counts as initialised
            // and its slots still load.
            if (!IsAppKey(appKey_))
                initErrors_.push_back("The application key is not 48 hexadecimal digits");
            auto errors = initErrors_;
            Post([errors](MediationCallbacks& c) { c.OnInitializationFinished.Raise(errors); });
            for (auto& listener : listeners_)
                MainThreadQueue::Post([alive = std::weak_ptr<int>(alive_), listener, errors] {
                    if (alive.lock()) listener(errors);
                });
            listeners_.clear();
            // Slots started here are also counted down by the loop below in the same tick: with
            // ticks of 0.1 s, a 0.5 s load has 0.4 s left when this one ends.
            for (Slot* slot : {&interstitial_, &rewarded_, &bannerSlot_})
                if ((adTypes_ & slot->type) && (slot->autoCache || slot->wanted)) StartLoad(*slot);
        }
    }
    // One branch runs per slot and tick, so a load begun by an expiry or a retry first counts down
    // on the next tick.
    for (Slot* slot : {&interstitial_, &rewarded_, &bannerSlot_}) {
        if (slot->loading) {
            slot->loadLeft -= realSeconds;
            if (slot->loadLeft <= kDueTolerance) FinishLoad(*slot);
        } else if (slot->loaded && !slot->showing && settings.expirySeconds > 0) {
            // An ad loaded during a show does not age until the show ends. With expirySeconds at 0
            // this branch is skipped.
            slot->expiresLeft -= realSeconds;
            if (slot->expiresLeft <= kDueTolerance) {
                slot->loaded = false;
                if (slot->type == MediationAdType::Interstitial)
                    Post([](MediationCallbacks& c) {
                        c.interstitial.OnInterstitialExpired.Raise();
                    });
                else if (slot->type == MediationAdType::RewardedVideo)
                    Post([](MediationCallbacks& c) {
                        c.rewardedVideo.OnRewardedVideoExpired.Raise();
                    });
                else {
                    banner_.loaded = false;
                    Post([](MediationCallbacks& c) { c.banner.OnBannerExpired.Raise(); });
                }
                if (slot->autoCache) StartLoad(*slot);
            }
        } else if (slot->retryLeft >= 0) {
            slot->retryLeft -= realSeconds;
            if (slot->retryLeft <= kDueTolerance) {
                slot->retryLeft = -1;
                StartLoad(*slot);
            }
        }
    }
}

bool LocalMediationService::Show(int showStyle, const std::string& placement) {
    ServicePump::Attach();
    // Show styles are separate codes from ad types: rewarded video is style 32 but type 4, so a
    // type cannot be passed here.
    switch (showStyle) {
        case MediationShowStyle::Interstitial:
            return ShowFullScreen(interstitial_, placement);
        case MediationShowStyle::RewardedVideo:
            return ShowFullScreen(rewarded_, placement);
        case MediationShowStyle::Banner:
        case MediationShowStyle::BannerTop:
            // True even with no banner loaded: the request is kept, and the shown event follows
            // once a load succeeds.
            ShowBanner(showStyle, false, 0, 0, placement);
            return true;
        default:
            Log::Warning("Mediation: unknown show style " + std::to_string(showStyle));
    }
    return false;
}

bool LocalMediationService::ShowFullScreen(Slot& slot, const std::string& placement) {
    const bool rewarded = slot.type == MediationAdType::RewardedVideo;
    auto showFailed = [this, rewarded] {
        if (rewarded)
            Post([](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoShowFailed.Raise(); });
        else
            Post([](MediationCallbacks& c) { c.interstitial.OnInterstitialShowFailed.Raise(); });
    };
    if (!CanShow(slot.type, placement)) {
        showFailed();
        return false;
    }
    // The ad is used up before the panel opens, which frees the slot to load the next one, while
    // showing blocks a second show until the panel closes or fails.
    slot.loaded = false;
    slot.showing = true;
    // The panel's handlers can run after the service is gone, so each one checks this token before
    // it uses this or target.
    std::weak_ptr<int> alive = alive_;
    Slot* target = &slot;

    AdPanel::Request request;
    request.kind = rewarded ? AdKind::Rewarded : AdKind::Interstitial;
    request.title =
        rewarded ? "Test ad: rewarded video (mediation)" : "Test ad: interstitial (mediation)";
    request.adUnitId = placement;
    request.length = settings.adLength;
    request.rewarded = rewarded;
    request.onOpened = [this, alive, rewarded] {
        if (!alive.lock()) return;
        if (rewarded)
            Post([](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoShown.Raise(); });
        else
            Post([](MediationCallbacks& c) { c.interstitial.OnInterstitialShown.Raise(); });
    };
    request.onEarned = [this, alive, reward = settings.reward] {
        if (!alive.lock()) return;
        Post([reward](MediationCallbacks& c) {
            c.rewardedVideo.OnRewardedVideoFinished.Raise(reward.amount, reward.type);
        });
    };
    request.onClosed = [this, alive, rewarded, target](bool watchedToEnd) {
        if (!alive.lock()) return;
        if (rewarded)
            Post([watchedToEnd](MediationCallbacks& c) {
                c.rewardedVideo.OnRewardedVideoClosed.Raise(watchedToEnd);
            });
        else
            Post([](MediationCallbacks& c) { c.interstitial.OnInterstitialClosed.Raise(); });
        // Done at once rather than in the post, so the slot is already released when the closed
        // handlers run.
        target->showing = false;
        if (target->autoCache) StartLoad(*target);
    };
    request.onClicked = [this, alive, rewarded] {
        if (!alive.lock()) return;
        if (rewarded)
            Post([](MediationCallbacks& c) { c.rewardedVideo.OnRewardedVideoClicked.Raise(); });
        else
            Post([](MediationCallbacks& c) { c.interstitial.OnInterstitialClicked.Raise(); });
    };
    request.onFailed = [this, alive, target, showFailed](const AdError&) {
        if (!alive.lock()) return;
        target->showing = false;
        showFailed();
        if (target->autoCache) StartLoad(*target);
    };
    AdPanel::Open(std::move(request));
    // True means the request went to the panel; a later failure arrives as the show-failed event.
    return true;
}

void LocalMediationService::ShowBanner(int showStyle, bool isView, int yAxis, int xAxis,
                                       const std::string& placement) {
    // Recorded before the load begins, because FinishLoad reads visible to decide whether to raise
    // the shown event.
    banner_.visible = true;
    banner_.isView = isView;
    banner_.showStyle = showStyle;
    banner_.yAxis = yAxis;
    banner_.xAxis = xAxis;
    banner_.placement = placement;
    if (bannerSlot_.loaded)
        Post([](MediationCallbacks& c) { c.banner.OnBannerShown.Raise(); });
    else
        StartLoad(bannerSlot_);
}

void LocalMediationService::ShowBannerView(int yAxis, int xAxis, const std::string& placement) {
    ServicePump::Attach();
    ShowBanner(0, true, yAxis, xAxis, placement);
}

void LocalMediationService::HideBannerView() {
    // A banner put up by Show is left alone here; Hide takes down either kind.
    if (banner_.isView) banner_.visible = false;
}

void LocalMediationService::Hide(int adTypes) {
    // The ad stays loaded and a load under way goes on, so showing a loaded banner again raises
    // the shown event without a new load.
    if (adTypes & MediationAdType::Banner) banner_.visible = false;
}

void LocalMediationService::Destroy(int adTypes) {
    if (!(adTypes & MediationAdType::Banner)) return;
    // Resets the placement as well as the flags, and clearing loading below cancels a load under
    // way without any event. The autoCache setting is kept, but nothing here starts a new load.
    banner_ = BannerState{};
    bannerSlot_.loaded = false;
    bannerSlot_.loading = false;
    bannerSlot_.wanted = false;
    bannerSlot_.retryLeft = -1;
}

// Gives the configured figure for the type whether or not an ad is loaded; a combined mask or Mrec
// gives 0.
double LocalMediationService::GetPredictedEcpm(int adType) const {
    if (adType == MediationAdType::Interstitial) return settings.interstitialEcpm;
    if (adType == MediationAdType::RewardedVideo) return settings.rewardedVideoEcpm;
    if (adType == MediationAdType::Banner) return settings.bannerEcpm;
    return 0;
}

}  // namespace engine::ads
