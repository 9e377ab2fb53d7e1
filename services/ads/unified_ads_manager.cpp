/*
 * Routes full-screen ad requests to the Google manager first and the Appodial manager second,
 * while banners go to the first alone. A rewarded request stores its callbacks here, and the
 * reward returns through OnGoogleReward or OnAppodealReward, which run the callback stored at that
 * moment. When neither network has an ad ready, the request ends with a log line and, for rewarded
 * ads, the error callback.
 */
#include "services/ads/unified_ads_manager.h"

#include "engine/base/log.h"
#include "services/ads/appodial_ads_manager.h"
#include "services/ads/google_ads_manager.h"

namespace services {

using engine::Log;

void UnifiedAdsManager::ShowInterstitialAd() {
    GoogleAdsManager* google = GoogleAdsManager::Instance();
    // Readiness is tested here because the Google show method would otherwise start a load and
    // return, and the second network would not be tried.
    if (google->interstitialAd && google->interstitialAd->CanShowAd()) {
        google->ShowInterstitialAd();
        return;
    }
    AppodialAdsManager* appodeal = AppodialAdsManager::Instance();
    if (appodeal->AppodialCanShowInterstitial()) {
        appodeal->AppodialShowInterstitial();
        return;
    }
    Log::Info("Нет доступной рекламы для показа!");
}

void UnifiedAdsManager::ShowRewardedAd(std::function<void()> onRewarded,
                                       std::function<void()> onError) {
    onRewardedAction = std::move(onRewarded);
    // Copied, not moved, because onError is still passed on or called below.
    onErrorAction = onError;
    // The reward handlers capture this handle instead of this, and do nothing if it reads empty
    // when the reward arrives.
    engine::Ref<UnifiedAdsManager> self(this);
    GoogleAdsManager* google = GoogleAdsManager::Instance();
    if (google->rewardedAd && google->rewardedAd->CanShowAd()) {
        google->ShowRewardedAd(
            [self] {
                if (UnifiedAdsManager* manager = self.get()) manager->OnGoogleReward();
            },
            onError);
        return;
    }
    AppodialAdsManager* appodeal = AppodialAdsManager::Instance();
    if (appodeal->AppodialCanShowRewardedVideo()) {
        appodeal->AppodialShowRewardedVideo([self] {
            if (UnifiedAdsManager* manager = self.get()) manager->OnAppodealReward();
        });
        return;
    }
    Log::Info("Нет доступной рекламы для награды!");
    if (onError) onError();
}

void UnifiedAdsManager::OnGoogleReward() {
    Log::Info("Пользователь получил награду от Google!");
    // A copy: the callback may make the next request, which replaces the stored one.
    if (auto action = onRewardedAction) action();
}

void UnifiedAdsManager::OnAppodealReward() {
    Log::Info("Пользователь получил награду от Appodeal!");
    if (auto action = onRewardedAction) action();
}

void UnifiedAdsManager::ShowBannerAd() {
    GoogleAdsManager::Instance()->LoadBannerAd();
}

void UnifiedAdsManager::HideBannerAd() {
    GoogleAdsManager::Instance()->DestroyBannerAd();
}

}  // namespace services
