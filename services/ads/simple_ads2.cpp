/*
 * Loads an interstitial at start and on reload, and shows it on request or on arrival.
 */
#include "services/ads/simple_ads2.h"

#include "services/ads/consent.h"

namespace services {

SimpleAds2::SimpleAds2()
    : interstitialAd(*this, InterstitialUnitStyle(), [this] { LoadInterstitialAd(); }) {}

void SimpleAds2::Start() {
    LoadInterstitialAd();
}

void SimpleAds2::LoadInterstitialAd() {
    interstitialAd.Load(_adUnitId, MakeAdRequest());
}

void SimpleAds2::LoadInterstitialAdandShow() {
    // Arrival leads through ShowAdWhenSurvive to ShowSecondAd, which tests readiness again; if
    // that fails, it starts a plain load that shows nothing on arrival.
    interstitialAd.Load(_adUnitId, MakeAdRequest(),
                        [this](engine::ads::InterstitialAd&) { ShowAdWhenSurvive(); });
}

void SimpleAds2::ShowSecondAd() {
    if (interstitialAd.Ready()) {
        engine::Log::Info("Showing interstitial ad.");
        interstitialAd.Show();
        return;
    }
    LoadInterstitialAd();
}

void SimpleAds2::ShowAdWhenSurvive() {
    ShowSecondAd();
}

}  // namespace services
