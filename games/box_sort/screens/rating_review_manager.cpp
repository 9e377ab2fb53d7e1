/*
 * Moves the player from the rating question, by way of the sorry panel if they decline, to the
 * winning canvas. Both answers end in `MoveToWinningCanvas`, which hides both panels whichever was
 * open.
 */
#include "games/box_sort/screens/rating_review_manager.h"

#include "engine/platform/links.h"
#include "engine/platform/service_settings.h"
#include "games/box_sort/screens/gui_manager.h"
#include "games/box_sort/template/extensions.h"

namespace box_sort {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void RatingReviewManager::EnableRatingReviewPanel() {
    SetActive(ratingReviewPanel, true);
}
void RatingReviewManager::UnableRatingReviewPanel() {
    SetActive(ratingReviewPanel, false);
}
void RatingReviewManager::EnableSorryReviewPanel() {
    SetActive(sorryReviewPanel, true);
}
void RatingReviewManager::UnableSorryReviewPanel() {
    SetActive(sorryReviewPanel, false);
}

void RatingReviewManager::DontRate() {
    EnableSorryReviewPanel();
    UnableRatingReviewPanel();
}

void RatingReviewManager::MoveToWinningCanvas() {
    UnableRatingReviewPanel();
    UnableSorryReviewPanel();
    // The controller is looked up when the delayed call runs, and `Existing` does not create one,
    // so nothing happens if it is gone by then.
    game_template::Extensions::StartDelayMethod(*this, 0, [] {
        if (GUIManager* gui = GUIManager::Existing()) gui->ActivatingWinningCanvas();
    });
}

void RatingReviewManager::GoToRate() {
    // The store is opened first, so the player comes back to the winning canvas.
    engine::Links::OpenURL(engine::ServiceSettings::Get(engine::ServiceSettings::kStorePageUrl));
    MoveToWinningCanvas();
}

}  // namespace box_sort
