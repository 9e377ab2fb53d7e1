/*
 * Runs one arena round from filling the spawn points to paying the gold. Awake places the player
 * or, in a scene without spawn points, turns on the tutorial; Start sets the timers; Update then
 * goes through BeforeStart, which adds bots and counts down, and AfterStart, which drops boxes and
 * watches for the end. Fighters report back through SetPlayerPlace and GetKill, whose results feed
 * the gold and the end test. FinishGameOnce settles the winner before Pay, and a claim may raise
 * the payout before or after that.
 */
#include "games/bot_arena/round/game_manager.h"

#include <algorithm>
#include <string>

#include "core/profile/wallet.h"
#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/links.h"
#include "engine/platform/service_settings.h"
#include "engine/store/player_prefs.h"
#include "games/bot_arena/drops/box_air.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/rewards/ads_go.h"
#include "games/bot_arena/scenes/arena_scene_names.h"
#include "games/bot_arena/view/camera_movement.h"
#include "games/hub_hunt/hunt/popup_this_round_money.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/scene_names.h"
#include "services/ads/appodial_ads_manager.h"
#include "services/ads/unified_ads_manager.h"

namespace Minigames::Skarnvale::Scripts {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

void SetText(GameObject* go, const std::string& text) {
    if (!go) return;
    if (auto* label = go->GetComponent<engine::Text>()) label->text = text;
}

Other::CameraMovement* FollowCamera(engine::World& world) {
    return world.FindObjectOfType<Other::CameraMovement>();
}

// True just in the frame a press begins, by the mouse or by a finger, so a held pointer does not
// count again.
bool PointerPressed() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

// Takes the first of the two stored indices that fits the list: with 10 templates, a CurrentSkin
// of 12 is passed over and a CurSkin of 3 is used. For an empty list it still returns 0, so the
// caller must check the list before indexing.
std::size_t PlayerTemplate(std::size_t count) {
    for (const char* key : {"CurrentSkin", "CurSkin"}) {
        const int i = PlayerPrefs::GetInt(key);
        if (i >= 0 && static_cast<std::size_t>(i) < count) return static_cast<std::size_t>(i);
    }
    return 0;
}

// Picks the scene by the number of games started before this one. The first is the tutorial, the
// next four play stages 1 to 4 in order, and later ones draw a stage from 1 to 4.
void StartNextGame(engine::Component& caller) {
    engine::World& world = caller.world();
    PlaySound("s_click");
    const int count = PlayerPrefs::GetInt("StartGameCount");
    PlayerPrefs::SetInt("StartGameCount", count + 1);
    if (GameObject* loading = world.Find("Loading")) loading->transform().localPosition = {};
    if (count == 0) {
        PlayerPrefs::SetInt("CurrentStage", 0);
        world.LoadScene(bot_arena::kTutorialScene);
        return;
    }
    const int next = count + 1;
    // A stored count of 3 makes next 4 and the stage 3, which is scene index 2. The random range
    // leaves out its upper bound, so 5 is not drawn.
    const int stage = next >= 2 && next <= 5 ? next - 1 : engine::Random::Range(1, 5);
    PlayerPrefs::SetInt("CurrentStage", stage);
    world.LoadScene(bot_arena::kStageScenes[static_cast<std::size_t>(stage - 1)]);
}

void GameManager::Awake() {
    if (inMenu) return;
    engine::World& w = world();
    if (GameObject* ads = w.Find("ADS"))
        ads->SendMessage("ShowBanner", engine::SendMessageOptions::DontRequireReceiver);
    level = PlayerPrefs::GetInt("Level");
    if (GameObject* finished = w.Find("GameFinished"))
        finished->transform().localPosition.y += 9999;
    t_countPlayers = w.Find("t_countPlayers");
    waitPlayers = w.Find("waitPlayers");
    gameStarting = w.Find("gameStarting");

    // Every spawn point of the scene counts, the player's among them.
    const std::vector<GameObject*> points = w.FindGameObjectsWithTag("Respawn");
    // Taken before the player's point is removed below, so the maximum includes the player.
    countPlayersMax = static_cast<std::int32_t>(points.size());
    if (!points.empty() && !Skins.empty()) {
        GameObject* point = RandomTagged("Respawn");
        const engine::Vector3 at = point->transform().position() - engine::Vector3{0, 0.2f, 0};
        GameObject* player =
            w.Instantiate(Skins[PlayerTemplate(Skins.size())], at, transform().rotation());
        PlayerCharacter = player;
        if (Other::CameraMovement* camera = FollowCamera(w)) camera->hero = player;
        // Losing the tag takes the point out of later searches at once, even while the object
        // itself still waits to be destroyed. Without it a bot could be given the player's place.
        point->SetTag("Untagged");
        w.Destroy(point);
    } else if (points.empty()) {
        PlayerCharacter = w.FindWithTag("Player");
        countPlayers = 2;
        // The counter reads of the tutorial's two fighters, not of its missing spawn points.
        countPlayersMax = countPlayers;
        ShowCount();
        tutorial = true;
    }
    Show(gameStarting, false);
}

void GameManager::Start() {
    engine::World& w = world();
    miniMap = w.Find("GUI");
    Show(miniMap, true);
    popUpThisRoundMoney.clear();
    for (hunt::PopupThisRoundMoney* popup : w.FindObjectsOfType<hunt::PopupThisRoundMoney>())
        popUpThisRoundMoney.emplace_back(popup);
    if (!inMenu) {
        startTimer = 7;
        itemTimer = 2;
        // Keeps the position within the group of ten: 9 stays 9, 10 becomes 0 and 25 becomes 5,
        // which removes the marks c1 to c5. FinishGameOnce later compares this same value with 9.
        if (level > 9) level = (level - 10) % 10;
        for (int i = 1; i <= level; ++i)
            if (GameObject* mark = w.Find("c" + std::to_string(i))) w.Destroy(mark);
        // Counts the rounds begun: the third one offers x5 and later ones x7. ReceiveClaim reads
        // the factor back from the label, so these texts and the ones compared there must stay
        // identical.
        const int notReward = PlayerPrefs::GetInt("NotReward") + 1;
        PlayerPrefs::SetInt("NotReward", notReward);
        if (notReward == 3) SetText(w.Find("text_claim"), "AD x5");
        if (notReward > 3) SetText(w.Find("text_claim"), "AD x7");
    }
    if (tutorial) {
        // A timer already below zero together with stage 1 makes the first BeforeStart open the
        // round at once, with no waiting phase.
        startTimer = -0.01f;
        startingStage = 1;
        boxAir = w.Find("Box_air");
        EnemyTutor = w.Find("Enemy");
        arrowWeapon = w.Find("arrowWeapon");
        tutorialMove_ = w.Find("tutorialMove");
        tutor1_ = w.Find("tutor1");
        tutor2_ = w.Find("tutor2");
        tutor3_ = w.Find("tutor3");
        Show(boxAir, false);
        Show(EnemyTutor, false);
        Show(arrowWeapon, false);
    }
    _thisRoundMoney = w.FindObjectOfType<hunt::ThisRoundMoney>();
}

// Refreshes the shown gold first, so the labels follow a kill or a claim within a frame. The
// tutorial script runs beside the normal round flow, not in place of it.
void GameManager::Update() {
    const float dt = world().time().deltaTime;
    if (hunt::ThisRoundMoney* money = _thisRoundMoney.get()) {
        money->MoneyInThisRound = RoundGold();
        for (const auto& ref : popUpThisRoundMoney)
            if (hunt::PopupThisRoundMoney* popup = ref.get())
                if (engine::Text* text = popup->MoneyText.get())
                    text->text = std::to_string(RoundGold());
    }
    if (tutorial) Tutorial(dt);
    if (inMenu) return;
    if (!gameStarted)
        BeforeStart(dt);
    else
        AfterStart(dt);
}

// A small state machine on tutorStage. Stages -1 and 3 match no case, so the script rests there
// until code outside this method moves it on, as GetKill does by setting 5.
void GameManager::Tutorial(float dt) {
    engine::World& w = world();
    switch (tutorStage) {
        case 0:
            if (PointerPressed()) {
                if (GameObject* move = tutorialMove_.get()) w.Destroy(move);
                Show(boxAir, true);
                tutorStage = 1;
            }
            break;
        case 1:
            tutorTimer += dt;
            if (tutorTimer > 1.5f) {
                Show(arrowWeapon, true);
                if (GameObject* t = tutor1_.get()) t->transform().localPosition = {0, 240, 0};
                tutorStage = -1;
            }
            break;
        case 2:
            // Stage 5 counts on the same timer, so what stage 1 left in it is cleared here.
            tutorTimer = 0;
            Show(EnemyTutor, true);
            Show(arrowWeapon, false);
            if (GameObject* t = tutor1_.get()) w.Destroy(t);
            if (GameObject* enemy = EnemyTutor.get())
                if (Controll* c = enemy->GetComponent<Controll>()) c->speed = 5;
            if (GameObject* t = tutor2_.get()) t->transform().localPosition = {0, 240, 0};
            tutorStage = 3;
            break;
        case 5:
            tutorTimer += dt;
            if (tutorTimer > 2.5f && tutorTimer < 100) {
                tutorTimer = 100;  // one load
                w.LoadScene(games::kArenaScene);
            }
            break;
        default:
            break;
    }
}

// Two clocks run side by side: respTimer spaces the bots 0.05 to 0.31 s apart, and startTimer
// leads to the start. From its initial 7 the waiting phase lasts about 3.5 s, then the countdown
// appears.
void GameManager::BeforeStart(float dt) {
    engine::World& w = world();
    respTimer -= dt;
    startTimer -= dt;
    if (startingStage == 0 && startTimer < 3.5f) {
        startingStage = 1;
        Show(waitPlayers, false);
        Show(gameStarting, true);
        PlaySound("s_timer");
    }
    if (startingStage == 1) {
        // This line is reached every frame of the countdown, but NewItem changes the flag from 1
        // to 2 once the box is placed, which limits the boost to one weapon. With no drop zone the
        // flag stays 1 and the next frame tries again.
        if (PlayerPrefs::GetInt("WeaponStart") == 1) NewItem(engine::Random::Range(0, 4));
        // The cast cuts the fraction off, so 3.4 reads as 3 and the last second reads as 0.
        SetText(w.Find("t_textStarting"), std::to_string(static_cast<int>(startTimer)));
        if (startTimer <= 0) StartRound();
    }
    if (respTimer < 0) {
        respTimer = engine::Random::Range(0.05f, 0.31f);
        CreatePlayer();
    }
}

void GameManager::StartRound() {
    engine::World& w = world();
    PlaySound("s_startPlaying");
    if (!tutorial)
        if (GameObject* move = w.Find("tutorialMove")) w.Destroy(move);
    Show(waitPlayers, false);
    Show(gameStarting, false);
    gameStarted = true;
    // Fighters switch themselves off when they start; this is where those tagged "Player" begin to
    // act.
    for (GameObject* fighter : w.FindGameObjectsWithTag("Player"))
        if (Controll* c = fighter->GetComponent<Controll>()) {
            c->SetEnabled(true);
            c->startPlay = true;
        }
    // A normal round gets its first weapon here. After a boosted countdown the flag is 2, so no
    // further weapon drops, and the reset to 0 keeps the boost from carrying into the next round.
    if (PlayerPrefs::GetInt("WeaponStart") <= 0) NewItem(engine::Random::Range(0, 4));
    PlayerPrefs::SetInt("WeaponStart", 0);
}

void GameManager::AfterStart(float dt) {
    itemTimer -= dt;
    if (itemTimer < 0) {
        // Kinds 0 to 3 are weapons, so these timed drops draw from the others. Each drop lengthens
        // the pause before the next one by a second.
        NewItem(engine::Random::Range(4, static_cast<int>(Items.size())));
        itemTimerLonger += 1;
        itemTimer = itemTimerLonger;
    }
    if (gameFinished) return;
    // An endTimer of 0 means the fight is still on; the 0.01 starts the closing count and keeps
    // this test from running again. Both conditions are checked in the same frame, so a player who
    // falls together with the second-last fighter gets the failed screen.
    if (endTimer == 0) {
        if (countPlayers < 2) endTimer = 0.01f;
        GameObject* player = PlayerCharacter.get();
        // A killed fighter loses its body while its object may remain, so a missing Rigidbody also
        // counts as death.
        if (!player || !player->GetComponent<engine::Rigidbody>()) {
            playerDead = true;
            endTimer = 0.01f;
        }
    }
    if (endTimer == 0) return;
    Show(_screenFailed, playerDead);
    Show(_screenWin, !playerDead);
    for (const auto& label : _textEarned)
        if (engine::Text* t = label.get()) t->text = std::to_string(RoundGold());
    endTimer += dt;
    if (endTimer > 1.5f) {
        Show(miniMap, false);
        // The tutorial skips the settlement, so it pays no gold and raises no level.
        if (!tutorial) FinishGameOnce();
        endTimer = 0;
        gameFinished = true;
    }
}

void GameManager::CreatePlayer() {
    // BeforeStart may call this in the very frame in which StartRound ran; the flag stops a bot
    // from joining a running round.
    if (gameStarted || Skins.empty()) return;
    GameObject* point = RandomTagged("Respawn");
    // Each spawn uses up its point, so bots stop coming when the points run out.
    if (!point) return;
    engine::World& w = world();
    PlaySound("s_createPlayer");
    const auto& templ =
        Skins[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Skins.size())))];
    GameObject* bot = w.Instantiate(
        templ, point->transform().position() - engine::Vector3{0, 0.2f, 0}, transform().rotation());
    if (Controll* c = bot->GetComponent<Controll>()) c->Bot = true;
    point->SetTag("Untagged");
    w.Destroy(point);
    // Counted anew from the tag rather than raised by one, so the figure includes the player.
    countPlayers = static_cast<std::int32_t>(w.FindGameObjectsWithTag("Player").size());
    ShowCount();
}

