/*
 * Drives the arena menu: choosing a stage, editing the nickname, opening the two shops and leaving
 * for the next game. Screens are not switched on or off but moved between their local origin and a
 * far place, and the camera moves with them, so ButtonExit has to undo what ShowScreen did. A
 * purchase runs from Unlock through the wallet and the ownership marks to the shop cell, the
 * preview and the worn mark. Rewarded offers leave through RequestReward, and their effect comes
 * back later through ads_go, which calls RefreshGold or ButtonNoThx here.
 */
#include "games/bot_arena/menu/menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/profile/wallet.h"
#include "engine/base/random.h"
#include "engine/object/world.h"
#include "engine/platform/service_settings.h"
#include "engine/render/camera.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/rewards/ads_go.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/shop/grid_filler.h"
#include "games/bot_arena/shop/lock_skin.h"
#include "games/bot_arena/shop/ownership.h"
#include "games/bot_arena/shop/skin_place.h"

namespace Minigames::Skarnvale::Scripts {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

// The parking place of a hidden screen. It is written to the local position, so bringing a screen
// back is a move to the local origin.
constexpr Vector3 kAway{9999, 0, 0};
constexpr Vector3 kShopCamera{0, -3.41f, -23};

void SetText(GameObject* go, const std::string& text) {
    if (go)
        if (auto* t = go->GetComponent<engine::Text>()) t->text = text;
}

void Place(GameObject* go, Vector3 at) {
    if (go) go->transform().localPosition = at;
}

// Also true for an empty text, since all_of holds over an empty range. The space character alone
// counts as blank; a tab does not.
bool AllBlanks(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

void Menu::Start() {
    engine::World& w = world();
    _ads = ads_go::Instance;
    if (GameObject* field = w.Find("InputField"))
        if (auto* input = field->GetComponent<engine::InputField>())
            input->SetText(PlayerPrefs::GetString("Nickname"));
    if (GameObject* ads = w.Find("ADS"))
        ads->SendMessage("HideBanner", engine::SendMessageOptions::DontRequireReceiver);
    // Kept for ButtonExit, which returns the camera here after a shop moved it to kShopCamera.
    if (engine::Camera* camera = engine::Camera::main())
        cameraStartPos = camera->transform().position();
    RefreshGold();
    const int count = static_cast<int>(Levels.size());
    // The upper bound is at least 1 even without Levels, because std::clamp needs its bounds in
    // order; a stored 0, as the tutorial leaves it, becomes 1.
    currentStage = std::clamp(PlayerPrefs::GetInt("CurrentStage"), 1, std::max(1, count));
    PlayerPrefs::SetInt("CurrentStage", currentStage);
    ShowLevelMenu(currentStage);
}

void Menu::RefreshGold() {
    SetText(world().Find("t_gold"), std::to_string(core::Wallet::GetValue()));
}

// Stages count from 1 and the vectors from 0, hence the n - 1 in each lookup. A number outside
// Levels hides the picture and blanks the captions instead of indexing past the end.
void Menu::ShowLevelMenu(std::int32_t n) {
    engine::World& w = world();
    PlaySound("s_click");
    GameObject* background = w.Find("level_bg");
    const bool pictured = n >= 1 && n <= static_cast<int>(Levels.size());
    if (background) {
        if (auto* image = background->GetComponent<engine::Image>()) {
            image->SetEnabled(pictured);
            if (pictured) image->color = Levels[static_cast<std::size_t>(n - 1)].color;
        }
        for (engine::Transform* c : background->transform().children())
            if (auto* caption = c->gameObject().GetComponent<engine::Text>())
                caption->text = pictured ? Levels[static_cast<std::size_t>(n - 1)].caption : "";
    }
    const int level = PlayerPrefs::GetInt("Level");
    // Levels 1 to 9 form group 1, and from 10 on each ten levels form the next one: 10 and 19 give
    // 2, 20 gives 3, and 45 gives 35 / 10 + 2 = 5, which opens stages 1 to 5.
    const int group = level < 10 ? 1 : (level - 10) / 10 + 2;
    const bool open = n <= group;
    if (GameObject* lock = w.Find("level_lock"))
        if (auto* image = lock->GetComponent<engine::Image>()) image->SetEnabled(!open);
    if (!open) {
        SetText(w.Find("t_stage"), "LOCKED");
        SetText(w.Find("t_description"), "PLAY MORE GAMES TO UNLOCK");
        return;
    }
    SetText(w.Find("t_stage"), "STAGE " + std::to_string(n));
    Place(w.Find("b_Play"), {});
    const bool described = n >= 1 && n <= static_cast<int>(LevelHeader.size());
    SetText(w.Find("t_description"),
            described ? LevelHeader[static_cast<std::size_t>(n - 1)] : std::string());
}

// Steps through the stages in a ring: with four levels, 4 + 1 becomes 1 and 1 - 1 becomes 4. A
// longer step past an end also lands on the opposite end, with no remainder carried over. The
// choice is shown but not stored.
void Menu::ChangeLevel(std::int32_t n) {
    const int count = static_cast<int>(Levels.size());
    currentStage += n;
    if (currentStage > count) currentStage = 1;
    if (currentStage <= 0) currentStage = count;
    ShowLevelMenu(currentStage);
}

void Menu::ButtonPlay() {
    PlaySound("s_click");
    // StartNextGame raises this count at each start, so the first three games begin at once and
    // later ones go through the boost offer.
    if (PlayerPrefs::GetInt("StartGameCount") < 3) {
        ButtonNoThx();
        return;
    }
    PlaySound("s_rewardWindow");
    if (GameObject* window = world().Find("rewardWindow2"))
        window->SendMessage("ShowRewardWindow", engine::SendMessageOptions::DontRequireReceiver);
}

void Menu::ButtonNoThx() {
    StartNextGame(*this);
}

void Menu::ChangedNickname() {
    GameObject* field = world().Find("InputField");
    auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
    if (!input) return;
    const std::string text = input->text();
    // Restoring the stored name keeps the field and the preference in agreement after a refusal.
    if (AllBlanks(text)) {
        input->SetText(PlayerPrefs::GetString("Nickname"));
        return;
    }
    PlayerPrefs::SetString("Nickname", text);
    const std::string code = engine::ServiceSettings::Get(kNicknameCodeSetting);
    if (!code.empty() && text == code) {
        PlayerPrefs::SetInt("Level", 45);
        PlayerPrefs::SetInt("Gold", 79124);
        core::Wallet::Add(79124);
        RefreshGold();
    }
}

// Parks the other shop as well as the main screen, so a player can go from one shop straight to
// the other. level_bg keeps its own height and depth (0.8 and 5) in both places; ButtonExit
// repeats them when it brings the picture back.
void Menu::ShowScreen(const char* shown, const char* hidden) {
    engine::World& w = world();
    PlaySound("s_click");
    if (engine::Camera* camera = engine::Camera::main())
        camera->transform().SetPosition(kShopCamera);
    Place(w.Find(shown), {});
    Place(w.Find(hidden), kAway);
    Place(w.Find("mainScreen"), kAway);
    Place(w.Find("level_bg"), {9999, 0.8f, 5});
}

void Menu::ButtonSkin() {
    ShowScreen("skinScreen", "hatScreen");
    CheckAllSkins();
}

void Menu::ButtonHat() {
    ShowScreen("hatScreen", "skinScreen");
    CheckAllHats();
}

void Menu::ButtonExit() {
    engine::World& w = world();
    PlaySound("s_click");
    if (engine::Camera* camera = engine::Camera::main())
        camera->transform().SetPosition(cameraStartPos);
    Place(w.Find("skinScreen"), kAway);
    Place(w.Find("hatScreen"), kAway);
    Place(w.Find("mainScreen"), {});
    Place(w.Find("level_bg"), {0, 0.8f, 5});
}

// Both shops take their size from the GameManager's template lists. Without that object the count
// is 0 and the loops over entries do not run.
int Menu::Count(bool hats) const {
    GameObject* go = world().Find("GameManager");
    auto* manager = go ? go->GetComponent<GameManager>() : nullptr;
    if (!manager) return 0;
    return static_cast<int>(hats ? manager->Hats.size() : manager->Skins.size());
}

namespace {

// Shows cell `index` of `screen` as it stands now (its icon, its button, its locks, the worn
// mark) and returns the cell.
GameObject* RefreshCell(engine::World& w, const char* screen, int index) {
    // A screen with a GridFiller redraws its own cell. Otherwise the cell is the descendant named
    // with the decimal index, and just its direct children named "lock" are refreshed.
    GameObject* root = w.Find(screen);
    if (!root) return nullptr;
    if (auto* filler = root->GetComponent<GridFiller>()) {
        filler->RefreshCell(index);
        return filler->Cell(index);
    }
    engine::Transform* cell = root->transform().FindDeep(std::to_string(index));
    if (!cell) return nullptr;
    // The locks are gathered first, so a refresh that changes the cell's children cannot disturb
    // the walk over them.
    std::vector<LockSkin*> locks;
    for (engine::Transform* c : cell->children())
        if (c->gameObject().name() == "lock")
            if (auto* lock = c->gameObject().GetComponent<LockSkin>()) locks.push_back(lock);
    for (LockSkin* lock : locks) lock->Refresh();
    return &cell->gameObject();
}

// Moves the worn mark of `screen` to the entry worn now.
void ShowWorn(engine::World& w, const char* screen) {
    if (GameObject* root = w.Find(screen))
        if (auto* filler = root->GetComponent<GridFiller>()) filler->ShowWorn();
}

}  // namespace

// Draws from a list of the unowned entries, so a paid draw cannot land on a duplicate. The list is
// tested before the wallet: the && stops there when it is empty, and TrySubtract is never reached.
void Menu::Unlock(bool hats) {
    PlaySound("s_click");
    const int count = Count(hats);
    std::vector<int> unowned;
    for (int i = 1; i < count; ++i)
        if (!(hats ? OwnsHat(i) : OwnsSkin(i))) unowned.push_back(i);
    // Nothing left to draw: nothing is charged.
    if (!unowned.empty() && core::Wallet::TrySubtract(hats ? kHatPrice : kSkinPrice)) {
        RefreshGold();
        // The upper bound is excluded, so three unowned entries give an index from 0 to 2.
        const int drawn = unowned[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(unowned.size())))];
        // Ownership is stored before the cell is redrawn, because the redraw shows the state it
        // finds.
        hats ? MarkHatOwned(drawn) : MarkSkinOwned(drawn);
        engine::World& w = world();
        GameObject* cell = RefreshCell(w, hats ? "hatScreen" : "skinScreen", drawn);
        GameObject* preview = w.Find("SkinPlace");
        auto* place = preview ? preview->GetComponent<SkinPlace>() : nullptr;
        if (place && cell) hats ? place->RefreshSkinHat(*cell) : place->RefreshSkin(*cell);
        ShowWorn(w, hats ? "hatScreen" : "skinScreen");
    }
    // Runs whether or not something was bought, so the button also leaves when the last entry was
    // already owned.
    hats ? CheckAllHats() : CheckAllSkins();
}

