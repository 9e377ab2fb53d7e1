#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/base/log.h"
#include "engine/base/object.h"

namespace services {

/// What one unit logs and which events it watches. An empty text is not logged; an event whose
/// text is empty is not watched.
struct AdUnitStyle {
    /// Logged before each load.
    std::string loading;
    /// Followed by the error's text.
    std::string loadFailed;
    engine::LogLevel loadFailedLevel = engine::LogLevel::Error;
    /// Followed by the response information when `loadedWithResponse`.
    std::string loaded;
    bool loadedWithResponse = true;
    /// Formatted with the paid value ({0}) and its currency code ({1}).
    std::string paid;
    std::string impression;
    std::string clicked;
    std::string opened;
    std::string closed;
    /// Logged as an error, followed by the error's text.
    std::string failedToOpen;
    bool reloadOnClose = true;
    bool reloadOnFailedToOpen = true;
};

/// The interstitial texts shared by the general manager and the crew hunt's units: closed and
/// failed to open are watched (each loads again), the other events are not.
AdUnitStyle InterstitialUnitStyle();
/// The rewarded texts of the general manager: as `InterstitialUnitStyle`.
AdUnitStyle RewardedUnitStyle();
/// The rewarded texts of the scene units (the wheel, the hunt): every event watched.
AdUnitStyle WatchedRewardedUnitStyle();
/// The rewarded-interstitial texts of the crew hunt's units: no event watched, no reload.
AdUnitStyle RewardedInterstitialUnitStyle();

/// Initialises the ad network and runs `then` on completion, unless
/// `owner` has been destroyed by then.
void InitializeAdsThen(const engine::Object& owner, std::function<void()> then);

/// The ad-unit pattern: how a component holds one full-screen ad of the ad network, loads it,
/// watches it, loads again and shows it. The component keeps one `AdUnit` per ad as a member and
/// names it as its field (`interstitialAd`, `rewardedAd`, ...).
///
/// Everything the network calls back runs on the main thread from the main-thread queue, and
/// only while the owner lives: a component destroyed while its ad loads or shows is not called
/// back. The held ad belongs to the unit: it is destroyed before a new one takes its place, on
/// `Release`, and with the unit. The one exception is an ad on screen when a newer one arrives:
/// it is set aside until it closes (or fails to open), so the viewer still gets its reward, and
/// its closing loads nothing more. Main thread only.
template <class Ad>
class AdUnit {
public:
    using Arrived = std::function<void(Ad&)>;
    using RewardCallback = std::function<void(engine::ads::Reward)>;

    /// `owner` is the component that holds the unit; `reload` is the owner's own load operation,
    /// which the closed and failed-to-open handlers call when the style says so (so each reload
    /// builds a fresh request).
    AdUnit(const engine::Object& owner, AdUnitStyle style, std::function<void()> reload = {});
    ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    /// The held ad, or nullptr.
    Ad* get() const { return ad_.get(); }
    Ad* operator->() const { return ad_.get(); }
    explicit operator bool() const { return ad_ != nullptr; }

    /// Ready: an ad is held and the network says it can be shown.
    bool Ready() const { return ad_ && ad_->CanShowAd(); }

    /// Destroys the held ad, logs `loading` and asks the network for a new ad. On arrival the ad
    /// is kept and watched, and then `then` runs with it; a failure is logged and not retried.
    void Load(const std::string& adUnitId, const engine::ads::AdRequest& request,
              Arrived then = {});
    /// Subscribes the style's handlers to `ad`, for as long as the owner lives.
    void Watch(Ad& ad);
    /// Destroys the held ad (and one set aside while on screen), if any. Safe inside the ad's
    /// own handlers.
    void Release();

    /// Shows the held ad. The reward callback runs at most once per show, and not at all once
    /// the owner has been destroyed.
    void Show() requires std::same_as<Ad, engine::ads::InterstitialAd>;
    void Show(RewardCallback onReward) requires(!std::same_as<Ad, engine::ads::InterstitialAd>);

    AdUnitStyle style;

private:
    void Arrive(std::unique_ptr<Ad> ad, const std::optional<engine::ads::LoadAdError>& error,
                const Arrived& then);
    void Reload();
    /// Makes room for a new ad: the held one is destroyed, or set aside while it is on screen.
    void Replace();
    /// The ad `ad` has left the screen: reload when it is the held one, else let it go.
    void Ended(const Ad* ad, bool reload);
    static void Retire(std::unique_ptr<Ad>& ad, std::vector<std::unique_ptr<Ad>>& into);

    const engine::Object* owner_;
    std::shared_ptr<engine::LifeToken> life_;
    std::function<void()> reload_;
    std::unique_ptr<Ad> ad_;
    bool onScreen_ = false;
    // Replaced while on screen: alive until they close.
    std::vector<std::unique_ptr<Ad>> aside_;
    // Ads released from inside their own events wait here until no event of theirs runs.
    std::vector<std::unique_ptr<Ad>> retired_;
};

extern template class AdUnit<engine::ads::InterstitialAd>;
extern template class AdUnit<engine::ads::RewardedAd>;
extern template class AdUnit<engine::ads::RewardedInterstitialAd>;

/// The log lines of a banner's events; as for `AdUnitStyle`, an empty text is not watched.
struct BannerStyle {
    /// Followed by the response information.
    std::string loaded;
    /// Logged as an error, followed by the error's text.
    std::string loadFailed;
    std::string paid;
    std::string impression;
    std::string clicked;
    std::string opened;
    std::string closed;
};

/// A banner view's lines: the two load lines as given, the other events' the same for every
/// banner ("Banner view paid {0} {1}.", "Banner view was clicked.", ...).
BannerStyle BannerViewStyle(std::string loaded, std::string loadFailed);

/// Subscribes the style's handlers to `banner` for as long as `owner` lives; `onLoadFailed` runs
/// after the failure's log line.
void WatchBanner(engine::ads::BannerView& banner, const engine::Object& owner,
                 const BannerStyle& style,
                 std::function<void(const engine::ads::LoadAdError&)> onLoadFailed = {});

/// "{0} {1}" of a paid line, with the value and the currency code.
std::string FormatPaid(const std::string& text, const engine::ads::AdValue& value);
/// "Type: {0}, amount: {1}" lines of a reward.
std::string FormatReward(const std::string& text, const engine::ads::Reward& reward);

}  // namespace services
