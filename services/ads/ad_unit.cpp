/*
 * Loads, shows and retires full-screen ads, and logs their events with texts taken from a style. A
 * loaded ad is held in `ad_`, moves to `aside_` if it is replaced while on screen, and ends in
 * `retired_`. It waits there because one of its own events may be running when it is given up; the
 * next arrival deletes it. `Load`, `Arrive`, `Watch`, `Show` and `Ended` follow one another, and
 * `Ended` may start the round again through the reload action. The banner functions attach similar
 * logging to a banner owned elsewhere.
 */
#include "services/ads/ad_unit.h"

#include <fmt/format.h>

namespace services {

using engine::Log;
using engine::ads::AdError;
using engine::ads::AdValue;
using engine::ads::LoadAdError;
using engine::ads::Reward;

// Texts that end in a colon and a space are prefixes: the error or the response is appended to
// them.
AdUnitStyle InterstitialUnitStyle() {
    AdUnitStyle style;
    style.loading = "Loading the interstitial ad.";
    style.loadFailed = "interstitial ad failed to load an ad with error : ";
    style.loaded = "Interstitial ad loaded with response : ";
    style.closed = "Interstitial Ad full screen content closed.";
    style.failedToOpen = "Interstitial ad failed to open full screen content with error : ";
    return style;
}

AdUnitStyle RewardedUnitStyle() {
    AdUnitStyle style;
    style.loading = "Loading the rewarded ad.";
    style.loadFailed = "Rewarded ad failed to load an ad with error : ";
    style.loaded = "Rewarded ad loaded with response : ";
    style.closed = "Rewarded Ad full screen content closed.";
    style.failedToOpen = "Rewarded ad failed to open full screen content with error : ";
    return style;
}

AdUnitStyle WatchedRewardedUnitStyle() {
    AdUnitStyle style = RewardedUnitStyle();
    // `FormatPaid` fills {0} with the value and {1} with the currency, so 1500 and USD give
    // "Rewarded ad paid 1500 USD."
    style.paid = "Rewarded ad paid {0} {1}.";
    style.impression = "Rewarded ad recorded an impression.";
    style.clicked = "Rewarded ad was clicked.";
    style.opened = "Rewarded ad full screen content opened.";
    style.closed = "Rewarded ad full screen content closed.";
    return style;
}

AdUnitStyle RewardedInterstitialUnitStyle() {
    AdUnitStyle style;
    style.loading = "Loading the rewarded interstitial ad.";
    style.loadFailed = "rewarded interstitial ad failed to load an ad with error : ";
    style.loaded = "Rewarded interstitial ad loaded with response : ";
    // With both switches off, the end of an ad requests nothing, and the next ad needs an explicit
    // `Load`.
    style.reloadOnClose = false;
    style.reloadOnFailedToOpen = false;
    return style;
}

void InitializeAdsThen(const engine::Object& owner, std::function<void()> then) {
    // The owner may be destroyed before the network answers; the captured life record outlasts it
    // and tells the callback to do nothing.
    engine::ads::AdNetwork::Current().Initialize(
        [life = owner.Life(), then = std::move(then)](const engine::ads::InitializationStatus&) {
            if (life->alive && then) then();
        });
}

std::string FormatPaid(const std::string& text, const AdValue& value) {
    // The pattern is known only at run time, so fmt checks it here and throws on a malformed one.
    return fmt::format(fmt::runtime(text), value.value, value.currencyCode);
}

std::string FormatReward(const std::string& text, const Reward& reward) {
    // The type is {0} and the amount {1}, while `FormatPaid` puts its number first.
    return fmt::format(fmt::runtime(text), reward.type, reward.amount);
}

// ---- the pattern ------------------------------------------------------------------------------

template <class Ad>
AdUnit<Ad>::AdUnit(const engine::Object& owner, AdUnitStyle style, std::function<void()> reload)
    : style(std::move(style)), owner_(&owner), life_(owner.Life()), reload_(std::move(reload)) {}

template <class Ad>
AdUnit<Ad>::~AdUnit() = default;

// `ad` must not be null. It is empty afterwards, so a retired `ad_` reads as no ad held.
template <class Ad>
void AdUnit<Ad>::Retire(std::unique_ptr<Ad>& ad, std::vector<std::unique_ptr<Ad>>& into) {
    // Released at the network now; the object itself may be raising the event that got us here.
    ad->Destroy();
    into.push_back(std::move(ad));
}

// Gives up every ad, even one on screen. The objects stay in `retired_` until the next arrival or
// the end of the unit.
template <class Ad>
void AdUnit<Ad>::Release() {
    if (ad_) Retire(ad_, retired_);
    onScreen_ = false;
    for (auto& ad : aside_) Retire(ad, retired_);
    aside_.clear();
}

// An ad on screen is set aside undestroyed, so its closing event can still reach `Ended`.
// `onScreen_` speaks of `ad_` alone and is therefore reset.
template <class Ad>
void AdUnit<Ad>::Replace() {
    if (!ad_) return;
    if (onScreen_)
        aside_.push_back(std::move(ad_));
    else
        Retire(ad_, retired_);
    onScreen_ = false;
}

// Finds the ad by address. The current ad stays in `ad_`, and a reload then retires it through
// `Replace`, which needs `onScreen_` cleared first. An ad set aside is retired without a reload,
// as its replacement was already under way. An ad in neither place was released earlier, and
// nothing happens.
template <class Ad>
void AdUnit<Ad>::Ended(const Ad* ad, bool reload) {
    if (ad == ad_.get()) {
        onScreen_ = false;
        if (reload) Reload();
        return;
    }
    for (auto it = aside_.begin(); it != aside_.end(); ++it) {
        if (it->get() != ad) continue;
        // Moved out before the erase, which would otherwise delete the object while its event is
        // still running.
        std::unique_ptr<Ad> ended = std::move(*it);
        aside_.erase(it);
        Retire(ended, retired_);
        return;
    }
}

template <class Ad>
void AdUnit<Ad>::Load(const std::string& adUnitId, const engine::ads::AdRequest& request,
                      Arrived then) {
    // The held ad is given up before the request, so the unit has nothing to show until the new
    // one arrives, nor after a failed load.
    Replace();
    if (!style.loading.empty()) Log::Info(style.loading);
    Ad::Load(
        adUnitId, request,
        [this, then = std::move(then)](std::unique_ptr<Ad> ad, std::optional<LoadAdError> error) {
            Arrive(std::move(ad), error, then);
        },
        owner_);
}

template <class Ad>
void AdUnit<Ad>::Arrive(std::unique_ptr<Ad> ad, const std::optional<LoadAdError>& error,
                        const Arrived& then) {
    // Called from the main-thread queue, outside every ad event: old ads can go now.
    retired_.clear();
    // Either sign counts as failure; an ad delivered together with an error is dropped.
    if (!ad || error) {
        Log::Write(style.loadFailedLevel, style.loadFailed + (error ? error->ToString() : ""));
        return;
    }
    std::string line = style.loaded;
    if (style.loadedWithResponse) line += ad->GetResponseInfo().ToString();
    Log::Info(line);
    // Loads can overlap. After two calls in a row the first ad may already sit in `ad_` when the
    // second arrives, and it is replaced here.
    Replace();
    retired_.clear();
    ad_ = std::move(ad);
    Ad& held = *ad_;
    // Must precede `then`, which may show the ad at once and so raise events that need their
    // handlers.
    Watch(held);
    if (then) then(held);
}

template <class Ad>
void AdUnit<Ad>::Reload() {
    if (reload_) reload_();
}

// Which logging handlers exist is settled here for this ad, but each reads its text from `style`
// when the event comes.
template <class Ad>
void AdUnit<Ad>::Watch(Ad& ad) {
    const AdUnitStyle& s = style;
    if (!s.paid.empty())
        ad.OnAdPaid.Subscribe(owner_,
                              [this](AdValue value) { Log::Info(FormatPaid(style.paid, value)); });
    if (!s.impression.empty())
        ad.OnAdImpressionRecorded.Subscribe(owner_, [this] { Log::Info(style.impression); });
    if (!s.clicked.empty()) ad.OnAdClicked.Subscribe(owner_, [this] { Log::Info(style.clicked); });
    if (!s.opened.empty())
        ad.OnAdFullScreenContentOpened.Subscribe(owner_, [this] { Log::Info(style.opened); });
    // Kept only for comparison in `Ended`, which does not dereference it.
    const Ad* self = &ad;
    // Subscribed whatever the texts are, because `Ended` has to clear `onScreen_` and retire ads
    // set aside. An empty text suppresses the reload as well as the log line.
    ad.OnAdFullScreenContentClosed.Subscribe(owner_, [this, self] {
        if (!style.closed.empty()) Log::Info(style.closed);
        Ended(self, !style.closed.empty() && style.reloadOnClose);
    });
    // Failing to open ends the ad as closing does; otherwise `onScreen_` would stay true.
    ad.OnAdFullScreenContentFailed.Subscribe(owner_, [this, self](AdError error) {
        if (!style.failedToOpen.empty()) Log::Error(style.failedToOpen + error.ToString());
        Ended(self, !style.failedToOpen.empty() && style.reloadOnFailedToOpen);
    });
}

template <class Ad>
void AdUnit<Ad>::Show() requires std::same_as<Ad, engine::ads::InterstitialAd> {
    if (!ad_) return;
    // Set before the call, so an end reported during `Show` is not overwritten. An ad that cannot
    // be shown leaves it false.
    onScreen_ = ad_->CanShowAd();
    ad_->Show();
}

template <class Ad>
void AdUnit<Ad>::Show(RewardCallback onReward) requires(
    !std::same_as<Ad, engine::ads::InterstitialAd>) {
    if (!ad_) return;
    onScreen_ = ad_->CanShowAd();
    // A network may report one finished video twice; the reward is paid once per show.
    auto paid = std::make_shared<bool>(false);
    // `paid` is shared by all reports of this one show, and the next show gets a new flag. The
    // life record covers a report that comes after the owner is gone.
    ad_->Show([life = life_, paid, onReward = std::move(onReward)](Reward reward) {
        if (!life->alive || *paid) return;
        *paid = true;
        if (onReward) onReward(std::move(reward));
    });
}

// The templates are defined in this source file, so other code can link only against the ad types
// listed here; a new type needs its own line.
template class AdUnit<engine::ads::InterstitialAd>;
template class AdUnit<engine::ads::RewardedAd>;
template class AdUnit<engine::ads::RewardedInterstitialAd>;

// ---- banners ----------------------------------------------------------------------------------

BannerStyle BannerViewStyle(std::string loaded, std::string loadFailed) {
    BannerStyle style;
    style.loaded = std::move(loaded);
    style.loadFailed = std::move(loadFailed);
    style.paid = "Banner view paid {0} {1}.";
    style.impression = "Banner view recorded an impression.";
    style.clicked = "Banner view was clicked.";
    style.opened = "Banner view full screen content opened.";
    style.closed = "Banner view full screen content closed.";
    return style;
}

void WatchBanner(engine::ads::BannerView& banner, const engine::Object& owner,
                 const BannerStyle& style, std::function<void(const LoadAdError&)> onLoadFailed) {
    // The handlers copy their texts, so `style` may be a temporary, and an empty text leaves its
    // event unsubscribed.
    const engine::Object* o = &owner;
    engine::ads::BannerView* view = &banner;
    if (!style.loaded.empty())
        banner.OnBannerAdLoaded.Subscribe(o, [text = style.loaded, view] {
            Log::Info(text + view->GetResponseInfo().ToString());
        });
    // `onLoadFailed` depends on this text too: when it is empty, neither the log line nor the
    // callback is attached.
    if (!style.loadFailed.empty())
        banner.OnBannerAdLoadFailed.Subscribe(
            o,
            [text = style.loadFailed, onLoadFailed = std::move(onLoadFailed)](LoadAdError error) {
                Log::Error(text + error.ToString());
                if (onLoadFailed) onLoadFailed(error);
            });
    if (!style.paid.empty())
        banner.OnAdPaid.Subscribe(
            o, [text = style.paid](AdValue value) { Log::Info(FormatPaid(text, value)); });
    if (!style.impression.empty())
        banner.OnAdImpressionRecorded.Subscribe(o, [text = style.impression] { Log::Info(text); });
    if (!style.clicked.empty())
        banner.OnAdClicked.Subscribe(o, [text = style.clicked] { Log::Info(text); });
    if (!style.opened.empty())
        banner.OnAdFullScreenContentOpened.Subscribe(o, [text = style.opened] { Log::Info(text); });
    if (!style.closed.empty())
        banner.OnAdFullScreenContentClosed.Subscribe(o, [text = style.closed] { Log::Info(text); });
}

}  // namespace services
