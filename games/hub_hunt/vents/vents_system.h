#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {
class ThirdPersonController;
}

namespace hunt {

class ArrowsManager;
class Vent;

/// One vent network. Standing on one of its vents shows `VentUIButton`; pressing it takes the
/// imposter in: the round's buttons and every child of the imposter's object are hidden, the
/// walker is switched off with speed 0, and the exit button and one arrow per other vent are
/// shown. Arrows travel between the vents, the exit button brings the imposter out at the vent
/// where it is, walking at speed 6. The walker is switched on again 0.5 s after going in or
/// travelling ("EnableController"), still at speed 0 while inside.
///
/// Pressing the enter button while inside does nothing: the button stays shown because the
/// vent's contact keeps offering the network.
class VentsSystem : public engine::Component {
public:
    /// The round's buttons hidden while inside. Set in the scene.
    std::vector<engine::Ref<engine::GameObject>> ButtonsForDisable;
    /// The enter button (an object with a `Button`). Set in the scene.
    engine::Ref<engine::GameObject> VentUIButton;
    /// The exit button (an object with a `Button`). Set in the scene.
    engine::Ref<engine::GameObject> ExitVentUIButton;
    /// The vents of this network in order. Set in the scene; numbered when the network wakes.
    std::vector<engine::Ref<Vent>> connectedVents;
    /// The vent the imposter stands at.
    int CurrentVentID = 0;
    /// The imposter's walker, taken when it steps on a vent.
    engine::Ref<engine::ThirdPersonController> playerMovement;
    /// The scene's arrows, looked up by type when the network wakes.
    engine::Ref<ArrowsManager> arrowsManager;

    /// The walking speed given back on coming out.
    static constexpr float kWalkSpeed = 6;
    /// Delay of "EnableController" after going in or travelling, seconds of game time.
    static constexpr double kEnableDelay = 0.5;

    /// Numbers `connectedVents` 0, 1, 2... in list order and points them to this network.
    void SetupVents();
    /// The imposter stands at vent `ventID`: shows the enter button bound to going in.
    void CanEnterVentSystem(engine::ThirdPersonController& controller, int ventID);
    void CantEnterVentSystem();
    void EnterIntoTheVentSystem();
    /// Travels to vent `ventID` (the arrows' click); an unknown vent is ignored with an error.
    void MoveToVent(int ventID);
    void ExitTheVentSystem();
    void EnableController();
    void DisableButtons();
    void EnableButtons();
    void DisableBody();
    void EnableBody();
    void VentSoundEnterSound();
    void VentSoundExitSound();
    /// The red lines between the vents, recorded only while the debug view is on.
    void DrawGizmos() const;

    /// Between going in and coming out.
    bool isInside() const { return inside_; }

    /// Raised each time the imposter goes in (after the going-in steps), for the scene's
    /// effects such as the imposter's own vent sound.
    engine::Event<> wentIn;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vent* VentAt(int id) const;
    void SetBodyActive(bool active);
    void SetButtonsActive(bool active);
    void ScheduleEnableController();

    bool inside_ = false;
};

}  // namespace hunt
