#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_object.h"
#include "engine/base/object.h"

namespace engine::ads {

/// An ad that covers the screen when shown: an interstitial, a rewarded ad or a rewarded
/// interstitial. It is shown at most once; holders load a new one after it closed or failed.
///
/// Showing it raises, from the main-thread queue: `OnAdFullScreenContentOpened` (with the
/// impression and the payment), the reward callback when it was watched to the end (rewarded
/// kinds only, once), and `OnAdFullScreenContentClosed`; or `OnAdFullScreenContentFailed` when it
/// cannot be shown. None of them runs inside `Show`.
/// Refused inside them (they run within the frame): `World::Step`, its `Run...` loops,
/// `LoadSceneNow` and `SetBuildList` (logged, nothing done).
class FullScreenAd : public AdObject {
public:
    using RewardCallback = std::function<void(Reward)>;

    /// The ad is loaded, not yet shown and not destroyed.
    bool CanShowAd() const;

    Event<AdError> OnAdFullScreenContentFailed;

protected:
    using AdObject::AdObject;
    void ShowWith(RewardCallback onReward);
};

/// Load callbacks get the ad, or an error (and no ad). They run on the main thread from the
/// main-thread queue, never inside `Load`. Loaded with an `owner`, nothing runs once the owner
/// has been destroyed (the ad is released instead).
template <class Ad>
using LoadCallback = std::function<void(std::unique_ptr<Ad> ad, std::optional<LoadAdError> error)>;

class InterstitialAd final : public FullScreenAd {
public:
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     LoadCallback<InterstitialAd> onLoaded, const Object* owner = nullptr);
    void Show();

    /// Made by the load.
    explicit InterstitialAd(detail::AdLinkPtr link) : FullScreenAd(std::move(link)) {}
};

class RewardedAd final : public FullScreenAd {
public:
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     LoadCallback<RewardedAd> onLoaded, const Object* owner = nullptr);
    /// `onUserEarnedReward` runs once, when the ad has been watched to the end; closing it early
    /// pays nothing.
    void Show(RewardCallback onUserEarnedReward);

    explicit RewardedAd(detail::AdLinkPtr link) : FullScreenAd(std::move(link)) {}
};

class RewardedInterstitialAd final : public FullScreenAd {
public:
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     LoadCallback<RewardedInterstitialAd> onLoaded, const Object* owner = nullptr);
    /// As `RewardedAd::Show`.
    void Show(RewardCallback onUserEarnedReward);

    explicit RewardedInterstitialAd(detail::AdLinkPtr link) : FullScreenAd(std::move(link)) {}
};

namespace detail {
/// Runs `fn` on the full-screen ad from the main-thread queue, if it still lives then.
void PostToFullScreenAd(const AdLinkPtr& link, std::function<void(FullScreenAd&)> fn);
}  // namespace detail

}  // namespace engine::ads
