#pragma once

#include "games/box_sort/levels/level_data.h"
#include "games/box_sort/template/data_create_player.h"
#include "games/box_sort/template/singleton_mono_dont_destroy.h"

namespace box_sort {

/// The puzzle's progress: the level being played (0 is the tutorial), the extra-box flag, the
/// level assets and the player record; the stored rewind count; the record saved at pause and
/// quit. Everything lives in the puzzle's own tamper-evident store (`engine::SecurePrefs`).
class GameManager : public game_template::SingletonMonoDontDestroy<GameManager> {
public:
    static constexpr const char* kLevelKey = "Level";
    static constexpr const char* kRewindKey = "Rewind";
    static constexpr const char* kSoundKey = "isSoundOn";
    static constexpr const char* kVibrateKey = "canVibrate";
    static constexpr int kDefaultRewinds = 5;

    game_template::DataCreatePlayer dataCreatePlayer;
    bool isTest = false;
    int currentLevel = 0;
    /// The level assets (kept alive by whoever sets them); empty ones build the generated board.
    const Tavrel::CsvTools::Tutorials::FirstLevels* firstLevels = nullptr;
    const Tavrel::CsvTools::Tutorials::RandomLevels* randomLevels = nullptr;
    bool isAddBox = false;

    static constexpr bool IsEditor = false;

    /// The stored "Rewind" count, 5 when missing.
    int numberRewinds() const;
    /// Stores the count and saves the store at once.
    void SetNumberRewinds(int value);
    /// Writes the record's JSON under "dataCreatePlayerObscured" and saves the store.
    void SaveDataCreatePlayer();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace box_sort
