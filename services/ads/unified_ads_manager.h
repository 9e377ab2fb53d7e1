#pragma once

#include <functional>

#include "core/base/singleton.h"

namespace services {

/// The single-instance front through which a game asks for interstitials and rewarded ads
/// without caring which network serves them: the ad network's manager first, the mediation
/// service's manager second. Both are reached through their `Instance()`, which makes them on
/// first use; the first request that makes the ad network's manager finds nothing loaded there.
class UnifiedAdsManager : public core::Singleton<UnifiedAdsManager> {
public:
    /// The reward callback of the last rewarded request; replaced by each request.
    std::function<void()> onRewardedAction;
    /// The error callback of the last rewarded request; stored, not read.
    std::function<void()> onErrorAction;

    /// Shows one interstitial from the first network that has one ready; else logs
    /// "Нет доступной рекламы для показа!".
    void ShowInterstitialAd();
    /// Shows one rewarded ad from the first network that has one ready; `onRewarded` runs when
    /// the viewer earns the reward. With none ready: logs "Нет доступной рекламы для награды!"
    /// and calls `onError`. Either callback may be empty.
    void ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onError);
    /// The ad network's top banner.
    void ShowBannerAd();
    void HideBannerAd();

private:
    void OnGoogleReward();
    void OnAppodealReward();
};

}  // namespace services
