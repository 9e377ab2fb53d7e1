#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"

namespace hunt {
class PopupThisRoundMoney;
class ThisRoundMoney;
}  // namespace hunt

namespace Minigames::Skarnvale::Scripts {

/// The arena's round manager, on the object "GameManager" of every arena scene. In the stages
/// ("1" to "4") and the tutorial it runs a last-one-standing round; in the menu scene
/// (`inMenu`) it runs nothing and holds the fighter and hat templates.
///
/// A round goes: waiting for fighters (bots arrive every 0.05 to 0.31 s while spawn points are
/// left) -> countdown (from 3.5 s before the start, "s_timer") -> running (7 s after the scene
/// starts, or on the first frame of the tutorial: every fighter is enabled, a weapon falls) ->
/// ending (fewer than two fighters, or the player dead: the end screens show) -> finished (1.5 s
/// later: the interstitial, the result panel, the survivors placed, the gold paid once, the
/// level counters raised; none of it in the tutorial). Bonus drops come 2 s after the start,
/// then after 1, 2, 3, ... s more, also after the end.
///
/// The gold: `goldEarn` = fighters at the start + kills + best streak - place + 5, worked out
/// when the player is placed; the round pays `goldEarn` x the claim factor (1, or the one claim's
/// 3, 5 or 7). It is paid once, through the scene's `ThisRoundMoney` (its paid mark, so a money
/// popup pays only what is left) or into the wallet when the scene has none; the stored "Gold"
/// grows by what is paid. A claim after the payment pays the rest at once.
///
/// Lookups by name: "ADS", "GameFinished", "t_countPlayers", "waitPlayers", "gameStarting",
/// "GUI", "text_claim", "t_textStarting", "t_endStatus", "tutorialMove", "tutor1" to "tutor3",
/// "Box_air", "Enemy", "arrowWeapon", "Loading", "RateUsWindow", "c1", "c2", ... and the sound
/// sources "s_timer", "s_startPlaying", "s_createPlayer", "s_victory", "s_click",
/// "s_rewardWindow". Missing ones are skipped. Main thread only.
class GameManager : public engine::Component {
public:
    bool inMenu = false;
    bool gameFinished = false;
    float playerSpeed = 25;
    std::vector<engine::Prefab> Skins;
    std::vector<engine::Prefab> Hats;
    engine::Prefab BoxAir;
    /// 0 to 3 the weapons ("Knife", "Shotgun", "Flamegun", "Sawchain"), then the bonuses.
    std::vector<engine::Prefab> Items;
    std::vector<engine::Prefab> WeaponSkins;
    /// 0 death, 1 flame kill, 2 shotgun kill.
    std::vector<engine::Prefab> Effects;
    std::vector<engine::Ref<engine::Text>> _textEarned;
    engine::Ref<engine::GameObject> _screenWin;
    engine::Ref<engine::GameObject> _screenFailed;
    std::vector<engine::Ref<hunt::PopupThisRoundMoney>> popUpThisRoundMoney;
    engine::Ref<hunt::ThisRoundMoney> _thisRoundMoney;
    engine::Ref<engine::GameObject> PlayerCharacter;
    std::int32_t countPlayers = 0;
    std::int32_t countPlayersMax = 0;
    std::int32_t goldEarn = 0;
    std::int32_t killCount = 0;
    bool goldEarned = false;
    bool playerDead = false;
    bool tutorial = false;
    std::int32_t tutorStage = 0;
    float startTimer = 0;
    std::int32_t startingStage = 0;
    bool gameStarted = false;
    float respTimer = 0;
    float itemTimer = 0;
    float itemTimerLonger = 0;
    float endTimer = 0;
    std::int32_t level = 0;
    float tutorTimer = 0;
    engine::Ref<engine::GameObject> t_countPlayers, waitPlayers, gameStarting;
    engine::Ref<engine::GameObject> boxAir, EnemyTutor, arrowWeapon;
    engine::Ref<engine::GameObject> miniMap;
    /// 1 until a claim; then 3, 5 or 7.
    std::int32_t claimFactor = 1;

    /// What the round pays: `goldEarn` x `claimFactor`.
    std::int32_t RoundGold() const { return goldEarn * claimFactor; }

    void NewItem(std::int32_t num);
    void SetPlayerPlace(engine::GameObject& pl, bool bot);
    void GetKill();
    void CreatePlayer();

    void ButtonNewGame();
    /// The next game for the first three games; from then on the boost offer "rewardWindow2"
    /// ("ShowRewardWindow") when the scene has one, else the next game too.
    void ButtonPlay();
    /// Starts the next game: the tutorial for the first, then stages "1" to "4", then a random
    /// stage (the same as the menu's).
    void ButtonNoThx();
    void ButtonClaim3();
    /// Sets the claim factor once (3; 5 or 7 when "text_claim" reads "AD x5" or "AD x7"); after
    /// the payment it pays the rest at once; the claim button "b_claim" hides. A later claim
    /// changes nothing.
    void ReceiveClaim();
    void ButtonRateIt();
    void ButtonNoRate();
    void ButtonCloseRate();
    void FinishGameOnce();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Tutorial(float dt);
    void BeforeStart(float dt);
    void AfterStart(float dt);
    void StartRound();
    void ShowCount();
    void Pay();
    engine::GameObject* RandomTagged(const char* tag) const;
    engine::Vector3 DropPoint(const engine::GameObject& zone) const;
    engine::Ref<engine::GameObject> tutor1_, tutor2_, tutor3_, tutorialMove_;
    std::int32_t paid_ = 0;
    bool finishing_ = false;
};

/// The next game's start, shared by the round's and the menu's buttons: plays "s_click", counts
/// the game in "StartGameCount", shows "Loading" at its local origin and loads the tutorial for
/// the first game, stages "1" to "4" for the next four and a random stage after; the stage
/// goes into "CurrentStage" (0 for the tutorial).
void StartNextGame(engine::Component& caller);

/// The entry of `count` fighter templates the player's fighter is made from: stored
/// "CurrentSkin" when it names one, else "CurSkin" when it does, else 0.
std::size_t PlayerTemplate(std::size_t count);

}  // namespace Minigames::Skarnvale::Scripts
