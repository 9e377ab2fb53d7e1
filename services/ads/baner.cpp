#include "services/ads/baner.h"

#include "services/ads/ad_unit.h"
#include "services/ads/appodial_ads_manager.h"
#include "services/ads/consent.h"

namespace services {

using engine::Log;

namespace {

BannerStyle UnitBannerStyle() {
    BannerStyle style;
    style.loaded = "Banner view loaded an ad with response: ";
    style.loadFailed = "Banner view failed to load an ad with error: ";
    style.paid = "Banner view paid {0} {1}.";
    style.impression = "Banner view recorded an impression.";
    style.clicked = "Banner view was clicked.";
    style.opened = "Banner view full screen content opened.";
    style.closed = "Banner view full screen content closed.";
    return style;
}

}  // namespace

void Baner::CreateBannerView() {
    Log::Info("Creating banner view");
    if (_bannerView) DestroyAd();
    _bannerView = std::make_unique<engine::ads::BannerView>(
        _adUnitId, engine::ads::AdSize::Banner(), engine::ads::AdPosition::TopRight);
    WatchBanner(*_bannerView, *this, UnitBannerStyle(), [this](const engine::ads::LoadAdError&) {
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
