/*
 * Keeps the state of the move in progress and decides what may be dropped, undone and won. A
 * lifted figure is described by currentBox, selectedBox and selectedImposter together. A drop is
 * judged by isCancelHandle, recorded by SaveLastMove and then cleared by ResetPeeking, which has
 * to come last because the record is made from those same references. RewindPlay fills them in
 * reverse to play a recorded move backwards. Winning stores the next level number, and a scene
 * reload builds whichever level is stored.
 */
#include "games/box_sort/board/game_play_controller.h"

#include "engine/pool/object_pool.h"
#include "engine/store/player_prefs.h"
#include "games/box_sort/board/box.h"
#include "games/box_sort/board/data_controller.h"
#include "games/box_sort/board/imposter.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/screens/graphic_controller.h"
#include "games/box_sort/screens/gui_manager.h"
#include "games/box_sort/screens/rating_review_manager.h"
#include "games/box_sort/template/extensions.h"
#include "services/analytics/game_analytics.h"

namespace box_sort {

// The order of the tests matters: an empty target accepts before any colour is compared, and a
// full one refuses even a matching colour. With four slots, a box of three figures topped by id 2
// takes a lifted id 2 and refuses id 5. A missing target or top figure counts as a refusal.
bool GamePlayController::isCancelHandle() const {
    const Box* target = selectedBox.get();
    const Box* giving = currentBox.get();
    if (!target) return true;
    const int n = target->Count();
    if (n == 0) return false;
    if (n >= maxValueCols) return true;
    if (target == giving || !giving) return true;
    const Imposter* mine = giving->Top();
    const Imposter* theirs = target->Top();
    return !mine || !theirs || mine->id != theirs->id;
}

void GamePlayController::SaveLastMove() {
    movementSaveStack.emplace_back(currentBox, selectedBox, selectedImposter);
}

void GamePlayController::ResetPeeking() {
    isPeeking = false;
    currentBox.Reset();
    selectedBox.Reset();
    selectedImposter.Reset();
}

void GamePlayController::RewindPlay() {
    if (movementSaveStack.empty()) return;
    // A figure that is lifted when undo is pressed is let down first, since the state below is
    // about to be overwritten.
    if (Box* lifted = currentBox.get()) {
        lifted->TurnOffEffectRight();
        if (Imposter* figure = selectedImposter.get()) figure->PlayAnimation(Imposter::kFall);
    }
    // Copied, because the pop destroys the entry on the stack.
    const Movement last = movementSaveStack.back();
    movementSaveStack.pop_back();
    Box* origin = last.currentBox.get();
    Box* moved = last.targetBox.get();
    if (origin && moved && moved->Top()) {
        // Sets up the move in reverse: after a drop from A onto B, B becomes the giving box and A
        // the receiving one. moveItem reads this state, so it must be set before the call.
        selectedImposter = moved->Top();
        currentBox = moved;
        selectedBox = origin;
        isPeeking = true;
        if (Imposter* figure = last.imposter.get()) figure->MoveToTop(0, 0.25f);
        moved->moveItem(moved, *origin, selectedImposter.get());
    }
    ResetPeeking();
    GameManager* manager = GameManager::Instance();
    manager->SetNumberRewinds(manager->numberRewinds() - 1);
    GUIManager::Instance()->SetDefaultGUI();
}

bool GamePlayController::isWinning() const {
    const box_sort::GraphicController* graphics = GraphicController.get();
    if (!graphics) return false;
    int done = 0;
    for (const engine::Ref<Box>& box : graphics->Boxes)
        if (box && box->isDoneBox()) ++done;
    // Needs an exact match: on the generated board maxCols is 9, so nine of the eleven boxes must
    // be done.
    return done == maxCols;
}

// Winning asks this after the level number has been raised, so 5 means that levels 0 to 4 are
// finished.
bool GamePlayController::isGetToDestinationLevel() const {
    const int level = GameManager::Instance()->currentLevel;
    return level == 5 || level % 15 == 0;
}

void GamePlayController::ResetAndUpdateGameManager() {
    GameManager* manager = GameManager::Instance();
    manager->currentLevel += 1;
    // Frees the extra box for the next level, as AddOneBox refuses while this flag is set.
    manager->isAddBox = false;
    GUIManager* gui = GUIManager::Instance();
    gui->PlayWinningSound();
    if (engine::GameObject* video = gui->videoGO.get()) video->SetActive(false);
    // Saved at once: a win must not be lost to a crash before the store's next save.
    engine::SecurePrefs::SetInt(GameManager::kLevelKey, manager->currentLevel);
    engine::SecurePrefs::Save();
    movementSaveStack.clear();
}

void GamePlayController::Winning() {
    if (!isWinning()) return;
    ResetAndUpdateGameManager();
    StartRoutine(
        game_template::Extensions::Delay(kLevelEndDelay, [] { engine::ObjectPool::DespawnAll(); }));
    // Evaluated now and captured by value, so the delayed routine acts on the level just won.
    const bool rating = isGetToDestinationLevel();
    StartRoutine(game_template::Extensions::Delay(kLevelEndDelay, [rating] {
        if (rating) {
            if (engine::GameObject* panel =
                    RatingReviewManager::Instance()->ratingReviewPanel.get())
                panel->SetActive(true);
        } else {
            GUIManager::Instance()->ActivatingWinningCanvas();
        }
    }));
    Analytics::GameAnalytics::LevelUp(GameManager::Instance()->currentLevel);
}

// Passes no level along: the board builder reads the stored one. The same reload therefore serves
// NextLevel, after a win has raised the number, and Replay, which leaves it unchanged.
void GamePlayController::ReloadActiveScene() {
    engine::World& w = world();
    if (engine::Scene* active = w.GetActiveScene())
        w.LoadScene(active->buildIndex(), engine::LoadSceneMode::Single);
}

void GamePlayController::NextLevel() {
    ReloadActiveScene();
}

void GamePlayController::Replay() {
    isPeeking = false;
    if (box_sort::GraphicController* graphics = GraphicController.get())
        graphics->SetDefaultAnimation();
    movementSaveStack.clear();
    // A replay starts without the extra box, so it may be added again.
    GameManager::Instance()->isAddBox = false;
    GUIManager::Instance()->SetDefaultGUI();
    ReloadActiveScene();
}

void GamePlayController::AddOneBox() {
    GameManager* manager = GameManager::Instance();
    if (manager->currentLevel == 0 || manager->isAddBox) return;
    manager->isAddBox = true;
    if (box_sort::DataController* data = DataController.get()) data->AddOneBox();
}

void GamePlayController::SetDefault() {
    isPeeking = false;
    if (box_sort::GraphicController* graphics = GraphicController.get())
        graphics->SetDefaultAnimation();
    movementSaveStack.clear();
}

}  // namespace box_sort
