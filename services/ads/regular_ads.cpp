/*
 * Loads interstitials from a timed loop; the style turns the unit's own reloading off, so closing
 * an ad does not disturb the loop's pace.
 */
#include "services/ads/regular_ads.h"

#include "services/ads/consent.h"

namespace services {

namespace {

AdUnitStyle RegularStyle() {
    AdUnitStyle style = InterstitialUnitStyle();
    style.reloadOnClose = false;
    style.reloadOnFailedToOpen = false;
    return style;
}

}  // namespace

Regular_Ads::Regular_Ads() : RegularAd(*this, RegularStyle()) {}

void Regular_Ads::Start() {
    StartRoutine(FirstWait());
}

engine::Routine Regular_Ads::FirstWait() {
    co_await engine::Seconds(kFirstDelay);
    StartRoutine(Repeat());
}

engine::Routine Regular_Ads::Repeat() {
    // Loads first and waits afterwards, so with the current constants the loads fall at about 300,
    // 700 and 1100 seconds after the start.
    for (;;) {
        LoadInterstitialAdAndShow();
        co_await engine::Seconds(kInterval);
    }
}

void Regular_Ads::LoadInterstitialAdAndShow() {
    RegularAd.Load(_adUnitId, MakeAdRequest(),
                   [this](engine::ads::InterstitialAd&) { ShowRegularAd(); });
}

void Regular_Ads::ShowRegularAd() {}

}  // namespace services
