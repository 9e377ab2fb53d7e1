#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Animator;
class ThirdPersonController;
}  // namespace engine

namespace hunt {

class PlayerKillDetector;
class ThisRoundMoney;

/// The kill button and the kill itself (on the imposter). The button is interactable only while
/// no cool-down runs (`canKill`) and a living crewmember is the target; the scene binds its click
/// to `Kill`.
///
/// `Kill` does, in this order: the victim's `Killed` (which runs the win check), the cool-down's
/// first step, the animator trigger "Hit", the kill sound, half a second of standing still, and
/// the kill's pay into the round's money (`ThisRoundMoney::PlusMoneyForKill`). A target that is
/// missing, already dead or inactive is ignored: nothing happens.
///
/// The cool-down (`ResetKill`) shows `KillCoolDown` in the text, sets the fill to 0, then once a
/// second of game time takes 1 off, shows what is left and sets the fill to 1 - left /
/// `KillCoolDown`; when nothing is left (0 or below, so a cool-down that is not a whole number
/// ends too) the text is emptied, the fill ends at 0 and the button turns on when the target is
/// alive. Collaborators (the round's money by type, the animator and the walker on this object)
/// are taken when the component wakes, which also turns the button off and empties the text.
class PlayerKillController : public engine::Component {
public:
    engine::Ref<engine::Button> KillButton;
    engine::Ref<engine::Image> KillButtonImage;
    engine::Ref<engine::Text> KillButtonCoolDownText;
    /// Seconds.
    float KillCoolDown = 10;
    bool canKill = true;
    /// The crewmember in reach, if any (a body stays here after its kill until another
    /// crewmember comes into reach).
    engine::Ref<PlayerKillDetector> playerKillDetector;

    /// `detector` becomes the target; the button turns on when no cool-down runs.
    void EnableKilling(PlayerKillDetector* detector);
    /// No target; the button turns off.
    void DisableKilling();
    void Kill();
    /// The round's kill sound, once at the world origin (silent without `FMODE_Events`).
    void PlayerKilledSound();
    /// Animation events of the imposter.
    void BoolInAnimationHitTrue();
    void BoolInAnimationHitFalse();
    /// "Speed" 0, the walker off, and on again after `EnableMove`.
    void DisableMove();
    engine::Routine EnableMove();
    engine::Routine ResetKill();

    ThisRoundMoney* thisRoundMoney() const { return _thisRoundMoney.get(); }

protected:
    void Awake() override;

private:
    void SetButton(bool interactable);

    engine::Ref<ThisRoundMoney> _thisRoundMoney;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ThirdPersonController> _controller;
};

}  // namespace hunt