void GameManager::ShowCount() {
    SetText(t_countPlayers.get(),
            std::to_string(countPlayers) + "/" + std::to_string(countPlayersMax));
}

GameObject* GameManager::RandomTagged(const char* tag) const {
    const std::vector<GameObject*> all = world().FindGameObjectsWithTag(tag);
    if (all.empty()) return nullptr;
    return all[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(all.size())))];
}

// Treats the zone as an upright box around its centre: at x 10 with a scale of 4 the drop lands
// between 8 and 12. Rotation and a parent's scale play no part, and the height is fixed at 0.
engine::Vector3 GameManager::DropPoint(const GameObject& zone) const {
    const engine::Vector3 c = zone.transform().position();
    const engine::Vector3 s = zone.transform().localScale;
    const float x = engine::Random::Range(c.x - s.x / 2, c.x + s.x / 2);
    const float z = engine::Random::Range(c.z - s.z / 2, c.z + s.z / 2);
    return {x, 0, z};
}

// Drops a box holding item num at a random place in a random zone. A weapon brings a second box
// with a non-weapon item from the same zone, except for the boost's weapon, which comes alone and
// is put on the player.
void GameManager::NewItem(std::int32_t num) {
    GameObject* zone = RandomTagged("ItemRespawn");
    if (!zone) return;
    engine::World& w = world();
    const bool weaponKind = num >= 0 && num <= 3;
    GameObject* box = w.Instantiate(BoxAir, DropPoint(*zone), transform().rotation());
    Scripts::BoxAir* air = box->GetComponent<Scripts::BoxAir>();
    if (!air) return;
    if (PlayerPrefs::GetInt("WeaponStart") == 1 && weaponKind) {
        if (GameObject* player = PlayerCharacter.get()) {
            box->transform().SetPosition(player->transform().position());
            if (Controll* c = player->GetComponent<Controll>()) c->bonusKillerTime = 7;
        }
        // The 2 marks the boost as delivered: it blocks a repeat in the countdown and the ordinary
        // first weapon in StartRound.
        PlayerPrefs::SetInt("WeaponStart", 2);
        air->SetItem(num);
        return;
    }
    air->SetItem(num);
    if (!weaponKind) return;
    GameObject* second = w.Instantiate(BoxAir, DropPoint(*zone), transform().rotation());
    if (auto* other = second->GetComponent<Scripts::BoxAir>())
        other->SetItem(engine::Random::Range(4, static_cast<int>(Items.size())));
}

