#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "games/bot_arena/menu/picture.h"

namespace Minigames::Skarnvale::Scripts {

class ads_go;

/// The arena menu's controller, on "MenuManager" of the scene "Skarnvale". When it starts the
/// field "InputField" shows the stored "Nickname", "ADS" (if any) hears "HideBanner", the main
/// camera's place is kept, "t_gold" shows the wallet and "CurrentStage" is held to 1 to the count
/// of `Levels` (and stored) and shown.
///
/// A stage n shows its picture on "level_bg" (none without `Levels`); it is open when n is at
/// most the stored "Level"'s group (1 below 10, else (Level - 10) / 10 + 2): "t_stage" reads
/// "STAGE n", "t_description" its `LevelHeader` line, "level_lock" hides and "b_Play" sits at its
/// local origin; locked: "LOCKED", "PLAY MORE GAMES TO UNLOCK" and the lock shows. The stage
/// shown does not choose the stage played.
///
/// The gold shop sells a random skin not yet owned (1 to skins - 1) for 600 coins and a hat for
/// 1200; with none left it charges nothing. Once all are owned "b_unlockSkin"/"b_unlockHat" moves
/// to (0, 9999, 0). Lookups by name; missing objects are skipped. Main thread only.
class Menu : public engine::Component {
public:
    static constexpr int kSkinPrice = 600;
    static constexpr int kHatPrice = 1200;
    /// The setting holding the nickname that opens everything.
    static constexpr const char* kNicknameCodeSetting = "arena.nickname_code";

    engine::Ref<ads_go> _ads;
    engine::Vector3 cameraStartPos;
    std::int32_t currentStage = 1;
    std::vector<Picture> Levels;
    std::vector<std::string> LevelHeader;

    void ButtonPlay();
    /// Starts the next game (the same as the round's `ButtonNoThx`).
    void ButtonNoThx();
    void ChangeLevel(std::int32_t n);
    /// Stores the field's text as "Nickname"; an empty or all-blank text is refused and the
    /// field shows the stored one again. The setting's code also stores "Level" 45 and "Gold"
    /// 79124 and adds 79124 to the wallet.
    void ChangedNickname();
    void ButtonSkin();
    void ButtonHat();
    void ButtonExit();
    void ButtonUnlockSkin();
    void ButtonUnlockHat();
    void UnlockAllSkins();
    void UnlockAllHats();
    void ButtonReward200();
    void ButtonRewardSpeed();
    void ButtonRewardKiller();
    void RefreshGold();
    void MetricaSkinUnlock(const std::string& kind, int number, int draw) {
        (void)kind, (void)number, (void)draw;
    }
    void ShowLevelMenu(std::int32_t n);
    /// "b_unlockSkin" / "b_unlockHat" out of sight once every entry is owned.
    void CheckAllSkins();
    void CheckAllHats();

protected:
    void Start() override;

private:
    int Count(bool hats) const;
    void Unlock(bool hats);
    void ShowScreen(const char* shown, const char* hidden);
};

}  // namespace Minigames::Skarnvale::Scripts
