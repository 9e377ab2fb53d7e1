// The services layer's process-wide values, reset by the test environment in every executable
// that links the services.

#include "services/ads/ad_manager.h"
#include "services/ads/rewarded_ads_for_minigames.h"
#include "services/analytics/game_analytics.h"
#include "support/test_environment.h"

namespace {

const testsupport::AlsoReset servicesState{[] {
    Analytics::GameAnalytics::_canUseAnalytics = false;
    Analytics::GameAnalytics::gameAnalytics.Reset();
    services::AdManager::Instance.Reset();
    services::Rewarded_Ads_For_Minigames::Wheel_x2.Clear();
}};

}  // namespace