void GameManager::SetPlayerPlace(GameObject& pl, bool bot) {
    Controll* c = pl.GetComponent<Controll>();
    if (!c) return;
    if (engine::Animator* a = c->animator.get()) a->SetEnabled(false);
    if (bot) return;
    // Lasting longer and killing more both pay: of 10 fighters with 4 left, 3 kills and a best row
    // of 2 give 10 + 3 + 2 - 4 + 5 = 16. The formula uses countPlayers as it stands now, so
    // calling GetKill before or after this shifts the result by one.
    goldEarn = countPlayersMax + c->killCount + c->killCountRowMax - countPlayers + 5;
    killCount = c->killCount;
}

// In the tutorial a single kill is enough to end the lesson: stage 5 shows the last hint and then
// loads the arena scene.
void GameManager::GetKill() {
    countPlayers -= 1;
    ShowCount();
    if (!tutorial) return;
    if (GameObject* t = tutor2_.get()) world().Destroy(t);
    if (GameObject* t = tutor3_.get()) t->transform().localPosition = {0, 85, 0};
    tutorStage = 5;
}

void GameManager::FinishGameOnce() {
    engine::World& w = world();
    services::UnifiedAdsManager::Instance()->ShowInterstitialAd();
    if (GameObject* finished = w.Find("GameFinished")) finished->transform().localPosition = {};
    if (Other::CameraMovement* camera = FollowCamera(w)) camera->ZoomTo(1, 19);
    if (countPlayers < 2) {
        // A survivor may be unarmed or armed, so both tags are searched. Dead fighters are passed
        // over because their place was settled when they died.
        for (const char* tag : {"Player", "Enemy"})
            for (GameObject* fighter : w.FindGameObjectsWithTag(tag))
                if (Controll* c = fighter->GetComponent<Controll>(); c && !c->dead()) {
                    SetPlayerPlace(*fighter, c->Bot);
                    // Removes the component alone, so the winner stays visible but no longer moves
                    // or fights.
                    w.Destroy(c);
                }
        if (!playerDead) PlaySound("s_victory");
    } else {
        SetText(w.Find("t_endStatus"), "YOU DEAD");
    }
    // Comes after the winner's placement, since SetPlayerPlace sets the gold that Pay reads. The
    // level rises after a defeat as well as after a victory.
    if (!goldEarned) {
        goldEarned = true;
        Pay();
        if (level == 9) {
            // The last position of a group steps over the next round number: a stored 9 becomes 11
            // and 19 becomes 21, so the menu's group goes from 1 to 2 and from 2 to 3.
            PlayerPrefs::SetInt("Level", PlayerPrefs::GetInt("Level") + 2);
            PlayerPrefs::SetInt("CurrentStage", PlayerPrefs::GetInt("CurrentStage") + 1);
        } else {
            PlayerPrefs::SetInt("Level", PlayerPrefs::GetInt("Level") + 1);
        }
    }
    // The winner was placed just now: the labels show its gold.
    for (const auto& label : _textEarned)
        if (engine::Text* t = label.get()) t->text = std::to_string(RoundGold());
}

