#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"

namespace engine {
class Animator;
}

namespace hunt {

/// A crewmember's alive flag (on every crewmember). `Killed` turns it into a body for the rest of
/// the round: not alive, logged "Killed", animator flag "Killed" set, navigation agent disabled,
/// tagged "Dead", appended to the body lists of the crewmembers still alive, and the win check
/// run. Bodies stay in the scene. Call it only on a living crewmember (`PlayerKillController::Kill`
/// makes sure of that).
class PlayerKillDetector : public engine::Component {
public:
    bool isAlive = true;
    /// Set by the crew vision that finds this body: a body opens the vote once.
    bool reported = false;

    void Killed();
    /// Tags the crewmember "Dead" (for an animation event).
    void ChangeTag();
    /// Appends this crewmember to the `EnemyVision::target` list of every active object tagged
    /// "Crewmember".
    void BodyPosition();
    /// The win check on the scene's active `WinPanel` (for an animation event).
    void WinPanelActivation();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Animator> _anim;
};

}  // namespace hunt
