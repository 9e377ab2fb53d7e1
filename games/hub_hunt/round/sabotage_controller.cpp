/*
 * Turns a sabotage, or doors shutting, into a timed lock of the sabotage buttons. The four public
 * sabotages differ only in the text and numbers they pass to Sabotage(), which adds round time and
 * asks DisableSabotages() for the lock. That call and DoorsClosed() both run the
 * SabotagingButtons() routine, stopping the previous one first so that two countdowns never drive
 * the same buttons. buttonsSabotaged separates the two cases: while it is set, neither call can
 * replace the lock.
 */
#include "games/hub_hunt/round/sabotage_controller.h"

#include <cmath>

#include "engine/audio/sound_events.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/round/door_system.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/scene_lookup.h"

namespace hunt {

namespace {

constexpr float kDoorLock = 10;

}  // namespace

void SabotageController::Awake() {
    ActivateSabotages();
    // Looked up once, among active objects only. When none is found, sabotages still lock the
    // buttons but add no time.
    _healthBar = FindInScene<HealthBar>(scene());
}

void SabotageController::SabotageO2() {
    Sabotage("O2 Sabotaged", 5, 50);
}
void SabotageController::SabotageComms() {
    Sabotage("Communications Sabotaged", 10, 90);
}
void SabotageController::SabotageReactor() {
    Sabotage("Reactor Sabotaged", 4, 40);
}
void SabotageController::SabotageLights() {
    Sabotage("Lights Sabotaged", 6, 60);
}

void SabotageController::Sabotage(std::string_view text, float added, float lock) {
    SabotageSound();
    engine::Log::Info(text, this);
    if (HealthBar* bar = _healthBar.get()) bar->TimeCount += added;
    DisableSabotages(lock);
}

void SabotageController::DisableSabotages(float coolDownAmount) {
    if (buttonsSabotaged) return;
    // Set before the door groups are touched, so a DoorsClosed() arriving from here on returns
    // early instead of putting its shorter lock in place.
    buttonsSabotaged = true;
    for (DoorSystem* group : FindAllInScene<DoorSystem>(scene())) group->DisableDoors(kDoorLock);
    // A door lock may still run when the controller was made after the door groups (its
    // buttons are usable then); left running, it would end the sabotage lock early.
    StopAllRoutines();
    StartRoutine(SabotagingButtons(coolDownAmount));
}

void SabotageController::DoorsClosed() {
    if (buttonsSabotaged) return;
    StopAllRoutines();
    StartRoutine(SabotagingButtons(kDoorLock));
}

void SabotageController::ActivateSabotages() {
    buttonsSabotaged = false;
    for (const auto& button : sabotageButtons)
        if (engine::Button* b = button.get()) b->interactable = true;
}

engine::Routine SabotageController::SabotagingButtons(float time) {
    // NaN or infinity would never count down to 0, leaving the buttons locked for good.
    if (!std::isfinite(time)) time = 0;
    for (const auto& button : sabotageButtons)
        if (engine::Button* b = button.get()) b->interactable = false;
    float left = time;
    for (;;) {
        // Tested before the division below, so a `time` of 0 never divides. A lock of 50 shows 1,
        // 0.98, 0.96 and so on; one of 2.5 shows 1, 0.6, 0.2 and ends after the third wait.
        if (left <= 0) {
            ActivateSabotages();
            for (const auto& image : sabotageButtonsImages)
                if (engine::Image* i = image.get()) i->SetFillAmount(0);
            co_return;
        }
        for (const auto& image : sabotageButtonsImages)
            if (engine::Image* i = image.get()) i->SetFillAmount(left / time);
        co_await engine::Seconds(1);
        left -= 1;
    }
}

void SabotageController::SabotageSound() {
    if (FMODE_Events* events = FMODE_Events::instance.get())
        engine::SoundEvents::PlayOneShot(events->SabotageSound, engine::Vector3::zero());
}

}  // namespace hunt
