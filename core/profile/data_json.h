#pragma once

#include <memory>
#include <string>

#include "core/profile/player_skin.h"
#include "core/profile/user_data.h"
#include "engine/engine.h"

namespace core {

/// Loads the profile when it is created, holds it as the process-wide `User`, survives scene
/// changes and saves it under "UserData" at pause and quit (and whenever `Save` is called).
/// A newer holder becomes `Instance` and loads the profile again; the older one stays alive.
///
/// Nothing stored is lost to a bad text: a text that holds no profile is moved to
/// "UserData.unreadable.<n>" and a new profile starts; a profile some of whose members do not
/// decode (a number out of range or of the wrong kind, a list that is no list) keeps its whole
/// text under such a key as well, and plays on with the members that did decode (the others at
/// their defaults). Both are logged as errors.
class DataJSON : public engine::Component {
public:
    static constexpr const char* Key = "UserData";

    /// Designer values.
    engine::Ref<PlayerSkin> _playerSkin;
    bool Debag = false;
    float IncreaseTime = 0;

    static inline engine::Ref<DataJSON> Instance;
    static inline std::shared_ptr<UserData> User;
    /// `User`, or nullptr with an error logged when no profile has been loaded yet.
    static UserData* Profile();

    /// Refreshes the record (with the skins when `playerSkin` is given and alive) and stores it.
    /// It does not flush the store; the store writes it behind the frame.
    static void Save(const PlayerSkin* playerSkin);
    static void Save(const engine::Ref<PlayerSkin>& playerSkin) { Save(playerSkin.get()); }

    /// The profile loading steps, also used by tests and tools.
    void Load();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void StartNewProfile();
    static void KeepUnreadable(const std::string& text);
    /// Stores `text` under the first free "UserData.unreadable.<n>" (or the one already holding
    /// it) and returns that key.
    static std::string KeepAside(const std::string& text);
};

}  // namespace core
