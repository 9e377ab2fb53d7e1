/*
 * Opens the arena's menu in a test world, calls the handlers behind its buttons and checks what
 * they leave in PlayerPrefs, the wallet, the UI objects and the open scene. Prefs and the wallet
 * live outside the world, so a second OpenMenu meets what the first one stored. Values set before
 * OpenMenu test what the menu does on opening; values set after it test what a handler reads when
 * it is called. A scene change asked for by a handler shows after the next frame, which OpenScene
 * steps before it reads the name.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/service_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/image.h"
#include "games/bot_arena/scenes/arena_prefabs.h"
#include "games/bot_arena/shop/grid_filler.h"
#include "games/bot_arena/shop/skin_place.h"
#include "menu_fixture.h"
#include "services/ads/unified_ads_manager.h"

namespace arenatest {
namespace {

// The second OpenMenu builds the scene anew over the same prefs and so plays a later visit.
TEST_F(MenuTest, TheFirstVisitWritesTheArenasDefaultsOnce) {
    OpenMenu();
    const std::string nickname = PlayerPrefs::GetString("Nickname");
    // With position 0, rfind matches at the start or not at all. The assertion keeps substr(6)
    // within the string, so "Player4711" leaves 4711 for stoi.
    ASSERT_EQ(nickname.rfind("Player", 0), 0u) << nickname;
    const int number = std::stoi(nickname.substr(6));
    EXPECT_TRUE(number >= 1111 && number <= 9998) << number;
    const std::vector<std::pair<const char*, int>> defaults = {
        {"CurrentStage", 1}, {"Skin0", 1},  {"Level", 1},     {"Hat0", 1},
        {"Hat3", 0},         {"Gold", 300}, {"FirstStart", 1}};
    for (const auto& [key, value] : defaults) EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
    // The loop above would also read 0 from a key that was not written, so the stored zero is
    // checked by its presence.
    EXPECT_TRUE(PlayerPrefs::HasKey("Hat3"));
    EXPECT_EQ(world.Find("InputField")->GetComponent<InputField>()->text(), nickname);

    // Both values differ from the defaults of 300 and 1, so defaults written a second time would
    // show below.
    PlayerPrefs::SetInt("Gold", 12);
    PlayerPrefs::SetInt("Level", 7);
    OpenMenu();
    EXPECT_EQ(PlayerPrefs::GetString("Nickname"), nickname);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 7);
}

// StartGameCount picks what ButtonPlay does: 0 opens the tutorial, 1 and 2 open the stages of
// those numbers, and 3 shows the boost window while the count stays at 3 until the offer is
// refused.
TEST_F(MenuTest, PlayStartsTheFirstThreeGamesThenOffersTheBoosts) {
    const struct {
        int before;
        const char* scene;
        int stage;
    } rows[] = {{0, "tutorial", 0}, {1, "1", 1}, {2, "2", 2}};
    for (const auto& row : rows) {
        // The row before left the world in a game scene, so the menu is opened again for each row.
        OpenMenu();
        PlayerPrefs::SetInt("StartGameCount", row.before);
        Menu().ButtonPlay();
        EXPECT_EQ(OpenScene(), row.scene) << row.before;
        EXPECT_EQ(PlayerPrefs::GetInt("StartGameCount"), row.before + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentStage"), row.stage);
    }
    OpenMenu();
    PlayerPrefs::SetInt("StartGameCount", 3);
    // Taken before the offer hides the button, so the checks below do not depend on finding a
    // hidden object by name.
    GameObject* refuse = world.Find("b_nothx");
    ASSERT_NE(refuse, nullptr);
    Menu().ButtonPlay();
    EXPECT_EQ(OpenScene(), games::kArenaScene);
    EXPECT_EQ(world.Find("rewardWindow2")->transform().localPosition, Vector3());
    EXPECT_EQ(PlayerPrefs::GetInt("StartGameCount"), 3);
    EXPECT_GE(AudioRecord::Count(AudioActionKind::Play, "arena/reward_window"), 1);
    // OpenScene has already run one frame of the window. With 87 more it has been up for about
    // 1.467 s, just short of 1.5; the next 0.1 s brings it to about 1.567 s.
    RunFor(1.45);
    EXPECT_FALSE(refuse->activeSelf()) << "hidden for the first 1.5 s";
    RunFor(0.1);
    EXPECT_TRUE(refuse->activeSelf());
    // Goes through the button's own onClick, so its wiring is tested along with the start of the
    // game.
    refuse->GetComponent<Button>()->onClick();
    EXPECT_EQ(OpenScene(), "3") << "the refusal starts the fourth game, stage 3";
}

// The rows agree with level / 10 + 1 held to the four stages: 9 gives 1, 11 gives 2, and 45 gives
// 5, which is held to 4.
TEST_F(MenuTest, AStageIsOpenUpToTheLevelsGroupAndTheArrowsWrap) {
    const struct {
        int level;
        int openUpTo;
    } rows[] = {{9, 1}, {11, 2}, {45, 4}};
    for (const auto& row : rows) {
        // Marks the defaults as already written. Otherwise opening the menu would put Level and
        // CurrentStage back to 1.
        PlayerPrefs::SetInt("FirstStart", 1);
        PlayerPrefs::SetInt("Level", row.level);
        PlayerPrefs::SetInt("CurrentStage", 1);
        OpenMenu();
        for (int stage = 1; stage <= 4; ++stage) {
            // A step of 0 redraws the stage already shown, so stage 1 goes through the same checks
            // before the steps of 1 lead on to 4.
            Menu().ChangeLevel(stage == 1 ? 0 : 1);
            ASSERT_EQ(Menu().currentStage, stage);
            const bool open = stage <= row.openUpTo;
            EXPECT_EQ(TextOf("t_stage"), open ? "STAGE " + std::to_string(stage) : "LOCKED")
                << row.level << " " << stage;
            EXPECT_EQ(TextOf("t_description") == "PLAY MORE GAMES TO UNLOCK", !open);
            EXPECT_EQ(world.Find("level_lock")->GetComponent<Image>()->enabled(), !open);
        }
        // The loop ends on stage 4, so one step forward wraps to 1 and one step back from there
        // wraps to 4 again.
        Menu().ChangeLevel(1);
        EXPECT_EQ(Menu().currentStage, 1) << "past the last stage comes the first";
        Menu().ChangeLevel(-1);
        EXPECT_EQ(Menu().currentStage, 4) << "before the first comes the last";
    }
}

// A stage out of range is moved to the nearest end and written back: 0 becomes 1 and 9 becomes 4.
// The menu can really meet 0, because ButtonPlay stores it when it starts the tutorial.
TEST_F(MenuTest, TheStoredStageIsHeldToTheStagesThereAre) {
    PlayerPrefs::SetInt("FirstStart", 1);
    for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{{0, 1}, {3, 3}, {9, 4}}) {
        PlayerPrefs::SetInt("CurrentStage", stored);
        OpenMenu();
        EXPECT_EQ(Menu().currentStage, shown) << stored;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentStage"), shown);
        EXPECT_TRUE(world.Find("level_bg")->GetComponent<Image>()->enabled());
    }
}

// Submit has three outcomes: blank text restores the stored name, other text is saved as the name,
// and text equal to the configured code is saved and also raises the level and the money.
TEST_F(MenuTest, ABlankNicknameIsRefusedAndTheCodeOpensEverything) {
    OpenMenu();
    auto* field = world.Find("InputField")->GetComponent<InputField>();
    const std::string stored = PlayerPrefs::GetString("Nickname");
    // Length does not rescue a blank name: ten spaces are refused just as the empty text is.
    for (const char* blank : {"", " ", "          "}) {
        field->SetText(blank);
        field->Submit();
        EXPECT_EQ(PlayerPrefs::GetString("Nickname"), stored) << '"' << blank << '"';
        EXPECT_EQ(field->text(), stored) << "the field shows the stored name again";
    }
    field->SetText("Ann");
    field->Submit();
    EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "Ann");
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);

    // A known balance shows how the two stores differ. The wallet grows from 100 to 79224, while
    // Gold is replaced: its default of 300 is not added to 79124.
    core::Wallet::LoadValue(100);
    const std::string code = ServiceSettings::Get(arena::Menu::kNicknameCodeSetting);
    ASSERT_EQ(code.size(), 8u);
    field->SetText(code);
    field->Submit();
    EXPECT_EQ(PlayerPrefs::GetString("Nickname"), code);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 45);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 79124);
    EXPECT_EQ(core::Wallet::GetValue(), 100 + 79124);
    // The label shows the wallet's balance, not the Gold key.
    EXPECT_EQ(TextOf("t_gold"), std::to_string(100 + 79124));

    // Another code in the setting: the old one is a plain name.
    ServiceSettings::Set(arena::Menu::kNicknameCodeSetting, "12345678");
    // Lowered from 45 so that a second unlock by the old code would be seen.
    PlayerPrefs::SetInt("Level", 3);
    field->SetText(code);
    field->Submit();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    // The setting is held outside the world, so it is put back for whatever runs next.
    ServiceSettings::Reset(arena::Menu::kNicknameCodeSetting);
}

// Counts the entries owned beyond entry 0, which the first visit already grants. It adds the
// values themselves, so it is a count only while keys hold 0 or 1: with Hat0 and Hat2 at 1 the
// result is 1.
int OwnedKeys(const char* prefix, int count) {
    int owned = 0;
    for (int i = 1; i < count; ++i) owned += PlayerPrefs::GetInt(prefix + std::to_string(i));
    return owned;
}

// One purchase attempt: which shop, the wallet before it, and whether the sale goes through.
struct ShopCase {
    bool hats;
    int coins;
    bool sold;
};

class Shop : public MenuTest, public ::testing::WithParamInterface<ShopCase> {};

// The entry is drawn at random, so the test counts the keys that were gained and then reads which
// entry was chosen, instead of expecting a fixed index.
TEST_P(Shop, ARandomUnownedEntryForItsPriceAndNothingWhenShort) {
    const ShopCase c = GetParam();
    OpenMenu();
    // The shop screen is opened before the purchase, so the checks below look at a grid that was
    // already built and has to change in place.
    c.hats ? Menu().ButtonHat() : Menu().ButtonSkin();
    world.Step(dt);
    const char* screen = c.hats ? "hatScreen" : "skinScreen";
    const char* prefix = c.hats ? "Hat" : "Skin";
    const int count = 4;
    // Loaded after the menu has opened. A sale must bring this exact amount to 0, and a refusal
    // must leave it whole.
    core::Wallet::LoadValue(c.coins);
    c.hats ? Menu().ButtonUnlockHat() : Menu().ButtonUnlockSkin();
    world.Step(dt);
    EXPECT_EQ(core::Wallet::GetValue(), c.sold ? 0 : c.coins);
    ASSERT_EQ(OwnedKeys(prefix, count), c.sold ? 1 : 0);
    for (int i = 1; i < count; ++i)
        EXPECT_EQ(Cell(screen, i)->interactable,
                  PlayerPrefs::GetInt(prefix + std::to_string(i)) == 1)
            << "cell " << i << " opens with its key";
    // After a refusal there is no bought entry whose cell could be checked.
    if (!c.sold) return;
    const int bought = PlayerPrefs::GetInt(c.hats ? "CurrentHat" : "CurrentSkin");
    EXPECT_EQ(bought > 0, true) << "the bought entry is chosen";
    // At once, without opening the menu again: its icon in place of the grey, the worn mark.
    auto* manager = world.Find("GameManager")->GetComponent<arena::GameManager>();
    // The expected icons come from the manager's own templates, in the same order as the cells:
    // entry i belongs to the cell named i.
    const auto icons = arena::TemplateIcons(world, c.hats ? manager->Hats : manager->Skins, c.hats);
    // Entry 0 has no lock because it is owned from the start, but it loses the worn mark to the
    // new entry. If 2 was bought, cells 0 and 2 have no lock and only cell 2 is marked.
    for (int i = 0; i < count; ++i) {
        Transform& cell = Cell(screen, i)->transform();
        EXPECT_EQ(cell.FindDeep("lock") == nullptr, i == 0 || i == bought) << i;
        EXPECT_EQ(cell.FindDeep("worn")->gameObject().activeSelf(), i == bought) << i;
    }
    EXPECT_EQ(Cell(screen, bought)
                  ->transform()
                  .FindDeep("skin_ico")
                  ->gameObject()
                  .GetComponent<Image>()
                  ->color,
              icons[static_cast<std::size_t>(bought)].color);
}

// The pairs stand on both sides of each price: a skin sells at 600 and not at 599, a hat at 1200
// and not at 1199.
INSTANTIATE_TEST_SUITE_P(Table, Shop,
                         ::testing::Values(ShopCase{false, 600, true}, ShopCase{false, 599, false},
                                           ShopCase{true, 1200, true},
                                           ShopCase{true, 1199, false}));

TEST_F(MenuTest, WithEverythingOwnedTheShopChargesNothingAndItsButtonsGo) {
    OpenMenu();
    // The keys are written after the menu has opened, so the unlock handlers must read ownership
    // when they are called.
    for (int i = 0; i < 4; ++i) {
        PlayerPrefs::SetInt("Skin" + std::to_string(i), 1);
        PlayerPrefs::SetInt("Hat" + std::to_string(i), 1);
    }
    core::Wallet::LoadValue(5000);
    Menu().ButtonUnlockSkin();
    Menu().ButtonUnlockHat();
    EXPECT_EQ(core::Wallet::GetValue(), 5000);
    // A button with nothing left to sell is moved far out of view instead of being removed, so it
    // can still be found by name.
    EXPECT_EQ(world.Find("b_unlockSkin")->transform().position(), Vector3(0, 9999, 0));
    EXPECT_EQ(world.Find("b_unlockHat")->transform().position(), Vector3(0, 9999, 0));
}

// Ownership comes here from the shared PlayerSkin list and not from a purchase: materials 0 and 3
// must open cells 0 and 3.
TEST_F(MenuTest, TheSkinGridOpensTheOwnedColoursWithTheirIcons) {
    core::PlayerSkin::Shared().AvaliableMaterials = {0, 3};
    // OpenMenu would also run the first frame. Loading the scene alone leaves time to add a
    // template before the grid is filled.
    ASSERT_TRUE(world.LoadSceneNow(games::kArenaScene));
    auto* manager = world.Find("GameManager")->GetComponent<arena::GameManager>();
    // The copy becomes entry 4, which has no ownership of its own, so the grid must show a fifth
    // cell and keep it locked.
    manager->Skins.push_back(manager->Skins.front());
    manager->Skins.back().name = "Fighter4";
    world.Step(dt);
    world.Step(dt);
    for (int i = 0; i < 5; ++i) {
        Button* cell = Cell("skinScreen", i);
        ASSERT_NE(cell, nullptr) << i;
        const bool owned = i == 0 || i == 3;
        EXPECT_EQ(cell->interactable, owned) << i;
        EXPECT_EQ(cell->transform().FindDeep("lock") == nullptr, owned) << i;
    }
    const Color icon3 = world.Find("skinScreen")
                            ->transform()
                            .FindDeep("3")
                            ->FindDeep("skin_ico")
                            ->gameObject()
                            .GetComponent<Image>()
                            ->color;
    EXPECT_EQ(icon3, bot_arena::prefabs::FighterColors()[3]);
}

// RefreshSkinHat is handed a grid cell and takes the entry from it; the cell named 2 stands for
// Hat2.
TEST_F(MenuTest, OnlyAnOwnedHatIsChosenAndThePreviewWearsIt) {
    OpenMenu();
    world.Step(dt);
    auto* place = world.Find("SkinPlace")->GetComponent<arena::SkinPlace>();
    // The record may already hold clicks, so the refusal is checked against the count before it
    // and not against zero.
    const int clicks = AudioRecord::Count(AudioActionKind::Play, "arena/click");
    place->RefreshSkinHat(world.Find("hatScreen")->transform().FindDeep("2")->gameObject());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHat"), 0);
    EXPECT_EQ(AudioRecord::Count(AudioActionKind::Play, "arena/click"), clicks);

    // Ownership is granted by the key alone, without reopening the menu, and the next choice must
    // already accept it.
    PlayerPrefs::SetInt("Hat2", 1);
    place->RefreshSkinHat(world.Find("hatScreen")->transform().FindDeep("2")->gameObject());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHat"), 2);
    Transform& preview = place->transform();
    EXPECT_TRUE(preview.FindDeep("Hat2")->gameObject().activeSelf());
    for (const char* other : {"Hat0", "Hat1", "Hat3"})
        EXPECT_FALSE(preview.FindDeep(other)->gameObject().activeSelf()) << other;

    place->RefreshSkin(world.Find("skinScreen")->transform().FindDeep("0")->gameObject());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentSkin"), 0);
    // A choice of entry 0 reads the same as a missing key, so its presence proves that the choice
    // was stored.
    EXPECT_TRUE(PlayerPrefs::HasKey("CurrentSkin"));
}

TEST_F(MenuTest, EveryFigureWearsItsHatOverItsBody) {
    // The preview, seen through the shop's camera: each hat's middle shows the hat.
    OpenMenu();
    // Makes the four hats choosable; RefreshSkinHat turns down a hat that is not owned.
    for (int i = 0; i < 4; ++i) PlayerPrefs::SetInt("Hat" + std::to_string(i), 1);
    Menu().ButtonHat();
    world.Step(dt);
    auto* place = world.Find("SkinPlace")->GetComponent<arena::SkinPlace>();
    for (int hat = 0; hat < 4; ++hat) {
        place->RefreshSkinHat(Cell("hatScreen", hat)->gameObject());
        world.Step(dt);
        // Index 1 of the customization is the group of hats, and its parts are in the same order
        // as the shop's entries.
        ShapeRenderer* shape = place->_customization[1]
                                   .SubObjects[static_cast<std::size_t>(hat)]
                                   ->GetComponent<ShapeRenderer>();
        // The shape's offset is in its own local space, so it is turned into a world point before
        // the camera projects it.
        const Vector3 middle =
            shape->transform().TransformPoint({shape->offset.x, shape->offset.y, 0});
        // The whole frame is drawn and one pixel read back, so the colours match only when nothing
        // is painted over the middle of the hat.
        EXPECT_EQ(PixelAt(middle), Color32::From(shape->color)) << "hat " << hat;
    }

    // Every fighter template draws its hats over its body and its visor.
    for (int index = 0; index < bot_arena::prefabs::kFighterTemplates; ++index) {
        GameObject* fighter = world.CreateObject("Fighter");
        // Made inactive before its parts are added, since it is here to be inspected and not to
        // play.
        fighter->SetActive(false);
        bot_arena::prefabs::BuildFighter(*fighter, index);
        // Ends as the highest order among the body's shapes, and at least 0. A hat must be
        // strictly above it: with the body at 2, a hat at 2 fails.
        int below = 0;
        for (const char* part : {"skin", "texture"})
            for (auto* r :
                 fighter->transform().FindDeep(part)->gameObject().GetComponents<ShapeRenderer>())
                below = std::max(below, r->sortingOrder);
        for (Transform* hat : fighter->transform().FindDeep("hats")->children())
            for (auto* r : hat->gameObject().GetComponents<ShapeRenderer>())
                EXPECT_GT(r->sortingOrder, below) << "template " << index;
        world.DestroyImmediate(fighter);
    }
}

// The coin reward adds 200 to both stores, the two boosts set their flag and start the next game,
// and the claim kinds, which belong to a round, change nothing here.
TEST_F(MenuTest, EachBoostKindDoesItsPartAndOtherKindsNothing) {
    const struct {
        const char* kind;
        int wallet;
        int gold;
        const char* flag;
        bool starts;
    } rows[] = {{"200coins", 300, 500, nullptr, false},
                {"speed_up", 100, 300, "SpeedStart", true},
                {"weapon_start", 100, 300, "WeaponStart", true},
                {"claim_x3", 100, 300, nullptr, false},
                {"x3_claim", 100, 300, nullptr, false}};
    for (const auto& row : rows) {
        // Clears the flags and the money of the row before. The menu then writes its defaults
        // again, which is where the 300 in the Gold column comes from.
        PlayerPrefs::DeleteAll();
        core::Wallet::LoadValue(100);
        OpenMenu();
        // With this count the next game is stage 1, so a boost that starts a game ends in scene
        // "1".
        PlayerPrefs::SetInt("StartGameCount", 1);
        ASSERT_TRUE(arena::ads_go::Instance);
        arena::ads_go::Instance->ShowRewardedAd({row.kind, 0});
        EXPECT_EQ(core::Wallet::GetValue(), row.wallet) << row.kind;
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), row.gold) << row.kind;
        if (row.flag) {
            EXPECT_EQ(PlayerPrefs::GetInt(row.flag), 1) << row.kind;
        }
        EXPECT_EQ(OpenScene(), row.starts ? "1" : games::kArenaScene) << row.kind;
        // The label again follows the wallet, at 300, and not Gold, which stands at 500.
        if (std::string(row.kind) == "200coins") {
            EXPECT_EQ(TextOf("t_gold"), "300");
        }
    }
}

// The button only leaves a callback with the ad manager. The test then calls it in the manager's
// place, as if the ad had been watched, and the 200 coins arrive in both stores.
TEST_F(MenuTest, AButtonsRewardReachesTheHolderThroughTheAdManager) {
    core::Wallet::LoadValue(0);
    OpenMenu();
    Menu().ButtonReward200();
    auto* ads = services::UnifiedAdsManager::Instance();
    ASSERT_TRUE(ads->onRewardedAction);
    EXPECT_EQ(core::Wallet::GetValue(), 0) << "nothing before the reward is earned";
    ads->onRewardedAction();
    EXPECT_EQ(core::Wallet::GetValue(), 200);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 500);
}

TEST_F(MenuTest, TheHolderOutlivesTheMenuAndASecondOneGoes) {
    OpenMenu();
    // Kept to compare identities later; the test does not read through it after the scene has
    // changed.
    arena::ads_go* first = arena::ads_go::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Menu()._ads.get(), first);
    PlayerPrefs::SetInt("StartGameCount", 1);
    Menu().ButtonNoThx();
    ASSERT_EQ(OpenScene(), "1");
    EXPECT_EQ(arena::ads_go::Instance.get(), first) << "alive in the stage";
    OpenMenu();
    // Gives the second holder's removal another frame before the holders are counted.
    world.Step(dt);
    EXPECT_EQ(arena::ads_go::Instance.get(), first);
    EXPECT_EQ(world.FindObjectsOfType<arena::ads_go>().size(), 1u);
    EXPECT_EQ(Menu()._ads.get(), first);
}

}  // namespace
}  // namespace arenatest
