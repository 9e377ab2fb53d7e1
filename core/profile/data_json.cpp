#include "core/profile/data_json.h"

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
    auto record = JSON::TryFrom<UserData>(text);
    if (!record) {
        // Text that holds no profile at all: keep it aside and begin again, never overwrite it.
        KeepUnreadable(text);
        StartNewProfile();
        return;
    }
    User = std::make_shared<UserData>(std::move(*record));
    User->DataLoaded(_playerSkin.get());
}

void DataJSON::StartNewProfile() {
    User = std::make_shared<UserData>();
    if (PlayerSkin* skin = _playerSkin.get()) UserData::ClearSkinData(*skin);
    Wallet::LoadValue(100);
}

void DataJSON::KeepUnreadable(const std::string& text) {
    std::string key;
    for (int n = 1;; ++n) {
        key = fmt::format("{}.unreadable.{}", Key, n);
        if (!PlayerPrefs::HasKey(key)) break;
    }
    PlayerPrefs::SetString(key, text);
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
