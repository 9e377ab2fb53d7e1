#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/singleton.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/platform/service_settings.h"
#include "services/ads/ad_unit.h"

namespace services {

/// The single-instance manager of the ad network: initialises it when it starts, keeps one
/// interstitial and one rewarded ad loaded (each loads again after it closed or failed to open)
/// and loads a top banner on demand. Made on the first read of `Instance()`; the unified manager
/// is its caller. Every request carries the consent extra.
///
/// Its start sets the network's main-thread switch (recorded; every callback arrives on the main
/// thread here anyway). Callbacks of a destroyed manager never run, and its ads go with it.
class GoogleAdsManager : public core::Singleton<GoogleAdsManager> {
public:
    GoogleAdsManager();

    std::string _bannerId = engine::ServiceSettings::Get(engine::ServiceSettings::kBannerUnit);
    std::string _interId = engine::ServiceSettings::Get(engine::ServiceSettings::kInterstitialUnit);
    std::string _rewardedId = engine::ServiceSettings::Get(engine::ServiceSettings::kRewardedUnit);

    std::unique_ptr<engine::ads::BannerView> bannerView;
    /// Read by callers to test readiness before they show.
    AdUnit<engine::ads::InterstitialAd> interstitialAd;
    AdUnit<engine::ads::RewardedAd> rewardedAd;

    /// Destroys the current banner (as `DestroyBannerAd`), then makes and loads a top banner.
    void LoadBannerAd();
    /// When a banner exists: logs "Destroying banner Ad" and destroys it.
    void DestroyBannerAd();
    void LoadInterstitialAd();
    /// Shows the interstitial when ready; else loads again and logs that it was not ready.
    void ShowInterstitialAd();
    void InterstitialEvent(engine::ads::InterstitialAd& ad);
    void LoadRewardedAd();
    /// Shows the rewarded ad when ready; `onRewarded` runs once when the viewer earns the reward.
    /// Otherwise loads again and calls `onError` at once. Either callback may be empty.
    void ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onError);
    void RewardedAdEvents(engine::ads::RewardedAd& ad);

protected:
    void Start() override;
    void OnDestroy() override;
};

/// Initialises the ad network when its object is created, and does nothing else.
class GoogleAds : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace services