void GameManager::Pay() {
    std::int32_t paidNow = 0;
    if (hunt::ThisRoundMoney* money = _thisRoundMoney.get()) {
        money->MoneyInThisRound = RoundGold();
        paidNow = money->PayIntoWallet();
    } else {
        // Pays just the part not yet paid, which lets Pay run again after a claim: if 16 were paid
        // and the round's gold is now 48, this adds 32.
        paidNow = std::max(0, RoundGold() - paid_);
        if (paidNow > 0) core::Wallet::Add(paidNow);
    }
    paid_ += paidNow;
    if (paidNow > 0) PlayerPrefs::SetInt("Gold", PlayerPrefs::GetInt("Gold") + paidNow);
}

void GameManager::ReceiveClaim() {
    // A factor other than 1 means a claim was already taken, so a second reward changes nothing.
    if (claimFactor != 1) return;
    claimFactor = 3;
    if (GameObject* label = world().Find("text_claim"))
        if (auto* text = label->GetComponent<engine::Text>()) {
            if (text->text == "AD x5") claimFactor = 5;
            if (text->text == "AD x7") claimFactor = 7;
        }
    // Its button goes: another ad would pay nothing.
    if (GameObject* button = world().Find("b_claim")) button->SetActive(false);
    // A claim that arrives before the settlement just leaves its factor behind, and FinishGameOnce
    // pays the raised sum in one go. Afterwards the difference has to be paid here.
    if (goldEarned) Pay();
    for (const auto& label : _textEarned)
        if (engine::Text* t = label.get()) t->text = std::to_string(RoundGold());
}

