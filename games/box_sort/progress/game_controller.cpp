/*
 * Starts the puzzle scene from the stored progress, then runs the tutorial's pointing hand each
 * frame. `Start` reads the level, hands the switches to the screen controller, loads the map and
 * refreshes the screen last. The tutorial steps only change `currentPos`; the glide in `Update`
 * picks it up when it next starts over.
 */
#include "games/box_sort/progress/game_controller.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/time.h"
#include "engine/store/player_prefs.h"
#include "games/box_sort/board/data_controller.h"
#include "games/box_sort/board/game_play_controller.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/screens/gui_manager.h"

namespace box_sort {

void GameController::Awake() {
    Ins = this;
}

void GameController::Start() {
    GameManager* manager = GameManager::Instance();
    manager->currentLevel = engine::SecurePrefs::GetInt(GameManager::kLevelKey, 0);
    if (manager->currentLevel == 0) {
        isTutorialLevel = true;
        // Stored before the reads below, so on level 0 both switches come back true whatever the
        // store held.
        engine::SecurePrefs::SetBool(GameManager::kSoundKey, true);
        engine::SecurePrefs::SetBool(GameManager::kVibrateKey, true);
    }
    GUIManager* gui = GUIManager::Instance();
    gui->isSoundTurnOn = engine::SecurePrefs::GetBool(GameManager::kSoundKey, false);
    gui->canVibrate = engine::SecurePrefs::GetBool(GameManager::kVibrateKey, false);
    engine::Log::Info(fmt::format("isSoundTurnOn {}", gui->isSoundTurnOn), this);
    if (GamePlayController* rules = gamePlayController.get())
        if (DataController* data = rules->DataController.get()) data->LoadMap();
    gui->SetDefaultGUI();
}

void GameController::Update() {
    if (isTutorialLevel && tutorialHand) MoveHand();
}

void GameController::MoveHand() {
    engine::Transform& hand = tutorialHand->transform();
    const float dt = engine::Time::deltaTime();
    // Glides for about a second, some 0.5 units left and up, then snaps back to `currentPos` and
    // starts over.
    if (resetTime > 0) {
        hand.SetPosition(hand.position() + engine::Vector3(-kHandSpeed * dt, kHandSpeed * dt, 0));
        resetTime -= dt;
    } else {
        hand.SetPosition(currentPos);
        resetTime = 1;
    }
}

// Takes an entry of 0 or more; one past the list's end, or an empty one, leaves `currentPos` as it
// was.
void GameController::HandTo(int entry) {
    if (entry < static_cast<int>(posList.size()))
        if (engine::GameObject* p = posList[static_cast<std::size_t>(entry)].get())
            currentPos = p->transform().position();
}

void GameController::SetupTutorial() {
    HandTo(0);
}

void GameController::SetHandToCurrentBox() {
    HandTo(0);
}

void GameController::SetHandToSelectedBox() {
    HandTo(1);
}

}  // namespace box_sort
