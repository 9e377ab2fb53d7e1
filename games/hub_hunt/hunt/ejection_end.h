#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

class Decision_Script;

/// Ends the round on the lost panel after an ejection the player did not continue from: when
/// the decision's continue panel has closed and the decision is still under way `kGrace` seconds
/// of game time later, the lost panel is shown. The grace covers a continue by ad, which closes
/// the panel at once and ends the decision only when the ad's reward arrives (the game is paused
/// while the ad shows). Nothing happens while one of `endPanels` shows: a round already won or
/// collected does not turn into a loss.
class EjectionEnd : public engine::Component {
public:
    static constexpr double kGrace = 0.5;

    /// Set in the scene.
    engine::Ref<Decision_Script> decision;
    engine::Ref<engine::GameObject> continuePanel;
    engine::Ref<engine::GameObject> lostPanel;
    std::vector<engine::Ref<engine::GameObject>> endPanels;

protected:
    void Update() override;

private:
    bool Undecided() const;
    bool RoundEnded() const;

    bool continueWasShown_ = false;
    bool pending_ = false;
    double closedAt_ = 0;
};

}  // namespace hunt
