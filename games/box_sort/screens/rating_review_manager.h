#pragma once

#include "engine/engine.h"
#include "games/box_sort/template/singleton_mono_dont_destroy.h"

namespace box_sort {

/// The rate-us panel after some wins, and the sorry panel after the player declines. Its panels
/// may be empty (a manager made on first use): they are then skipped.
class RatingReviewManager : public game_template::SingletonMonoDontDestroy<RatingReviewManager> {
public:
    engine::Ref<engine::GameObject> ratingReviewPanel;
    engine::Ref<engine::GameObject> sorryReviewPanel;

    void EnableRatingReviewPanel();
    void UnableRatingReviewPanel();
    /// The sorry panel in place of the rating panel.
    void DontRate();
    /// Both panels hidden at once, the winning canvas shown a frame later.
    void MoveToWinningCanvas();
    /// Opens the store page (the setting "links.store_page"), then `MoveToWinningCanvas`.
    void GoToRate();

private:
    void EnableSorryReviewPanel();
    void UnableSorryReviewPanel();
};

}  // namespace box_sort
