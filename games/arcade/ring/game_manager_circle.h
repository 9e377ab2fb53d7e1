#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"

namespace arcade {

/// The ring game's round: frozen until the start button, then the track scrolls one unit a
/// frame, the score rises every 2 s of game time and the game speeds up at each level, until the
/// ring touches a stick. The score is paid into the wallet once, at that end.
class GameManager_Circle : public engine::Component {
public:
    engine::Ref<engine::GameObject> StartPanel;
    /// Its child "Score" shows the final score.
    engine::Ref<engine::GameObject> EndPanel;
    engine::Ref<engine::Text> Score;
    /// The track: the sticks are its children.
    engine::Ref<engine::GameObject> Sticks;
    /// One stick, its pivot at its near end and its child 0 at its far end (one local unit on).
    engine::Prefab StickPref;

    /// Chooses how the next stick is tilted: off, every stick tilts down; on, the tilts alternate.
    bool border = false;
    std::int32_t k = 0;
    std::int32_t n = 1;
    std::int32_t score = 0;

    void StartGame();
    void MoveTrack();
    void ChangeScore();
    /// A stick left a border of `type` (`Type2` as an integer).
    void BorderExit(engine::GameObject& OldStick, int type);
    void EndGame();
    void RestartGame();

    bool ended() const { return ended_; }

protected:
    void Start() override;

private:
    bool ended_ = false;
};

}  // namespace arcade
