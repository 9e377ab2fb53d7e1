/*
 * Reloads the active scene by its build index and then logs the restart if analytics may be used.
 * With no active scene nothing is loaded, yet the event still goes out, with an empty scene name.
 */
#include "games/hub_hunt/hunt/restart_button.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/object/world.h"
#include "services/analytics/game_analytics.h"

namespace hunt {

void RestartButton::RestartButtonPressed() {
    engine::Scene* active = world().GetActiveScene();
    if (active) world().LoadScene(active->buildIndex());
    if (Analytics::GameAnalytics::_canUseAnalytics)
        engine::analytics::Analytics::LogEvent("RESTART_Level", "Scene_Name",
                                               active ? active->name() : std::string());
}

}  // namespace hunt
