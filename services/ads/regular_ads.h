#pragma once

#include <string>

#include "engine/ads/full_screen_ad.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "services/ads/ad_unit.h"

namespace services {

/// A timed interstitial: 300 s of game time after it starts, and then every 400 s, it loads a
/// new interstitial (destroying the one before). It never shows what it loads.
class Regular_Ads : public engine::Component {
public:
    static constexpr double kFirstDelay = 300;
    static constexpr double kInterval = 400;

    Regular_Ads();

    std::string _adUnitId =
        engine::ServiceSettings::Get(engine::ServiceSettings::kInterstitialUnit);
    /// Closed and failed-to-open are only logged; nothing loads again by itself.
    AdUnit<engine::ads::InterstitialAd> RegularAd;

    void LoadInterstitialAdAndShow();
    /// Called after each load; shows nothing.
    void ShowRegularAd();

protected:
    void Start() override;

private:
    engine::Routine FirstWait();
    engine::Routine Repeat();
};

}  // namespace services
