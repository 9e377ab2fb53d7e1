/*
 * Seeds the stored preferences of a fresh installation and does nothing on later starts, because
 * the flag tested first is written last, after the values it stands for.
 */
#include "games/bot_arena/menu/first_start_settings.h"

#include <string>

#include "engine/base/random.h"
#include "engine/store/player_prefs.h"

namespace Minigames::Skarnvale::Scripts {

using engine::PlayerPrefs;

void firstStartSettings::Awake() {
    if (PlayerPrefs::GetInt("FirstStart") != 0) return;
    // The integer range leaves out its upper bound, hence 9998 as the highest suffix.
    PlayerPrefs::SetString("Nickname",
                           "Player" + std::to_string(engine::Random::Range(1111, 9999)));
    PlayerPrefs::SetInt("CurrentStage", 1);
    PlayerPrefs::SetInt("Skin0", 1);
    PlayerPrefs::SetInt("Level", 1);
    PlayerPrefs::SetInt("Hat0", 1);
    PlayerPrefs::SetInt("Hat3", 0);
    PlayerPrefs::SetInt("Gold", 300);
    PlayerPrefs::SetInt("FirstStart", 1);
}

}  // namespace Minigames::Skarnvale::Scripts
