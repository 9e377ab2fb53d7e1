/*
 * Runs the imposter's kill from target to cooldown. `EnableKilling` and `DisableKilling` track the
 * victim and the button; `Kill` strikes the tracked victim and starts two routines, `ResetKill`
 * for the cooldown and, through `DisableMove`, `EnableMove` for the pause in walking. `canKill`
 * ties them together: while it is false a new target is stored, but the button stays off until
 * `ResetKill` finishes its wait.
 */
#include "games/hub_hunt/hunt/player_kill_controller.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/audio/sound_events.h"
#include "engine/character/third_person_controller.h"
#include "engine/object/world.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/hunt/player_kill_detector.h"
#include "games/hub_hunt/hunt/this_round_money.h"

namespace hunt {

namespace {
// Matches the half-second lunge of the imposter's animator, so walking resumes about when the
// lunge ends.
constexpr double kStandStillSeconds = 0.5;
}

void PlayerKillController::Awake() {
    _thisRoundMoney = world().FindObjectOfType<ThisRoundMoney>();
    _animator = GetComponent<engine::Animator>();
    _controller = GetComponent<engine::ThirdPersonController>();
    SetButton(false);
    if (engine::Text* t = KillButtonCoolDownText.get()) t->text.clear();
    // The names must match the animation events exactly; the lunge ends with
    // `BoolInAnimationHitFalse`.
    RegisterMessage("BoolInAnimationHitTrue", [this] { BoolInAnimationHitTrue(); });
    RegisterMessage("BoolInAnimationHitFalse", [this] { BoolInAnimationHitFalse(); });
    RegisterMessage("PlayerKilledSound", [this] { PlayerKilledSound(); });
}

void PlayerKillController::SetButton(bool interactable) {
    if (engine::Button* b = KillButton.get()) b->interactable = interactable;
}

void PlayerKillController::EnableKilling(PlayerKillDetector* detector) {
    playerKillDetector = detector;
    if (canKill) SetButton(true);
}

void PlayerKillController::DisableKilling() {
    playerKillDetector = nullptr;
    SetButton(false);
}

void PlayerKillController::Kill() {
    PlayerKillDetector* victim = playerKillDetector.get();
    // The target may have died or been hidden since it was stored, so it is checked again before
    // cooldown, sound and money follow.
    if (!victim || !victim->isAlive || !victim->gameObject().activeInHierarchy()) return;
    victim->Killed();
    StartRoutine(ResetKill());
    if (engine::Animator* a = _animator.get()) a->SetTrigger("Hit");
    PlayerKilledSound();
    DisableMove();
    if (ThisRoundMoney* money = _thisRoundMoney.get()) money->PlusMoneyForKill();
}

void PlayerKillController::PlayerKilledSound() {
    if (FMODE_Events* events = FMODE_Events::instance.get())
        engine::SoundEvents::PlayOneShot(events->PlayerKill, {});
}

void PlayerKillController::BoolInAnimationHitTrue() {
    if (engine::Animator* a = _animator.get()) a->SetTrigger("Hit");
}

void PlayerKillController::BoolInAnimationHitFalse() {
    if (engine::Animator* a = _animator.get()) a->SetBool("Hit", false);
}

void PlayerKillController::DisableMove() {
    // Speed is zeroed so the animator leaves the walk while the walker is off.
    if (engine::Animator* a = _animator.get()) a->SetFloat("Speed", 0);
    if (engine::ThirdPersonController* c = _controller.get()) c->SetEnabled(false);
    StartRoutine(EnableMove());
}

engine::Routine PlayerKillController::EnableMove() {
    co_await engine::Seconds(kStandStillSeconds);
    if (engine::ThirdPersonController* c = _controller.get()) c->SetEnabled(true);
}

engine::Routine PlayerKillController::ResetKill() {
    canKill = false;
    SetButton(false);
    auto show = [this](float left) {
        if (engine::Text* t = KillButtonCoolDownText.get()) t->text = fmt::format("{}", left);
    };
    auto fill = [this](float amount) {
        if (engine::Image* i = KillButtonImage.get()) i->SetFillAmount(amount);
    };
    show(KillCoolDown);
    fill(0);
    float left = KillCoolDown;
    while (left > 0) {
        co_await engine::Seconds(1);
        left -= 1;
        show(left);
        // With a `KillCoolDown` of 10, the first second leaves 9 and fills 0.1. A cooldown of 0
        // skips the loop, so nothing is divided by zero.
        fill(1 - left / KillCoolDown);
    }
    // Read only after the wait, since the target may have changed, left or died meanwhile.
    PlayerKillDetector* target = playerKillDetector.get();
    if (target && target->isAlive) SetButton(true);
    if (engine::Text* t = KillButtonCoolDownText.get()) t->text.clear();
    fill(1);
    canKill = true;
    fill(0);
}

}  // namespace hunt
