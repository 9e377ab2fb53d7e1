#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/profile/wallet.h"
#include "engine/ads/ad_panel.h"
#include "engine/pointer/pointer.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/button.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_scene_names.h"
#include "games/scene_names.h"
#include "sound_names.h"

using namespace apptest;

namespace {

namespace arena = Minigames::Skarnvale::Scripts;

/// The bot arena from the hub on a fresh store: the shop, the tutorial, a won round of stage 1
/// with its claim, home; then a new process on the same store.
class ArenaRound : public AppTest {
protected:
    ArenaRound() : AppTest("arena") {}
    void TearDown() override { ExpectEverySoundHasARecipe(); }

    static int Stored(const std::string& key) { return PlayerPrefs::GetInt(key); }
    arena::GameManager& Manager() {
        return *world().Find("GameManager")->GetComponent<arena::GameManager>();
    }
    arena::Controll& Player() {
        return *Manager().PlayerCharacter->GetComponent<arena::Controll>();
    }
    Button* Cell(const char* screen, int index) {
        Transform* cell = world().Find(screen)->transform().FindDeep(std::to_string(index));
        return cell ? cell->gameObject().GetComponent<Button>() : nullptr;
    }
    bool Worn(const char* screen, int index) {
        return Cell(screen, index)->transform().FindDeep("worn")->gameObject().activeSelf();
    }
    /// The bought entry of a shop screen: the one of 1 to 3 whose key the shop set.
    static int Bought(const char* prefix) {
        for (int i = 1; i < 4; ++i)
            if (Stored(prefix + std::to_string(i)) == 1) return i;
        return -1;
    }
    /// The dash of fighter template `index` (the templates differ in it).
    struct Dash {
        float attackDelay, attackMoveMax;
    };
    Dash TemplateOf(int index) {
        GameObject* probe = world().CreateObject("probe");
        probe->SetActive(false);
        Manager().Skins[static_cast<std::size_t>(index)].build(*probe);
        auto* c = probe->GetComponent<arena::Controll>();
        const Dash dash{c->attackDelay, c->attackMoveMax};
        world().DestroyImmediate(probe);
        return dash;
    }
    /// Holds `victim` against the armed `killer` until it is taken out; false if it survives.
    bool TakeOut(GameObject& killer, GameObject& victim) {
        Ref<arena::Controll> alive = victim.GetComponent<arena::Controll>();
        for (int i = 0; i < 30 && alive; ++i) {
            victim.transform().SetPosition(killer.transform().position() + Vector3{0.9f, 0, 0});
            world().Step(kFrame);
        }
        return !alive;
    }
};

TEST_F(ArenaRound, AWonRoundsGoldLevelStageAndShopBuysAreReadBackByANewProcess) {
    StartToHub();
    Tap("ArenaButton");
    ASSERT_TRUE(WaitForScene(games::kArenaScene, 10));
    EXPECT_EQ(Stored("FirstStart"), 1);
    EXPECT_EQ(Stored("Gold"), 300);
    EXPECT_EQ(Stored("Level"), 1);
    const std::string nickname = PlayerPrefs::GetString("Nickname");

    // Savings enough for one skin and one hat from the gold shop.
    core::Wallet::Add(1800);
    Tap("b_skins");
    Tap("b_unlockSkin");
    world().Step(kFrame);
    const int skin = Bought("Skin");
    ASSERT_GT(skin, 0);
    EXPECT_EQ(Stored("CurrentSkin"), skin);
    EXPECT_TRUE(Cell("skinScreen", skin)->interactable);
    EXPECT_TRUE(Worn("skinScreen", skin));
    Tap("skinScreenBack");
    Tap("b_hats");
    Tap("b_unlockHat");
    world().Step(kFrame);
    const int hat = Bought("Hat");
    ASSERT_GT(hat, 0);
    EXPECT_EQ(Stored("CurrentHat"), hat);
    EXPECT_TRUE(Worn("hatScreen", hat));
    Tap("hatScreenBack");
    EXPECT_EQ(core::Wallet::GetValue(), 100);
    EXPECT_EQ(Label("t_gold"), "100");

    // The first game is the tutorial: a press calls in the knife, the enemy is taken out, and
    // 2.5 s later the menu is back; it pays nothing.
    Tap("b_Play");
    ASSERT_TRUE(WaitForScene(bot_arena::kTutorialScene, 10));
    // Held at the stick's middle, so the player stands still under the falling box.
    Pointer::Down({960, 480});
    ASSERT_TRUE(world().RunUntil([&] { return Manager().tutorStage == 3; }, 8, kFrame));
    ASSERT_TRUE(TakeOut(*Manager().PlayerCharacter, *world().Find("Enemy")));
    Pointer::Up({960, 480});
    ASSERT_TRUE(WaitForScene(games::kArenaScene, 4));
    EXPECT_EQ(core::Wallet::GetValue(), 100);
    EXPECT_EQ(Stored("Level"), 1);

    // Stage 1 against seven bots, made from the bought skin and wearing the bought hat.
    Tap("b_Play");
    ASSERT_TRUE(WaitForScene(bot_arena::kStageScenes[0], 10));
    EXPECT_TRUE(Player()._hats.SubObjects[static_cast<std::size_t>(hat)]->activeSelf());
    EXPECT_EQ(Player().attackDelay, TemplateOf(skin).attackDelay);
    EXPECT_EQ(Player().attackMoveMax, TemplateOf(skin).attackMoveMax);
    ASSERT_TRUE(world().RunUntil([&] { return Manager().gameStarted; }, 8, kFrame));
    ASSERT_EQ(Manager().countPlayers, 8);

    // The knife in hand at once; every bot is taken out in one streak before any other weapon
    // lands: the sole survivor of eight with seven kills earns 8 + 7 + 7 - 1 + 5.
    GameObject& player = *Manager().PlayerCharacter;
    GameObject* knife =
        world().Instantiate(Manager().Items[0], player.transform().position(), Quaternion());
    knife->SetName(Manager().Items[0].name);
    ASSERT_TRUE(world().RunUntil([&] { return player.CompareTag("Enemy"); }, 1, kFrame));
    std::vector<Ref<GameObject>> bots;
    for (arena::Controll* c : world().FindObjectsOfType<arena::Controll>())
        if (c->Bot) bots.emplace_back(&c->gameObject());
    ASSERT_EQ(bots.size(), 7u);
    for (const Ref<GameObject>& bot : bots) EXPECT_TRUE(TakeOut(player, *bot));
    ASSERT_TRUE(world().RunUntil([&] { return Manager().gameFinished; }, 3, kFrame));
    EXPECT_FALSE(Manager().playerDead);
    const int gold = 8 + 7 + 7 - 1 + 5;
    EXPECT_EQ(Manager().goldEarn, gold);
    EXPECT_EQ(Label("t_goldEarned"), std::to_string(gold));
    EXPECT_EQ(core::Wallet::GetValue(), 100 + gold);
    EXPECT_EQ(Stored("Gold"), 300 + gold);
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Stored("CurrentStage"), 1);

