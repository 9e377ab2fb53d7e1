#pragma once

#include <string>

#include "engine/ads/full_screen_ad.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "services/ads/ad_unit.h"

namespace services {

/// The crew hunt's interstitial B: loads when it starts and again after each closing or failure
/// to open; shows when ready, else loads again.
class SimpleAds2 : public engine::Component {
public:
    SimpleAds2();

    std::string _adUnitId =
        engine::ServiceSettings::Get(engine::ServiceSettings::kInterstitialUnit);
    AdUnit<engine::ads::InterstitialAd> interstitialAd;

    void LoadInterstitialAd();
    /// Loads, and shows on arrival through `ShowAdWhenSurvive`.
    void LoadInterstitialAdandShow();
    /// Shows when ready (logging "Showing interstitial ad."); otherwise loads again.
    void ShowSecondAd();
    void ShowAdWhenSurvive();

protected:
    void Start() override;
};

}  // namespace services
