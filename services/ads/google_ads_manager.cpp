/*
 * Drives two full-screen ad units and an on-demand banner from network initialisation through
 * load, show and reload. Start chains initialisation into the first two loads, and the callbacks
 * given to the units in the constructor lead back to the same load methods. A show request that
 * finds no ready ad starts a load and returns, so the caller has to ask again later. The banner
 * stands apart: it is made, watched and loaded in one call, and its pointer is null while there is
 * none.
 */
#include "services/ads/google_ads_manager.h"

#include "services/ads/consent.h"

namespace services {

using engine::Log;
using engine::ads::AdNetwork;

namespace {

AdUnitStyle ManagerInterstitialStyle() {
    AdUnitStyle style;
    style.loadFailed = "Interstitial ad failed to load";
    style.loadFailedLevel = engine::LogLevel::Info;
    style.loaded = "Interstitial ad loaded !!";
    style.paid = "Interstitial ad paid {0} {1}.";
    style.impression = "Interstitial ad recorded an impression.";
    style.clicked = "Interstitial ad was clicked.";
    style.opened = "Interstitial ad full screen content opened.";
    style.closed = "Interstitial ad full screen content closed.";
    style.failedToOpen = "Interstitial ad failed to open full screen content with error : ";
    return style;
}

AdUnitStyle ManagerRewardedStyle() {
    AdUnitStyle style;
    style.loadFailed = "Rewarded failed to load";
    style.loadFailedLevel = engine::LogLevel::Info;
    style.loaded = "Rewarded ad loaded !!";
    style.loadedWithResponse = false;
    style.paid = "Rewarded ad paid {0} {1}.";
    style.impression = "Rewarded ad recorded an impression.";
    style.clicked = "Rewarded ad was clicked.";
    style.opened = "Rewarded ad full screen content opened.";
    style.closed = "Rewarded ad full screen content closed.";
    style.failedToOpen = "Rewarded ad failed to open full screen content with error : ";
    return style;
}

}  // namespace

// Both units are members, so the callbacks that capture this are held by objects that go with the
// manager.
GoogleAdsManager::GoogleAdsManager()
    : interstitialAd(*this, ManagerInterstitialStyle(), [this] { LoadInterstitialAd(); }),
      rewardedAd(*this, ManagerRewardedStyle(), [this] { LoadRewardedAd(); }) {}

void GoogleAdsManager::Start() {
    // A refused second copy is still started once before its destruction takes effect.
    if (_instance.get() != this) return;
    AdNetwork::Current().SetRaiseAdEventsOnMainThread(true);
    // The first loads wait for initialisation to complete; the two are then requested in turn,
    // neither waiting for the other's result.
    InitializeAdsThen(*this, [this] {
        Log::Info("Ads Initialised !!");
        LoadInterstitialAd();
        LoadRewardedAd();
    });
}

void GoogleAdsManager::OnDestroy() {
    // Destroys the view directly instead of calling DestroyBannerAd, so teardown does not write
    // the "Destroying banner Ad" line.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    interstitialAd.Release();
    rewardedAd.Release();
}

void GoogleAdsManager::LoadBannerAd() {
    if (bannerView) DestroyBannerAd();
    bannerView = std::make_unique<engine::ads::BannerView>(_bannerId, engine::ads::AdSize::Banner(),
                                                           engine::ads::AdPosition::Top);
    // The handlers are attached before LoadAd, so no load result can arrive unobserved.
    WatchBanner(*bannerView, *this,
                BannerViewStyle("Banner view loaded an ad with response : ",
                                "Banner view failed to load an ad with error : "));
    bannerView->LoadAd(MakeAdRequest());
}

void GoogleAdsManager::DestroyBannerAd() {
    if (!bannerView) return;
    Log::Info("Destroying banner Ad");
    bannerView->Destroy();
    // The reset makes a repeated call return at the null test above.
    bannerView.reset();
}

void GoogleAdsManager::LoadInterstitialAd() {
    interstitialAd.Load(_interId, MakeAdRequest());
}

void GoogleAdsManager::ShowInterstitialAd() {
    if (interstitialAd.Ready()) {
        interstitialAd.Show();
        return;
    }
    // No arrival callback is passed to this load, so the new ad waits for the next show request.
    LoadInterstitialAd();
    Log::Info("Intersititial ad not ready!!");
}

void GoogleAdsManager::InterstitialEvent(engine::ads::InterstitialAd& ad) {
    interstitialAd.Watch(ad);
}

void GoogleAdsManager::LoadRewardedAd() {
    rewardedAd.Load(_rewardedId, MakeAdRequest());
}

void GoogleAdsManager::ShowRewardedAd(std::function<void()> onRewarded,
                                      std::function<void()> onError) {
    if (rewardedAd.Ready()) {
        // The callback moves into the reward handler because this function may return before the
        // reward is earned.
        rewardedAd.Show([onRewarded = std::move(onRewarded)](engine::ads::Reward) {
            Log::Info("Give reward to player !!");
            if (onRewarded) onRewarded();
        });
        return;
    }
    Log::Info("Rewarded ad not ready");
    // The load is requested before onError runs, so a callback that calls back into the manager
    // comes after that request.
    LoadRewardedAd();
    if (onError) onError();
}

void GoogleAdsManager::RewardedAdEvents(engine::ads::RewardedAd& ad) {
    rewardedAd.Watch(ad);
}

void GoogleAds::Awake() {
    AdNetwork::Current().Initialize({});
}

}  // namespace services
