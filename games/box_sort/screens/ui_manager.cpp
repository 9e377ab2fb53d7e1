/*
 * Runs the reduced screen: the menu, replay, the extra box, the two switches and the way home.
 * `Start` attaches the menu button and brings the widgets in line with the flags; after that each
 * switch flips its flag, refreshes through `SetDefaultGUI` and saves the value. Game actions go
 * through the current `GameController` and are skipped when it has no rules.
 */
#include "games/box_sort/screens/ui_manager.h"

#include "engine/platform/handheld.h"
#include "engine/store/player_prefs.h"
#include "games/box_sort/board/game_play_controller.h"
#include "games/box_sort/progress/game_controller.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/scene_loader.h"
#include "games/box_sort/template/extensions.h"
#include "services/ads/ad_manager.h"

namespace Minigames::Skarnvale::Scripts {

using box_sort::GameController;
using box_sort::GameManager;
using box_sort::GamePlayController;

namespace {

GamePlayController* Rules() {
    GameController* controller = GameController::Ins.get();
    return controller ? controller->gamePlayController.get() : nullptr;
}

}  // namespace

void UIManager::Start() {
    if (engine::Button* button = MenuButton.get()) {
        // The handler holds a `Ref` and tests it, so a click after this controller is gone has no
        // effect.
        engine::Ref<UIManager> self = this;
        button->onClick.Subscribe(this, [self] {
            if (UIManager* m = self.get()) m->ActivatingMenu();
        });
    }
    SetDefaultGUI();
}

// Reads both flags and rewrites both icons and all volumes, so it can be called again at any time
// with the same result.
void UIManager::SetDefaultGUI() {
    if (engine::Image* img = soundImg.get()) img->sprite = soundImgSprite[isSoundTurnOn ? 1 : 0];
    for (const engine::Ref<engine::AudioSource>& source : allSound)
        if (source) source->volume = isSoundTurnOn ? 1.0f : 0.0f;
    if (engine::Image* img = vibrateImg.get()) img->sprite = vibrateImgSprite[canVibrate ? 1 : 0];
}

void UIManager::PlayClickBoxSound() {
    if (isSoundTurnOn && !click().IsNull())
        engine::SoundEvents::PlayOneShot(click(), engine::Vector3::zero());
}

void UIManager::ActivatingMenu() {
    PlayClickBoxSound();
    if (engine::GameObject* panel = menuPanel.get()) panel->SetActive(true);
}

void UIManager::HideMenu() {
    if (engine::GameObject* panel = menuPanel.get()) panel->SetActive(false);
}

void UIManager::Replay() {
    PlayClickBoxSound();
    if (GamePlayController* rules = Rules()) rules->Replay();
}

void UIManager::AddOneBox() {
    if (GamePlayController* rules = Rules()) rules->AddOneBox();
}

void UIManager::TurnOnOffSound() {
    PlayClickBoxSound();
    // The flag must flip before `SetDefaultGUI`, which reads it; the click above still follows the
    // old state.
    isSoundTurnOn = !isSoundTurnOn;
    SetDefaultGUI();
    engine::SecurePrefs::SetBool(GameManager::kSoundKey, isSoundTurnOn);
}

void UIManager::TurnOnOffVibrate() {
    PlayClickBoxSound();
    canVibrate = !canVibrate;
    SetDefaultGUI();
    engine::SecurePrefs::SetBool(GameManager::kVibrateKey, canVibrate);
}

// Only the state at the time of the call counts; a later switch-off does not stop the pending
// vibration.
void UIManager::Vibrating() {
    if (!canVibrate) return;
    game_template::Extensions::StartDelayMethod(*this, 0.5f, [] { engine::Handheld::Vibrate(); });
}

void UIManager::OnHomeButtonClicked() {
    box_sort::Scene_Loader* loader = box_sort::Scene_Loader::Instance();
    // Checked before the ad manager is removed, so a failed attempt to leave keeps the scene
    // intact.
    if (!loader) return;
    if (services::AdManager* ads = services::AdManager::Instance.get()) ads->DestroyThis();
    loader->ChangeScene(box_sort::GUIManager::kMenuScene);
}

}  // namespace Minigames::Skarnvale::Scripts
