#include "core/scene/money_in_game.h"

#include <charconv>
#include <climits>
#include <string>

#include "core/json/json.h"
#include "engine/store/player_prefs.h"

namespace core {

void MoneyInGame::Start() {
    std::optional<UserData> record;
    if (engine::PlayerPrefs::HasKey(Key))
        record = JSON::TryFrom<UserData>(engine::PlayerPrefs::GetString(Key));
    // Without a stored record show what a new one holds; nothing is stored until PlusMoney.
    User = std::make_shared<UserData>(record ? std::move(*record) : UserData());
    if (engine::Text* label = Money.get()) label->text = std::to_string(User->Money);
}

void MoneyInGame::PlusMoney() {
    if (!User) User = std::make_shared<UserData>();
    int shown = User->Money;
    if (engine::Text* label = Money.get()) {
        const std::string& t = label->text;
        int parsed = 0;
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
        // A label that is not a number counts from the record.
        if (ec == std::errc() && ptr == t.data() + t.size()) shown = parsed;
    }
    int sum = shown > INT_MAX - 100 ? INT_MAX : shown + 100;
    if (engine::Text* label = Money.get()) label->text = std::to_string(sum);
    User->Money = sum;
    engine::PlayerPrefs::SetString(Key, JSON::To(*User));
}

}  // namespace core
