#include "core/profile/data_json.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/json/json.h"
#include "core/profile/wallet.h"
#include "engine/store/player_prefs.h"

namespace core {

using engine::PlayerPrefs;

void DataJSON::Awake() {
    Load();
    engine::DontDestroyOnLoad(gameObject());
}

void DataJSON::Load() {
    Instance = this;
    if (!PlayerPrefs::HasKey(Key)) {
        StartNewProfile();
        return;
    }
    std::string text = PlayerPrefs::GetString(Key);
    std::vector<std::string> problems;
    auto record = JSON::TryFrom<UserData>(
        text, [&problems](const std::string& message) { problems.push_back(message); });
    if (!record) {
        // Text that holds no profile at all: keep it aside and begin again, never overwrite it.
        KeepUnreadable(text);
        StartNewProfile();
        return;
    }
    if (!problems.empty()) {
        // Members that kept their defaults would be lost at the next save: the whole text goes
        // aside first, and the profile plays on with what did decode.
        std::string key = KeepAside(text);
        engine::Log::Error(
            fmt::format("The stored profile has {} part(s) that could not be read ({}); they start "
                        "from their defaults, and the whole stored text is kept under \"{}\"",
                        problems.size(), problems.front(), key));
    }
    User = std::make_shared<UserData>(std::move(*record));
    User->DataLoaded(_playerSkin.get());
}

std::string DataJSON::KeepAside(const std::string& text) {
    for (int n = 1;; ++n) {
        std::string key = fmt::format("{}.unreadable.{}", Key, n);
        // The same text seen again (a run that never saved over it) is kept once.
        if (!PlayerPrefs::HasKey(key) || PlayerPrefs::GetString(key) == text) {
            PlayerPrefs::SetString(key, text);
            return key;
        }
    }
}

void DataJSON::StartNewProfile() {
    User = std::make_shared<UserData>();
    if (PlayerSkin* skin = _playerSkin.get()) UserData::ClearSkinData(*skin);
    Wallet::LoadValue(100);
}

void DataJSON::KeepUnreadable(const std::string& text) {
    std::string key = KeepAside(text);
    PlayerPrefs::DeleteKey(Key);
    engine::Log::Error(
        fmt::format("The stored profile could not be read; it is kept under \"{}\" "
                    "and a new profile is started",
                    key));
}

UserData* DataJSON::Profile() {
    if (!User) engine::Log::Error("No profile is loaded yet; a DataJSON must load it first");
    return User.get();
}

void DataJSON::Save(const PlayerSkin* playerSkin) {
    if (!User) {
        engine::Log::Error("DataJSON.Save: no profile is loaded; nothing was stored");
        return;
    }
    User->RefreshValue(playerSkin && playerSkin->IsAlive() ? playerSkin : nullptr);
    PlayerPrefs::SetString(Key, JSON::To(*User));
}

void DataJSON::OnApplicationPause(bool paused) {
    if (paused) Save(nullptr);
}

void DataJSON::OnApplicationQuit() {
    Save(nullptr);
}

}  // namespace core