    // Once the end's interstitial is over, the claim watches an ad and pays the rest of three
    // times the gold.
    ASSERT_TRUE(world().RunUntil(
        [] { return !ads::AdPanel::IsShowing() && !ads::AdPanel::IsOpening(); }, 30, kFrame));
    Tap("b_claim");
    ASSERT_TRUE(world().RunUntil([] { return ads::AdPanel::IsShowing(); }, 3, kFrame));
    ASSERT_TRUE(world().RunUntil([] { return !ads::AdPanel::IsShowing(); }, 60, kFrame));
    world().Step(kFrame);
    const int balance = 100 + 3 * gold;
    EXPECT_EQ(core::Wallet::GetValue(), balance);
    EXPECT_EQ(Stored("Gold"), 300 + 3 * gold);
    EXPECT_EQ(Label("t_goldEarned"), std::to_string(3 * gold));
    EXPECT_FALSE(Shown("b_claim"));

    // The menu, then home to the hub with the new balance.
    Tap("MenuButton");
    ASSERT_TRUE(WaitForScene(games::kArenaScene, 10));
    EXPECT_EQ(Label("t_gold"), std::to_string(balance));
    Tap("HomeButton");
    ASSERT_TRUE(WaitForScene(hub_hunt::kHubScene, 10));
    EXPECT_EQ(Label("MoneyText"), std::to_string(balance));

    // A new process on the same store reads it all back.
    game.reset();
    core::Wallet::LoadValue(0);
    StartToHub();
    EXPECT_EQ(Label("MoneyText"), std::to_string(balance));
    EXPECT_EQ(Stored("Gold"), 300 + 3 * gold);
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Stored("CurrentStage"), 1);
    EXPECT_EQ(Stored("StartGameCount"), 2);
    EXPECT_EQ(Stored("Skin" + std::to_string(skin)), 1);
    EXPECT_EQ(Stored("Hat" + std::to_string(hat)), 1);
    EXPECT_EQ(Stored("CurrentSkin"), skin);
    EXPECT_EQ(Stored("CurrentHat"), hat);
    EXPECT_EQ(PlayerPrefs::GetString("Nickname"), nickname);

    // The menu shows the balance and the bought entries owned and worn; the first visit's
    // defaults are not written again.
    Tap("ArenaButton");
    ASSERT_TRUE(WaitForScene(games::kArenaScene, 10));
    EXPECT_EQ(Label("t_gold"), std::to_string(balance));
    EXPECT_EQ(Stored("Gold"), 300 + 3 * gold);
    EXPECT_TRUE(Cell("skinScreen", skin)->interactable);
    EXPECT_TRUE(Worn("skinScreen", skin));
    EXPECT_TRUE(Cell("hatScreen", hat)->interactable);
    EXPECT_TRUE(Worn("hatScreen", hat));
    EXPECT_EQ(Label("t_stage"), "STAGE 1");

    // The next game is stage 2, and the player still wears the hat.
    Tap("b_Play");
    ASSERT_TRUE(WaitForScene(bot_arena::kStageScenes[1], 10));
    EXPECT_TRUE(Player()._hats.SubObjects[static_cast<std::size_t>(hat)]->activeSelf());
}

TEST_F(ArenaRound, TheFirstTapOnTheMenusCoinsButtonPlaysAnAdThatPays) {
    StartToHub();
    Tap("ArenaButton");
    ASSERT_TRUE(WaitForScene(games::kArenaScene, 10));
    world().RunFor(1, kFrame);
    Tap("b_reward200");
    ASSERT_TRUE(world().RunUntil([] { return ads::AdPanel::IsShowing(); }, 3, kFrame));
    ASSERT_TRUE(world().RunUntil([] { return !ads::AdPanel::IsShowing(); }, 60, kFrame));
    world().Step(kFrame);
    EXPECT_EQ(core::Wallet::GetValue(), 300);
    EXPECT_EQ(Stored("Gold"), 500);
    EXPECT_EQ(Label("t_gold"), "300");
}
}  // namespace
