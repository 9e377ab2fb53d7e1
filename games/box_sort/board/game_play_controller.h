#pragma once

#include <vector>

#include "engine/engine.h"
#include "games/box_sort/board/movement.h"

namespace box_sort {

class Box;
class DataController;
class GraphicController;
class Imposter;

/// The rules of the puzzle scene: the board's dimensions, the move in progress (idle, or a figure
/// lifted from `currentBox`), the undo stack, the drop rule, the win test and the level end, the
/// replay, the next level and the extra box. The boxes' tap handler drives it; the screen's
/// buttons call its undo, replay, next level and extra box. Every scene reference may be empty:
/// what it would reach is then skipped.
class GamePlayController : public engine::Component {
public:
    engine::Ref<box_sort::DataController> DataController;
    engine::Ref<box_sort::GraphicController> GraphicController;
    int numberRows = 1;
    int maxBoxPerRow = 6;
    int maxValueCols = 4;
    int numberCols = 0;
    int maxCols = 0;
    int numberColors = 4;
    std::vector<Movement> movementSaveStack;
    bool isPeeking = false;
    engine::Ref<Box> currentBox;
    engine::Ref<Box> selectedBox;
    engine::Ref<Imposter> selectedImposter;

    bool IsPeeking() const { return isPeeking; }
    void SetIsPeeking(bool value) { isPeeking = value; }

    /// Whether dropping the lifted figure on `selectedBox` is refused: an empty box takes any
    /// figure; a full one, the same box, or a different top colour refuse.
    bool isCancelHandle() const;
    /// Records the drop just made.
    void SaveLastMove();
    void ResetPeeking();
    /// Undoes the last move and spends one stored rewind; nothing without a move to undo.
    void RewindPlay();
    /// The number of done boxes equals `maxCols`.
    bool isWinning() const;
    /// The level end when the level is won: the next level stored and saved at once, the win
    /// sound, and 2 s later the board taken back to the pool and the rating panel (after the
    /// 5th and every 15th level) or the winning canvas.
    void Winning();
    /// Reloads the active scene for the stored level.
    void NextLevel();
    /// Clears the board's state and reloads the active scene for the same level.
    void Replay();
    /// The extra empty box, once per level and never on the tutorial level.
    void AddOneBox();

    static constexpr float kLevelEndDelay = 2;

private:
    void SetDefault();
    void ResetAndUpdateGameManager();
    bool isGetToDestinationLevel() const;
    void ReloadActiveScene();
};

}  // namespace box_sort
