#pragma once

#include <vector>

#include "engine/engine.h"

namespace box_sort {

class GamePlayController;

/// The puzzle scene's controller, reached as `Ins`: starts the level when the scene starts (the
/// stored level, the tutorial's switches, the screen) and glides the tutorial hand.
///
/// Start-up: the stored "Level" becomes the current level; on level 0 the tutorial is on and
/// both switches are stored true; the screen controller takes the stored switches; the board is
/// built; the screen refreshed.
class GameController : public engine::Component {
public:
    static inline engine::Ref<GameController> Ins;

    engine::Ref<GamePlayController> gamePlayController;
    /// The pointing hand; removing it means destroying its parent object.
    engine::Ref<engine::GameObject> tutorialHand;
    float resetTime = 1;
    /// Entry 0 at the box to lift from, entry 1 at the box to drop on.
    std::vector<engine::Ref<engine::GameObject>> posList;
    engine::Vector3 currentPos;
    bool isTutorialLevel = false;

    void SetupTutorial();
    void SetHandToCurrentBox();
    void SetHandToSelectedBox();

    /// The hand's glide: up and to the left at this many units a second on each axis.
    static constexpr float kHandSpeed = 0.5f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveHand();
    void HandTo(int entry);
};

}  // namespace box_sort
