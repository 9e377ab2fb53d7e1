/*
 * Keeps one banner view for a scene and falls back to the mediation service when a load fails.
 * Loading makes the view on demand, and making it attaches the failure handler that puts up the
 * mediation banner and sets a flag. Destroying reads that flag to know whether there is a second
 * banner to remove.
 */
#include "services/ads/baner.h"

#include "services/ads/ad_unit.h"
#include "services/ads/appodial_ads_manager.h"
#include "services/ads/consent.h"

namespace services {

using engine::Log;

void Baner::CreateBannerView() {
    Log::Info("Creating banner view");
    if (_bannerView) DestroyAd();
    _bannerView = std::make_unique<engine::ads::BannerView>(
        _adUnitId, engine::ads::AdSize::Banner(), engine::ads::AdPosition::TopRight);
    const BannerStyle style = BannerViewStyle("Banner view loaded an ad with response: ",
                                              "Banner view failed to load an ad with error: ");
    // Capturing `this` relies on WatchBanner ending the subscription with the owner.
    WatchBanner(*_bannerView, *this, style, [this](const engine::ads::LoadAdError&) {
        AppodialAdsManager::Instance()->CreateBannerView();
        _mediationBanner = true;
    });
}

void Baner::LoadAd() {
    if (!_bannerView) CreateBannerView();
    engine::ads::AdRequest request = MakeAdRequest();
    Log::Info("Loading banner ad.");
    _bannerView->LoadAd(request);
}

void Baner::DestroyAd() {
    if (_bannerView) {
        Log::Info("Destroying banner ad.");
        _bannerView->Destroy();
        _bannerView.reset();
    }
    if (_mediationBanner) {
        // Cleared so that a second DestroyAd leaves the mediation service alone.
        _mediationBanner = false;
        AppodialAdsManager::Instance()->DestroyBannerAd();
    }
}

void Baner::OnDestroy() {
    // The unit's own banner goes with it; the mediation banner is left to an explicit DestroyAd.
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

}  // namespace services
