#pragma once

#include <functional>
#include <string>

#include "core/base/singleton.h"
#include "engine/ads/mediation.h"
#include "engine/platform/service_settings.h"

namespace services {

/// The single-instance manager of the ad mediation service: when it starts it sets the service
/// up, subscribes one log line to every callback and initialises it; it answers whether an
/// interstitial or a rewarded video can be shown, shows them, holds the reward action of the last
/// rewarded-video request and offers banner operations. Made on the first read of `Instance()`.
///
/// The reward action runs on the finished callback only, once: it is emptied as it runs. Every
/// subscription is tied to the manager's life and ends with it, so a replaced manager (and its
/// stored action) is never called back.
class AppodialAdsManager : public core::Singleton<AppodialAdsManager> {
public:
    static constexpr const char* kPlacement = engine::ads::kDefaultPlacement;
    static constexpr const char* kLogTag = "AppodialAdsManager";

    /// The application key of the mediation service.
    std::string appKey = engine::ServiceSettings::Get(engine::ServiceSettings::kMediationAppKey);
    /// The action of the last rewarded-video request; emptied when it runs.
    std::function<void()> RewardAction;

    /// The live manager, without making one.
    static AppodialAdsManager* Existing() { return _instance.get(); }

    /// Shows a loaded interstitial that is not a precache ad; otherwise asks for one when
    /// automatic caching is off.
    void AppodialShowInterstitial();
    bool AppodialCanShowInterstitial();
    /// Stores `rewardAction`, then shows a loaded rewarded video or asks the service for one.
    void AppodialShowRewardedVideo(std::function<void()> rewardAction);
    /// Asks the service for a rewarded video when none can be shown.
    bool AppodialCanShowRewardedVideo();
    void ShowAppodialBanner();
    void HideAppodialBanner();
    /// Shows the banner as a view at the top centre of the screen.
    void CreateBannerView();
    void DestroyBannerAd();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void Write(const std::string& line);
    void Subscribe();
};

}  // namespace services
