/*
 * Turns the full screen's button clicks into actions on the rules, the saved switches, the ad
 * manager and the scene loader, and shows the results in the widgets. The rules are looked up
 * through the current `GameController` for each action, so no pointer to them is kept here. Level
 * and rewind count come from `GameManager`, and `SetDefaultGUI` must be called again after they
 * change. Rewarded actions are stored in the ad manager first and run only when it calls them.
 */
#include "games/box_sort/screens/gui_manager.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/platform/handheld.h"
#include "engine/store/player_prefs.h"
#include "games/box_sort/board/game_play_controller.h"
#include "games/box_sort/progress/game_controller.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/scene_loader.h"
#include "games/box_sort/template/extensions.h"
#include "services/ads/ad_manager.h"

namespace box_sort {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Null when there is no game controller or it has no rules; callers must test the result.
GamePlayController* Rules() {
    GameController* controller = GameController::Ins.get();
    return controller ? controller->gamePlayController.get() : nullptr;
}

}  // namespace

bool GUIManager::IsShown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

void GUIManager::PlayEvent(const engine::EventReference& event) const {
    // A controller made on first use has no events: nothing to play.
    if (isSoundTurnOn && !event.IsNull())
        engine::SoundEvents::PlayOneShot(event, engine::Vector3::zero());
}

// Shows the given state without touching `isSoundTurnOn`; the caller updates the flag.
void GUIManager::ShowSoundState(bool on) {
    if (engine::Image* img = soundImg.get()) img->sprite = soundImgSprite[on ? 1 : 0];
    for (const engine::Ref<engine::AudioSource>& source : allSound)
        if (source) source->volume = on ? 1.0f : 0.0f;
}

void GUIManager::ShowVibrateState(bool on) {
    if (engine::Image* img = vibrateImg.get()) img->sprite = vibrateImgSprite[on ? 1 : 0];
}

void GUIManager::SetDefaultGUI() {
    GameManager* manager = GameManager::Instance();
    // Levels count from 0, so `currentLevel` 0 reads "Level 1".
    if (engine::Text* t = levelText.get())
        t->text = fmt::format("Level {}", manager->currentLevel + 1);
    const int rewinds = manager->numberRewinds();
    if (engine::Text* t = rewindText.get()) t->text = std::to_string(rewinds);
    ShowSoundState(isSoundTurnOn);
    ShowVibrateState(canVibrate);
    // This only ever shows the offer. Hiding it again is left to the callers, such as the reward
    // in `WatchVideo2`.
    if (rewinds == 0) SetActive(videoGO, true);
}

void GUIManager::ActivatingMenu() {
    PlayClickBoxSound();
    SetActive(menuPanel, true);
}

void GUIManager::HideMenu() {
    SetActive(menuPanel, false);
}

void GUIManager::EnableWatchingVideo() {
    SetActive(videoGO, true);
}

bool GUIManager::isEnbleToRewind() const {
    return GameManager::Instance()->numberRewinds() > 0;
}

void GUIManager::WatchVideo2() {
    services::AdManager* ads = services::AdManager::Instance.get();
    if (!ads) {
        engine::Log::Info("No ad manager: the rewinds cannot be refilled by a video", this);
        return;
    }
    // Set before the ad is shown, so the reward finds its action. `WatchVideo3` uses the same
    // field, so the latest offer replaces the earlier one.
    ads->RewardAction = [] {
        GUIManager* gui = GUIManager::Existing();
        if (!gui) return;
        // The count is stored before `SetDefaultGUI` reads it; the other way round the label would
        // still show the old number.
        GameManager::Instance()->SetNumberRewinds(GameManager::kDefaultRewinds);
        gui->SetDefaultGUI();
        SetActive(gui->videoGO, false);
    };
    ads->ShowRewardAd();
}

void GUIManager::WatchVideo3() {
    PlayClickBoxSound();
    GameManager* manager = GameManager::Instance();
    // The box is refused on the tutorial level, so no video is offered for it there.
    if (manager->isAddBox || manager->currentLevel == 0) return;
    services::AdManager* ads = services::AdManager::Instance.get();
    if (!ads) {
        engine::Log::Info("No ad manager: the extra box cannot be given for a video", this);
        return;
    }
    // Captures nothing, so rules that went away while the video ran are simply not found.
    ads->RewardAction = [] {
        if (GamePlayController* rules = Rules()) rules->AddOneBox();
    };
    ads->ShowRewardAd();
}

void GUIManager::Replay() {
    PlayClickBoxSound();
    SetActive(videoGO, false);
    if (GamePlayController* rules = Rules()) rules->Replay();
}

// With rewinds left but no saved move, only the click is heard. At 0 the offer appears and the
// video is requested at once. The count is not lowered here.
void GUIManager::Rewind() {
    PlayClickBoxSound();
    const int rewinds = GameManager::Instance()->numberRewinds();
    if (rewinds > 0) {
        GamePlayController* rules = Rules();
        if (rules && !rules->movementSaveStack.empty()) rules->RewindPlay();
    } else if (rewinds == 0) {
        SetActive(videoGO, true);
        WatchVideo2();
    }
}

void GUIManager::AddOneBox() {
    if (GamePlayController* rules = Rules()) rules->AddOneBox();
}

// The click plays while the old state still holds: switching off is heard, switching on is silent.
void GUIManager::TurnOnOffSound() {
    PlayClickBoxSound();
    ShowSoundState(!isSoundTurnOn);
    isSoundTurnOn = !isSoundTurnOn;
    engine::SecurePrefs::SetBool(GameManager::kSoundKey, isSoundTurnOn);
}

void GUIManager::TurnOnOffVibrate() {
    PlayClickBoxSound();
    ShowVibrateState(!canVibrate);
    canVibrate = !canVibrate;
    engine::SecurePrefs::SetBool(GameManager::kVibrateKey, canVibrate);
}

// The switch is checked now, not after the delay, so turning it off within the 0.5 s does not
// cancel a vibration already started.
void GUIManager::Vibrating() {
    if (!canVibrate) return;
    game_template::Extensions::StartDelayMethod(*this, 0.5f, [] { engine::Handheld::Vibrate(); });
}

void GUIManager::ActivatingWinningCanvas() {
    SetActive(winningCanvasPanel, true);
}

void GUIManager::EndWinningCanvas() {
    SetActive(winningCanvasPanel, false);
}

void GUIManager::NextLevel() {
    PlayClickBoxSound();
    SetDefaultGUI();
    SetActive(winningCanvasPanel, false);
    if (GamePlayController* rules = Rules()) rules->NextLevel();
}

void GUIManager::OnHomeButtonClicked() {
    // The loader first: without one nothing may be torn down.
    Scene_Loader* loader = Scene_Loader::Instance();
    if (!loader) return;
    // Destroys the whole object that carries the ad manager, not just the component, before the
    // scene change is requested.
    if (services::AdManager* ads = services::AdManager::Instance.get())
        engine::Destroy(&ads->gameObject());
    loader->ChangeScene(kMenuScene);
}

}  // namespace box_sort