void Menu::ButtonUnlockSkin() {
    Unlock(false);
}

void Menu::ButtonUnlockHat() {
    Unlock(true);
}

// Grants the entries without touching the wallet, and redraws just the cells whose ownership
// changed.
void Menu::UnlockAllSkins() {
    PlaySound("s_click");
    for (int i = 1; i < Count(false); ++i)
        if (!OwnsSkin(i)) {
            MarkSkinOwned(i);
            RefreshCell(world(), "skinScreen", i);
        }
    CheckAllSkins();
}

void Menu::UnlockAllHats() {
    PlaySound("s_click");
    for (int i = 1; i < Count(true); ++i)
        if (!OwnsHat(i)) {
            MarkHatOwned(i);
            RefreshCell(world(), "hatScreen", i);
        }
    CheckAllHats();
}

// The first unowned entry ends the check, so the button moves after a full pass. Entry 0 is tested
// here too, although the draw starts at 1.
void Menu::CheckAllSkins() {
    for (int i = 0; i < Count(false); ++i)
        if (!OwnsSkin(i)) return;
    if (GameObject* button = world().Find("b_unlockSkin"))
        button->transform().SetPosition({0, 9999, 0});
}

void Menu::CheckAllHats() {
    for (int i = 0; i < Count(true); ++i)
        if (!OwnsHat(i)) return;
    if (GameObject* button = world().Find("b_unlockHat"))
        button->transform().SetPosition({0, 9999, 0});
}

// The wallet and the gold label change when the reward is granted, not on this click; an ad that
// grants nothing leaves both as they were.
void Menu::ButtonReward200() {
    RequestReward({"200coins", 200});
}

void Menu::ButtonRewardSpeed() {
    RequestReward({"speed_up", 0});
}

void Menu::ButtonRewardKiller() {
    RequestReward({"weapon_start", 0});
}

}  // namespace Minigames::Skarnvale::Scripts
