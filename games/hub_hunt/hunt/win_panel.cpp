/*
 * Decides after a kill whether the round is won, and if so shows the panel, stores the win and
 * logs it. The kill count comes from a survivor's body list and the crew size from the round's
 * crew list, so both must be up to date before WinPanelStart is called.
 */
#include "games/hub_hunt/hunt/win_panel.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/object/world.h"
#include "engine/store/player_prefs.h"
#include "games/hub_hunt/hunt/enemy_vision.h"
#include "games/hub_hunt/hunt/random_direction_for_npc.h"
#include "services/analytics/game_analytics.h"

namespace hunt {

int WinPanel::CountCrewmembersKilled() const {
    // One survivor is enough, since each kill is appended to the lists of all active crewmembers
    // with a vision.
    engine::GameObject* crew = world().FindWithTag("Crewmember");
    const EnemyVision* vision = crew ? crew->GetComponent<EnemyVision>() : nullptr;
    return vision ? static_cast<int>(vision->target.size()) : 0;
}

int WinPanel::CountAllCrewmembers() const {
    const auto* directions = world().FindObjectOfType<RandomDirectionForNPC>();
    return directions ? static_cast<int>(directions->NPCCharacters.size()) : 0;
}

void WinPanel::WinPanelStart() {
    int killed = CountCrewmembersKilled();
    int all = CountAllCrewmembers();
    // With a crew of 5, three kills give 4 < 5 and the round goes on; the fourth gives 5 and wins
    // with one crewmember left.
    if (killed + 1 < all) return;
    if (engine::GameObject* panel = Winpanel.get()) panel->SetActive(true);
    engine::PlayerPrefs::SetInt(kWinKey, 1);
    engine::Scene* active = world().GetActiveScene();
    std::string sceneName = active ? active->name() : std::string();
    if (Analytics::GameAnalytics::_canUseAnalytics) {
        engine::analytics::Analytics::LogEvent("Continue_Level",
                                               {{"Scene_Name", sceneName}, {"Result", "WIN"}});
        engine::analytics::Analytics::LogEvent("Show_Simple_Ad");
    }
}

}  // namespace hunt
