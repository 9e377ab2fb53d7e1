#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

/// The end of a hunt round (one per round scene). The round ends when one of its end panels
/// shows (the win, the coins collected after time is up, the defeat after an ejection); from then
/// on nothing of the round acts behind the panel: no timer runs out, no crewmember sees a body,
/// no vote is held, no continue offer opens or pays.
///
/// `End` runs once (later calls do nothing): it switches off every component of `stopped` and
/// hides every object of `hidden`, in list order. The end panels call it through `EndsTheRound`
/// the moment they show, so nothing of the round gets a step between the end and its stop. A
/// round begins again only with a new load of its scene.
class RoundEnd : public engine::Component {
public:
    /// Switched off at the end: the timer, the crew's sight, the decision, the continues' ad
    /// units, the ejection's end. Set in the scene.
    std::vector<engine::Ref<engine::Component>> stopped;
    /// Hidden at the end: the decision panel, the continue offers, the time-over panel. Set in
    /// the scene; never an end panel.
    std::vector<engine::Ref<engine::GameObject>> hidden;

    bool ended() const { return ended_; }
    void End();

private:
    bool ended_ = false;
};

/// On each end panel of a round: its showing ends the round of its scene (`RoundEnd::End` on the
/// scene's `RoundEnd`; nothing without one).
class EndsTheRound : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace hunt
