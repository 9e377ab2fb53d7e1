#pragma once

#include <string>

#include "engine/ads/full_screen_ad.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "services/ads/ad_unit.h"

namespace services {

/// The fortune wheel's rewarded ad: initialises the network when it starts and loads on
/// completion; loads again after each closing and after a failure to open. An earned reward
/// raises the class-wide `Wheel_x2`.
class Rewarded_Ads_For_Minigames : public engine::Component {
public:
    Rewarded_Ads_For_Minigames();

    /// Raised once per earned reward, on the main thread. The wheel subscribes while its screen
    /// is enabled.
    static inline engine::Event<> Wheel_x2;

    std::string _adUnitId = engine::ServiceSettings::Get(engine::ServiceSettings::kRewardedUnit);
    /// Read by the wheel: it tests that the ad can be shown before it calls the show.
    AdUnit<engine::ads::RewardedAd> rewardedAd;

    void LoadRewardedAd();
    /// Shows the held rewarded ad, whether ready or not (the wheel tests first); nothing when
    /// none is held.
    void ShowWheelRewardedAd();

protected:
    void Start() override;
};

}  // namespace services
