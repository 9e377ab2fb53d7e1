/*
 * Leaves the round for the scene at build position 0 and removes the banner. The load is requested
 * first but takes effect after the frame, so the banner lookup and the logged name still concern
 * the round.
 */
#include "games/hub_hunt/hunt/home_button.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/object/world.h"
#include "services/ads/baner.h"
#include "services/analytics/game_analytics.h"

namespace hunt {

void HomeButton::ButtonHome() {
    world().LoadScene(0);
    BannerDestroy();
    if (Analytics::GameAnalytics::_canUseAnalytics) {
        engine::Scene* active = world().GetActiveScene();
        engine::analytics::Analytics::LogEvent("Home_Button_Pressed", "Scene_Name",
                                               active ? active->name() : std::string());
    }
}

void HomeButton::BannerDestroy() {
    if (auto* banner = world().FindObjectOfType<services::Baner>()) banner->DestroyAd();
}

}  // namespace hunt
