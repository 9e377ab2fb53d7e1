#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace hunt {

class Decision_Script;

/// Ends the round on the lost panel after an ejection the player did not continue from: when
/// the decision's continue panel closes while that decision is still under way (its countdown
/// ran out), the lost panel is shown. A continue ends the decision in the same callback that
/// closes the panel, so the check runs once a frame, after both.
class EjectionEnd : public engine::Component {
public:
    /// Set in the scene.
    engine::Ref<Decision_Script> decision;
    engine::Ref<engine::GameObject> continuePanel;
    engine::Ref<engine::GameObject> lostPanel;

protected:
    void Update() override;

private:
    bool continueWasShown_ = false;
};

}  // namespace hunt
