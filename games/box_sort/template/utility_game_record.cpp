#include "engine/base/log.h"
#include "engine/store/player_prefs.h"
#include "games/box_sort/template/utility_game.h"

namespace game_template {

DataCreatePlayer UtilityGame::LoadDataCreatePlayer() {
    std::string text = engine::SecurePrefs::GetString(DataCreatePlayerObscured, "");
    if (text.empty()) return DataCreatePlayer{};
    auto read = engine::json::Read<DataCreatePlayer>(text);
    if (!read.value) {
        // The stored text stays as it is, for a later look; the game goes on with a new record.
        engine::Log::Error(
            std::string("The stored player record is not a record, a new one is used: ") +
            (read.errors.empty() ? "unreadable" : read.errors.front()));
        return DataCreatePlayer{};
    }
    return std::move(*read.value);
}

void UtilityGame::SaveUserData(const DataCreatePlayer& userData) {
    engine::SecurePrefs::SetString(DataCreatePlayerObscured, engine::json::Write(userData).text);
}

}  // namespace game_template
