/*
 * Reads and writes the rewind count and writes the player record as JSON, saving the store after
 * each write so that nothing waits for a later save.
 */
#include "games/box_sort/progress/game_manager.h"

#include "engine/store/player_prefs.h"
#include "games/box_sort/template/utility_game.h"

namespace box_sort {

int GameManager::numberRewinds() const {
    return engine::SecurePrefs::GetInt(kRewindKey, kDefaultRewinds);
}

void GameManager::SetNumberRewinds(int value) {
    engine::SecurePrefs::SetInt(kRewindKey, value);
    engine::SecurePrefs::Save();
}

void GameManager::SaveDataCreatePlayer() {
    engine::SecurePrefs::SetString(game_template::UtilityGame::DataCreatePlayerObscured,
                                   engine::json::Write(dataCreatePlayer).text);
    engine::SecurePrefs::Save();
}

void GameManager::OnApplicationPause(bool paused) {
    // The same callback reports the return from a pause with false, which needs no save.
    if (paused) SaveDataCreatePlayer();
}

void GameManager::OnApplicationQuit() {
    SaveDataCreatePlayer();
}

}  // namespace box_sort
