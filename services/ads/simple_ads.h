#pragma once

#include <string>

#include "engine/ads/full_screen_ad.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "services/ads/ad_unit.h"

namespace services {

/// The crew hunt's interstitial A: loads when it starts and again after each closing or failure
/// to open. Its show operations do nothing.
class SimpleAds : public engine::Component {
public:
    SimpleAds();

    std::string _adUnitId =
        engine::ServiceSettings::Get(engine::ServiceSettings::kInterstitialUnit);
    AdUnit<engine::ads::InterstitialAd> interstitialAd;

    void LoadInterstitialAd();
    void ShowAd();
    void ShowAdWhenSurvive();

protected:
    void Start() override;
};

}  // namespace services
