/*
 * Requests an interstitial at start and again through the unit's reload callback, while both show
 * methods have empty bodies.
 */
#include "services/ads/simple_ads.h"

#include "services/ads/consent.h"

namespace services {

SimpleAds::SimpleAds()
    : interstitialAd(*this, InterstitialUnitStyle(), [this] { LoadInterstitialAd(); }) {}

void SimpleAds::Start() {
    LoadInterstitialAd();
}

void SimpleAds::LoadInterstitialAd() {
    interstitialAd.Load(_adUnitId, MakeAdRequest());
}

void SimpleAds::ShowAd() {}

void SimpleAds::ShowAdWhenSurvive() {}

}  // namespace services