void GameManager::ButtonClaim3() {
    RequestReward({"claim_x3", 0});
}

void GameManager::ButtonNewGame() {
    if (services::AppodialAdsManager* mediation = services::AppodialAdsManager::Existing())
        mediation->AppodialShowInterstitial();
    ButtonPlay();
}

void GameManager::ButtonPlay() {
    PlaySound("s_click");
    GameObject* offer = world().Find("rewardWindow2");
    // Without the boost offer in the scene the next game starts, so "Play again" never does
    // nothing.
    if (PlayerPrefs::GetInt("StartGameCount") < 3 || !offer) {
        ButtonNoThx();
        return;
    }
    PlaySound("s_rewardWindow");
    offer->SendMessage("ShowRewardWindow", engine::SendMessageOptions::DontRequireReceiver);
}

void GameManager::ButtonNoThx() {
    StartNextGame(*this);
}

void GameManager::ButtonRateIt() {
    engine::Links::OpenURL(engine::ServiceSettings::Get(engine::ServiceSettings::kStorePageUrl));
    PlayerPrefs::SetInt("RatePlayedGame", 99999);
    if (GameObject* window = world().Find("RateUsWindow")) world().Destroy(window);
    world().LoadScene(games::kArenaScene);
}

// Unlike ButtonRateIt this stores nothing, and it asks "ADS" for an interstitial before loading
// the same scene.
void GameManager::ButtonNoRate() {
    engine::World& w = world();
    if (GameObject* window = w.Find("RateUsWindow")) w.Destroy(window);
    if (GameObject* ads = w.Find("ADS"))
        ads->SendMessage("ShowInterstitial", std::string("finished_game"),
                         engine::SendMessageOptions::DontRequireReceiver);
    w.LoadScene(games::kArenaScene);
}

void GameManager::ButtonCloseRate() {
    ButtonNoRate();
}

}  // namespace Minigames::Skarnvale::Scripts
